/* A native asks its caller to use the bytecode method instead. */
package zub.sys;

public class UseNonNativeMethodException extends RuntimeException {
    public UseNonNativeMethodException() {
    }

    public UseNonNativeMethodException(String message) {
        super(message);
    }
}
