/* A proxy's handler threw a checked exception that the called method does not declare. */
package java.lang.reflect;

public class UndeclaredThrowableException extends RuntimeException {
    private final Throwable undeclaredThrowable;

    public UndeclaredThrowableException(Throwable undeclaredThrowable) {
        super(undeclaredThrowable == null ? null : undeclaredThrowable.toString());
        this.undeclaredThrowable = undeclaredThrowable;
        initCause(undeclaredThrowable);
    }

    public UndeclaredThrowableException(Throwable undeclaredThrowable, String message) {
        super(message);
        this.undeclaredThrowable = undeclaredThrowable;
        initCause(undeclaredThrowable);
    }

    public Throwable getUndeclaredThrowable() {
        return undeclaredThrowable;
    }
}
