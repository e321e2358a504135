/* Raised when a socket cannot be bound to its address or port. */
package java.net;

public class BindException extends SocketException {
    public BindException() {
        super();
    }

    public BindException(String message) {
        super(message);
    }
}
