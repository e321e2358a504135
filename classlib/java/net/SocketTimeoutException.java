/* Raised when a socket read, accept or connect waits longer than its time-out. */
package java.net;

public class SocketTimeoutException extends java.io.InterruptedIOException {
    public SocketTimeoutException() {
        super();
    }

    public SocketTimeoutException(String message) {
        super(message);
    }
}
