/* Raised when a connection is refused or cannot be made. */
package java.net;

public class ConnectException extends SocketException {
    public ConnectException() {
        super();
    }

    public ConnectException(String message) {
        super(message);
    }
}
