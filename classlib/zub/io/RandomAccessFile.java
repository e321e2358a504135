/* A file opened for reading and/or writing at a position. The VM keeps the
 * platform handle in nativeRef (-1 when closed) and the last failure's text in
 * error; its destroy hook closes a file that is collected while open. */
package zub.io;

public class RandomAccessFile extends RandomAccessStream {
    public static final int READ_ONLY = 1;
    public static final int WRITE_ONLY = 2;
    public static final int READ_WRITE = 3;
    public static final int CREATE = 4;

    /** The platform handle as a plain word (never a reference): only natives touch it. */
    public Object nativeRef;
    private boolean opened;

    /** Opens path in mode; true on success, else error tells why. */
    public native boolean _nativeCreate(String path, int mode);

    public native boolean close();

    public native boolean flushStream();

    public native int getFilePosition();

    public native int getLength();

    /** Reads until count bytes or the end of the file; -1 at the end; with fully a short read throws. */
    public native int nativeRead(byte[] buffer, int offset, int count, boolean fully);

    public native int nativeSetLength(long length);

    /** Writes all count bytes or throws. */
    public native int nativeWrite(byte[] buffer, int offset, int count);

    public native int nonBlockingRead(byte[] buffer, int offset, int count);

    public native int nonBlockingWrite(byte[] buffer, int offset, int count);

    public native boolean seek(int position);

    public RandomAccessFile(String path, int mode) {
        opened = _nativeCreate(path, mode);
        if (!opened && error == null) error = "Could not open " + path;
    }

    /** Whether the file was opened (closing is tracked by the stream classes above this one). */
    public boolean wasOpened() {
        return opened;
    }
}
