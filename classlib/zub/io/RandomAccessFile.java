/* RandomAccessFile of the class library (fields and natives the VM relies on). */
package zub.io;

public class RandomAccessFile extends zub.io.RandomAccessStream {
    public Object nativeRef;

    public native boolean _nativeCreate(String a0, int a1);

    public native boolean close();

    public native boolean flushStream();

    public native int getFilePosition();

    public native int getLength();

    public native int nativeRead(byte[] a0, int a1, int a2, boolean a3);

    public native int nativeSetLength(long a0);

    public native int nativeWrite(byte[] a0, int a1, int a2);

    public native int nonBlockingRead(byte[] a0, int a1, int a2);

    public native int nonBlockingWrite(byte[] a0, int a1, int a2);

    public native boolean seek(int a0);
}
