/* Raised when a socket operation fails. */
package java.net;

public class SocketException extends java.io.IOException {
    public SocketException() {
        super();
    }

    public SocketException(String message) {
        super(message);
    }

    public SocketException(String message, Throwable cause) {
        super(message);
        initCause(cause);
    }
}
