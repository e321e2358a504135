package zubx.registry;

/**
 * A key of the registry, named by a root (Registry.HKEY_*) and a path of names separated by
 * backslashes. Each operation opens the key, does its work and closes it again.
 */
public class RegistryKey {
    public static final int SORT_DONT_SORT = 1;
    public static final int SORT_CASE_SENSITIVE = 2;
    public static final int SORT_DESCENDING = 4;
    public static final int GET_INDEXES = 8;
    public static final int GET_INDEXES_AS_LONGS = 16;

    protected boolean isRemote;
    protected int root;
    protected String path;
    protected boolean fullAccess;
    protected boolean createIfDoesntExist;
    /** Whether the key could be opened when this object was made. */
    public boolean isValid;
    /** Scratch value record for the convenience readers. */
    protected RegistryData data = new RegistryData();

    /** A key opened for reading; it must exist. */
    public RegistryKey(int root, String path) {
        this(root, path, false, false);
    }

    /** A key opened with full access (fullAccess) and created when missing (create). */
    public RegistryKey(int root, String path, boolean fullAccess, boolean create) {
        this.root = root;
        this.path = path;
        this.fullAccess = fullAccess;
        this.createIfDoesntExist = create;
        this.isValid = checkValid();
    }

    /** A key of another machine, not checked at construction. */
    protected RegistryKey(int root, String path, boolean remote) {
        this.root = root;
        this.path = path;
        this.isRemote = remote;
    }

    public int getRoot() {
        return root;
    }

    public String getPath() {
        return path;
    }

    /** Whether the key can be opened (or was created). */
    public native boolean checkValid();
    /** Deletes the key with everything below it. */
    public native boolean deleteAKey();
    /** Deletes a value (null: the default value). */
    public native boolean deleteAValue(String name);
    /** Reads value number index into data (name included). */
    public native boolean getIndexedValue(int index, RegistryData data);
    /** Reads a named value (null: the default value) into data. */
    public native boolean getNamedValue(String name, RegistryData data);
    /** Name of sub-key number index, or null. */
    public native String getSubKey(int index);
    /** Number of sub-keys. */
    public native int getSubKeyCount();
    /** All sub-keys as String[], or their indexes as int[] / long[] (SORT_* and GET_* options). */
    public native Object getSubKeys(int options);
    public native boolean setABinaryValue(String name, byte[] value);
    public native boolean setAStringValue(String name, String value);
    public native boolean setAnIntValue(String name, int value);

    /** The text of a value, or null when it is missing or not text. */
    public String getString(String name) {
        RegistryData d = new RegistryData();
        if (!getNamedValue(name, d)) return null;
        return d.value instanceof String ? (String) d.value : null;
    }

    public String toString() {
        return "RegistryKey(" + root + "," + path + ")";
    }
}
