/* A typed reference to a method. Call sites of lambdas and string concatenation are linked by the VM itself, so handles are not invoked through this class. */
package java.lang.invoke;

public abstract class MethodHandle {
    private final MethodType type;

    MethodHandle(MethodType type) {
        this.type = type;
    }

    public MethodType type() {
        return type;
    }

    public String toString() {
        return "MethodHandle" + type;
    }
}
