/* The VM's one security manager: installed once, asked for by trusted code
 * (the system classes), never replaced. */
package zub.security;

public final class Security {
    static {
        setup();
    }

    private Security() {
    }

    /** Creates the VM's security store; a second call is refused. */
    private static native void setup();

    /** Returns the installed manager (get true) or installs one (get false). */
    private static native SecurityManager getSetSecurityManager(SecurityManager manager, boolean get);

    /** Whether code defined by a loader of that class (null: an untrusted loader) is on the stack. */
    private static native boolean hasLoaderOnStack(Class<?> loaderClass);

    public static SecurityManager getSecurityManager() {
        return getSetSecurityManager(null, true);
    }

    public static void setSecurityManager(SecurityManager manager) {
        getSetSecurityManager(manager, false);
    }

    public static boolean isLoaderOnStack(Class<?> loaderClass) {
        return hasLoaderOnStack(loaderClass);
    }
}
