/* A decompressor stepped by the caller: input given with setInput, output
 * taken with inflate. Works through a stream-less zub.zip.InflaterInputStream
 * whose natives hold the state. */
package java.util.zip;

import zub.util.ByteArray;

public class Inflater {
    private zub.zip.InflaterInputStream z;
    private final boolean nowrap;
    private ByteArray in = new ByteArray();
    private ByteArray out = new ByteArray();
    private boolean finished;
    private long bytesRead;
    private long bytesWritten;

    public Inflater() {
        this(false);
    }

    /** nowrap: raw deflate data without the zlib header and check value. */
    public Inflater(boolean nowrap) {
        this.nowrap = nowrap;
        in.data = new byte[0];
        start();
    }

    private void start() {
        try {
            z = new zub.zip.InflaterInputStream(nowrap);
        } catch (java.io.IOException e) {
            throw new OutOfMemoryError(e.getMessage());
        }
    }

    private zub.zip.InflaterInputStream state() {
        if (z == null) throw new NullPointerException("Inflater has been closed");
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
        return in.length == 0 && !finished;
    }

    public boolean needsDictionary() {
        return false;
    }

    public boolean finished() {
        return finished;
    }

    public int getRemaining() {
        return in.length;
    }

    public int inflate(byte[] b, int off, int len) throws DataFormatException {
        if (off < 0 || len < 0 || off > b.length - len) throw new ArrayIndexOutOfBoundsException();
        if (len == 0 || finished) return 0;
        if (out.data == null || out.data.length != len) out.data = new byte[len];
        int before = in.length;
        int code = state().inflate(in, out);
        bytesRead += before - in.length;
        if (code == zub.zip.InflaterInputStream.Z_STREAM_END) finished = true;
        else if (code == zub.zip.InflaterInputStream.Z_NEED_DICT) throw new DataFormatException("Dictionaries are not supported");
        else if (code != zub.zip.InflaterInputStream.Z_OK && code != zub.zip.InflaterInputStream.Z_BUF_ERROR)
            throw new DataFormatException("invalid compressed data (" + code + ")");
        System.arraycopy(out.data, 0, b, off, out.length);
        bytesWritten += out.length;
        return out.length;
    }

    public int inflate(byte[] b) throws DataFormatException {
        return inflate(b, 0, b.length);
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
        finished = false;
        bytesRead = bytesWritten = 0;
        start();
    }

    public void end() {
        if (z != null) {
            z.inflateEnd();
            z = null;
        }
    }
}
