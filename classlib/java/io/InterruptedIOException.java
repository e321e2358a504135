/* An input or output operation was interrupted. */
package java.io;

public class InterruptedIOException extends IOException {
    public InterruptedIOException() {
        super();
    }

    public InterruptedIOException(String message) {
        super(message);
    }

    public InterruptedIOException(String message, Throwable cause) {
        super(message, cause);
    }

    public InterruptedIOException(Throwable cause) {
        super(cause);
    }
}
