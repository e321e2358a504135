/* Raised when a URL text cannot be parsed or names an unknown protocol. */
package java.net;

public class MalformedURLException extends java.io.IOException {
    public MalformedURLException() {
        super();
    }

    public MalformedURLException(String message) {
        super(message);
    }
}
