/* A type descriptor: a class or a method type. */
package java.lang.invoke;

public interface TypeDescriptor {
    String descriptorString();
}
