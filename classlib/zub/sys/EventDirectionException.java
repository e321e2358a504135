/* An exception that passes an event back up without being reported. */
package zub.sys;

public class EventDirectionException extends RuntimeException {
    public EventDirectionException() {
    }

    public EventDirectionException(String message) {
        super(message);
    }
}
