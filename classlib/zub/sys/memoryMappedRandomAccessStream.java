/* A file read through a read-only memory mapping (see Vm.memoryMapFile,
 * Vm.openMemoryMap and Vm.memoryMappedOp). */
package zub.sys;

public class memoryMappedRandomAccessStream extends zub.io.RandomAccessStream {
    public static final int MMO_READ = 1;
    public static final int MMO_WRITE = 2;
    public static final int MMO_FLUSH = 3;
    public static final int MMO_CLOSE = 4;

    private int handle;
    private long length;
    private long position;

    public memoryMappedRandomAccessStream(String path) throws zub.io.IOException {
        this(path, 0);
    }

    /** Options: 2 maps a moving window instead of the whole file. */
    public memoryMappedRandomAccessStream(String path, int options) throws zub.io.IOException {
        int[] info = Vm.openMemoryMap(path, options);
        if (info == null || info.length < 3) throw new zub.io.IOException("Cannot map " + path);
        handle = info[0];
        length = ((long) info[1] << 32) | (info[2] & 0xFFFFFFFFL);
    }

    public long length() {
        return length;
    }

    public long getPosition() {
        return position;
    }

    public void seek(long pos) {
        position = pos;
    }

    /** Up to count bytes from the position; -1 at the end of the file. */
    public int read(byte[] dest, int offset, int count) throws zub.io.IOException {
        if (handle == 0) throw new zub.io.IOException("Stream closed");
        if (position >= length) return -1;
        int n = (int) java.lang.Math.min(count, length - position);
        Vm.memoryMappedOp(handle, position, dest, offset, n, MMO_READ);
        position += n;
        return n;
    }

    public boolean flushStream() {
        if (handle != 0) Vm.memoryMappedOp(handle, 0, null, 0, 0, MMO_FLUSH);
        return true;
    }

    public void closeStream() {
        if (handle != 0) {
            Vm.memoryMappedOp(handle, 0, null, 0, 0, MMO_CLOSE);
            handle = 0;
        }
    }

    public void close() {
        closeStream();
    }

    protected void finalize() throws Throwable {
        closeStream();
    }
}
