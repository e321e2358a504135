package zubx.registry;

/**
 * The registry roots, the platform name, special folders and shortcuts. The natives live in the
 * zubx_registry extension library, which the VM loads at start-up.
 */
public class Registry {
    public static final int HKEY_CLASSES_ROOT = 1;
    public static final int HKEY_CURRENT_USER = 2;
    public static final int HKEY_LOCAL_MACHINE = 3;
    public static final int HKEY_USERS = 4;
    public static final int HKEY_CURRENT_CONFIG = 5;
    public static final int HKEY_DYN_DATA = 6;

    public static final int PLATFORM_WIN32s = 0;
    public static final int PLATFORM_WIN32_WINDOWS = 1;
    public static final int PLATFORM_WIN32_NT = 2;

    public static final int FOLDER_WINDOWS = -1;
    public static final int FOLDER_PROGRAMS = 2;
    public static final int FOLDER_STARTMENU = 11;

    /** Creates a shortcut file that runs target with the arguments (may be null). */
    public static native boolean createShortcut(String target, String arguments, String shortcut);

    /** The platform identifier, or -1 when it cannot be told. */
    public static native int nativeGetPlatform();

    /** A special folder (FOLDER_*), or null. */
    public static native String nativeGetSpecialFolder(int folder);

    public static int getPlatform() {
        return nativeGetPlatform();
    }

    public static String getSpecialFolder(int folder) {
        return nativeGetSpecialFolder(folder);
    }
}
