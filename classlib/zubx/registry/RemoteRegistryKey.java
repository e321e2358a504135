package zubx.registry;

/**
 * A key of another machine's registry. No extension provides its natives on this platform: every
 * operation raises UnsatisfiedLinkError.
 */
public class RemoteRegistryKey extends RegistryKey {
    public RemoteRegistryKey(int root, String path) {
        super(root, path, true);
    }

    public native boolean checkValid();
    public native boolean deleteAKey();
    public native boolean deleteAValue(String name);
    public native boolean getIndexedValue(int index, RegistryData data);
    public native boolean getNamedValue(String name, RegistryData data);
    public native String getSubKey(int index);
    public native int getSubKeyCount();
    public native Object getSubKeys(int options);
    public native boolean setABinaryValue(String name, byte[] value);
    public native boolean setAStringValue(String name, String value);
    public native boolean setAnIntValue(String name, int value);
}
