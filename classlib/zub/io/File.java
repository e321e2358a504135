/* File of the class library (fields and natives the VM relies on). */
package zub.io;

public class File extends zub.io.FileBase {
    public native String _nativeCreate(zub.io.File a0, String a1);

    public native boolean createDir();

    public native boolean delete();

    public native void deleteOnExit();

    public native String[] doList(String a0, int a1);

    public native boolean exists();

    public native String getFullPath();

    public native int getLength();

    public native void getSetModified(zub.sys.Time a0, boolean a1);

    public native boolean isDirectory();

    public native boolean move(zub.io.File a0);

    public native Object nativeGetInfo(int a0, Object a1, Object a2, int a3);

    public native int nativeGetSetPermissionsAndFlags(boolean a0, int a1, int a2);

    public native boolean nativeSetInfo(int a0, Object a1, int a2);
}
