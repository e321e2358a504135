/* A platform resource could not be obtained. */
package zub.sys;

public class SystemResourceException extends RuntimeException {
    public SystemResourceException() {
    }

    public SystemResourceException(String message) {
        super(message);
    }
}
