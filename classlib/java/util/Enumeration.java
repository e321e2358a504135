/* The older form of Iterator. */
package java.util;

public interface Enumeration<E> {
    boolean hasMoreElements();

    E nextElement();
}
