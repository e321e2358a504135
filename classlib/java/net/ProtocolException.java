/* Raised when a peer breaks the protocol (HTTP here). */
package java.net;

public class ProtocolException extends java.io.IOException {
    public ProtocolException() {
        super();
    }

    public ProtocolException(String message) {
        super(message);
    }
}
