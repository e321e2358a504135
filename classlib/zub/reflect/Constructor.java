/* A constructor that can make new instances reflectively. */
package zub.reflect;

public class Constructor extends MethodConstructor {
    public Constructor() {
    }

    /** A new instance constructed with the argument boxes; null when it cannot be made. */
    public native Object nativeNewInstance(Wrapper[] args);
}
