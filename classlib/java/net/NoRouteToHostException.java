/* Raised when the peer's network cannot be reached. */
package java.net;

public class NoRouteToHostException extends SocketException {
    public NoRouteToHostException() {
        super();
    }

    public NoRouteToHostException(String message) {
        super(message);
    }
}
