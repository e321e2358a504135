/* A compressor stepped by the caller: input given with setInput, the end
 * marked with finish, output taken with deflate. Works through a
 * stream-less zub.zip.DeflaterOutputStream whose natives hold the state. */
package java.util.zip;

import zub.util.ByteArray;

public class Deflater {
    public static final int DEFLATED = 8;
    public static final int NO_COMPRESSION = 0;
    public static final int BEST_SPEED = 1;
    public static final int BEST_COMPRESSION = 9;
    public static final int DEFAULT_COMPRESSION = -1;

    private zub.zip.DeflaterOutputStream z;
    private final int level;
    private final boolean nowrap;
    private ByteArray in = new ByteArray();
    private ByteArray out = new ByteArray();
    private boolean finishing;
    private boolean finished;
    private long bytesRead;
    private long bytesWritten;

    public Deflater() {
        this(DEFAULT_COMPRESSION, false);
    }

    public Deflater(int level) {
        this(level, false);
    }

    /** nowrap: raw deflate data without the zlib header and check value. */
    public Deflater(int level, boolean nowrap) {
        if ((level < 0 || level > 9) && level != DEFAULT_COMPRESSION) throw new IllegalArgumentException("invalid compression level");
        this.level = level;
        this.nowrap = nowrap;
        in.data = new byte[0];
        start();
    }

    private void start() {
        try {
            z = new zub.zip.DeflaterOutputStream(level, nowrap);
        } catch (java.io.IOException e) {
            throw new OutOfMemoryError(e.getMessage());
        }
    }

    private zub.zip.DeflaterOutputStream state() {
        if (z == null) throw new NullPointerException("Deflater has been closed");
        return z;
    }

    public void setInput(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) throw new ArrayIndexOutOfBoundsException();
        if (in.data.length < in.length + len) {
            byte[] grown = new byte[in.length + len];
            System.arraycopy(in.data, 0, grown, 0, in.length);
            in.data = grown;
        }
        System.arraycopy(b, off, in.data, in.length, len);
        in.length += len;
    }

    public void setInput(byte[] b) {
        setInput(b, 0, b.length);
    }

    public boolean needsInput() {
        return in.length == 0 && !finishing;
    }

    public void finish() {
        finishing = true;
    }

    public boolean finished() {
        return finished;
    }

    public int deflate(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) throw new ArrayIndexOutOfBoundsException();
        if (len == 0 || finished) return 0;
        if (out.data == null || out.data.length != len) out.data = new byte[len];
        int before = in.length;
        int code = state().deflate(in, out, finishing);
        bytesRead += before - in.length;
        if (code == zub.zip.DeflaterOutputStream.Z_STREAM_END) finished = true;
        System.arraycopy(out.data, 0, b, off, out.length);
        bytesWritten += out.length;
        return out.length;
    }

    public int deflate(byte[] b) {
        return deflate(b, 0, b.length);
    }

    public long getBytesRead() {
        return bytesRead;
    }

    public long getBytesWritten() {
        return bytesWritten;
    }

    public int getTotalIn() {
        return (int) bytesRead;
    }

    public int getTotalOut() {
        return (int) bytesWritten;
    }

    public void reset() {
        end();
        in.length = 0;
        finishing = finished = false;
        bytesRead = bytesWritten = 0;
        start();
    }

    public void end() {
        if (z != null) {
            z.deflateEnd();
            z = null;
        }
    }
}
