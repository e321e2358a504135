/* A class changed incompatibly since compilation. */
package java.lang;

public class IncompatibleClassChangeError extends LinkageError {
    public IncompatibleClassChangeError() {
        super();
    }

    public IncompatibleClassChangeError(String message) {
        super(message);
    }

    public IncompatibleClassChangeError(String message, Throwable cause) {
        super(message, cause);
    }

    public IncompatibleClassChangeError(Throwable cause) {
        super(cause);
    }
}
