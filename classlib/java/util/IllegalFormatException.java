/* A format string or its arguments are not valid. */
package java.util;

public class IllegalFormatException extends IllegalArgumentException {
    IllegalFormatException() {
    }

    IllegalFormatException(String message) {
        super(message);
    }
}
