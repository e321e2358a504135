/* A format string or its arguments are not valid. */
package java.util;

public class IllegalFormatException extends IllegalArgumentException {
    public IllegalFormatException() {
    }

    public IllegalFormatException(String message) {
        super(message);
    }
}
