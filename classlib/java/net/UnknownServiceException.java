/* Raised when a URL connection does not support an operation. */
package java.net;

public class UnknownServiceException extends java.io.IOException {
    public UnknownServiceException() {
        super();
    }

    public UnknownServiceException(String message) {
        super(message);
    }
}
