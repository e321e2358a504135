/* The application's security policy; the default permits everything. */
package java.lang;

public class SecurityManager {
    public SecurityManager() {
    }

    /** The classes of the methods on the current call stack, innermost first. */
    protected native Class<?>[] getClassContext();

    public void checkPermission(Object perm) {
    }

    public void checkExit(int status) {
    }

    public void checkRead(String file) {
    }

    public void checkWrite(String file) {
    }
}
