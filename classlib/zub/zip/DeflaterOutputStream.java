/* Bytes compressed into another stream: deflate data in the zlib format or
 * raw, at a compression level 0-9 (-1 the default). The VM keeps the
 * compressor's state natively; `reserved` (the first field) names it. */
package zub.zip;

import java.io.IOException;
import java.io.OutputStream;

import zub.util.ByteArray;

public class DeflaterOutputStream extends OutputStream {
    /** Names the native compressor; only the VM touches it. */
    public Object reserved;

    public static final int Z_OK = 0;
    public static final int Z_STREAM_END = 1;
    public static final int Z_NEED_DICT = 2;
    public static final int Z_ERRNO = -1;
    public static final int Z_STREAM_ERROR = -2;
    public static final int Z_DATA_ERROR = -3;
    public static final int Z_MEM_ERROR = -4;
    public static final int Z_BUF_ERROR = -5;
    public static final int Z_VERSION_ERROR = -6;
    public static final int DEFAULT_COMPRESSION = -1;

    protected OutputStream out;
    private ByteArray byteIn = new ByteArray();
    private ByteArray byteOut = new ByteArray();
    private boolean finished;
    private boolean closed;

    public native int deflate(ByteArray in, ByteArray out, boolean finish);

    public native int deflateEnd();

    public native int deflateInit(int level, boolean raw);

    /** Compresses into the zlib format at the default level. */
    public DeflaterOutputStream(OutputStream out) throws IOException {
        this(out, DEFAULT_COMPRESSION, false, 4096);
    }

    public DeflaterOutputStream(OutputStream out, int level, boolean raw) throws IOException {
        this(out, level, raw, 4096);
    }

    public DeflaterOutputStream(OutputStream out, int level, boolean raw, int bufferSize) throws IOException {
        if (out == null) throw new NullPointerException();
        if (bufferSize < 64) bufferSize = 64;
        this.out = out;
        byteIn.data = new byte[bufferSize];
        byteOut.data = new byte[bufferSize];
        int code = deflateInit(level, raw);
        if (code != Z_OK) throw new IOException("Compressor failed to start: " + code);
    }

    /** A compressor without a stream, stepped by its owner through deflate(). */
    public DeflaterOutputStream(int level, boolean raw) throws IOException {
        int code = deflateInit(level, raw);
        if (code != Z_OK) throw new IOException("Compressor failed to start: " + code);
        closed = true;
    }

    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (closed || finished) throw new IOException("Stream closed");
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        while (len > 0) {
            int room = byteIn.data.length - byteIn.length;
            if (room == 0) {
                step(false);
                continue;
            }
            int n = java.lang.Math.min(room, len);
            System.arraycopy(b, off, byteIn.data, byteIn.length, n);
            byteIn.length += n;
            off += n;
            len -= n;
        }
    }

    /** One step: compress what is waiting and pass on what came out. */
    private int step(boolean finish) throws IOException {
        int code = deflate(byteIn, byteOut, finish);
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
            throw new IOException("Compression failed (" + code + ")");
        if (byteOut.length > 0) out.write(byteOut.data, 0, byteOut.length);
        return code;
    }

    /** Ends the compressed data, leaving the underlying stream open. */
    public void finish() throws IOException {
        if (closed || finished) return;
        while (step(true) != Z_STREAM_END) {
        }
        finished = true;
    }

    public void flush() throws IOException {
        out.flush();
    }

    public void close() throws IOException {
        if (closed) return;
        try {
            finish();
        } finally {
            closed = true;
            deflateEnd();
            out.close();
        }
    }
}
