/* A file read through a read-only memory mapping (see Vm.openMemoryMap and Vm.memoryMappedOp). */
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
        int[] info = Vm.openMemoryMap(path, 0);
        if (info == null || info.length < 3) throw new zub.io.IOException("Cannot map " + path);
        handle = info[0];
        length = ((long) info[1] << 32) | (info[2] & 0xFFFFFFFFL);
    }

    public long length() {
        return length;
    }

    public void seek(long pos) {
        position = pos;
    }

    public int read(byte[] dest, int offset, int count) {
        if (position >= length) return -1;
        int n = (int) java.lang.Math.min(count, length - position);
        Vm.memoryMappedOp(handle, position, dest, offset, n, MMO_READ);
        position += n;
        return n;
    }

    public void close() {
        if (handle != 0) {
            Vm.memoryMappedOp(handle, 0, null, 0, 0, MMO_CLOSE);
            handle = 0;
        }
    }
}
