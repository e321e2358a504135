/* Catalog of the class library (fields and natives the VM relies on). */
package zub.io;

public class Catalog extends zub.io.RandomAccessStream {
    public native void _nativeCreate(String a0, int a1);

    public native int addRecord(int a0);

    public native boolean close();

    public native boolean delete();

    public native boolean deleteRecord();

    public native int getRecordCount();

    public native int getRecordSize();

    public native boolean isOpen();

    public static native String[] listCatalogs();

    public native int readBytes(byte[] a0, int a1, int a2);

    public native boolean resizeRecord(int a0);

    public native boolean setRecordPos(int a0);

    public native int skipBytes(int a0);

    public native int writeBytes(byte[] a0, int a1, int a2);
}
