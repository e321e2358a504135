/* Bytes decompressed from another stream: deflate data in the zlib format or
 * raw. The VM keeps the decompressor's state natively; `reserved` (the first
 * field) names it. Input collects in byteIn, each step's output arrives in
 * byteOut and is handed out from there. */
package zub.zip;

import java.io.IOException;
import java.io.InputStream;

import zub.util.ByteArray;

public class InflaterInputStream extends InputStream {
    /** Names the native decompressor; only the VM touches it. */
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

    protected InputStream in;
    private ByteArray byteIn = new ByteArray();
    private ByteArray byteOut = new ByteArray();
    private int outPos;
    private boolean ended;
    private boolean inputEnded;
    private boolean closed;
    private boolean started;

    public native int inflate(ByteArray in, ByteArray out);

    public native int inflateEnd();

    public native int inflateInit(boolean raw);

    /** Decompresses zlib-format data from in. */
    public InflaterInputStream(InputStream in) throws IOException {
        this(in, false, 4096);
    }

    /** Decompresses raw deflate data (no header, no check value) when raw is true. */
    public InflaterInputStream(InputStream in, boolean raw) throws IOException {
        this(in, raw, 4096);
    }

    public InflaterInputStream(InputStream in, boolean raw, int bufferSize) throws IOException {
        if (in == null) throw new NullPointerException();
        if (bufferSize < 64) bufferSize = 64;
        this.in = in;
        byteIn.data = new byte[bufferSize];
        byteOut.data = new byte[bufferSize];
        int code = inflateInit(raw);
        if (code != Z_OK) throw new IOException("Decompressor failed to start: " + code);
        started = true;
    }

    /** A decompressor without a stream, stepped by its owner through inflate(). */
    public InflaterInputStream(boolean raw) throws IOException {
        int code = inflateInit(raw);
        if (code != Z_OK) throw new IOException("Decompressor failed to start: " + code);
        started = true;
        closed = true;
    }

    /** Bytes of input the decompressor has not consumed (after the end of its data). */
    protected int remainingInput(byte[] dest) {
        int n = java.lang.Math.min(byteIn.length, dest.length);
        System.arraycopy(byteIn.data, 0, dest, 0, n);
        return n;
    }

    /** Whether the compressed data has ended. */
    public boolean finished() {
        return ended;
    }

    public int read() throws IOException {
        byte[] one = new byte[1];
        int n = read(one, 0, 1);
        return n <= 0 ? -1 : one[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (closed) throw new IOException("Stream closed");
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        while (outPos >= byteOut.length) {
            if (ended) return -1;
            step();
        }
        int n = java.lang.Math.min(len, byteOut.length - outPos);
        System.arraycopy(byteOut.data, outPos, b, off, n);
        outPos += n;
        return n;
    }

    /** One decompression step, reading more input first when none is waiting. */
    private void step() throws IOException {
        if (byteIn.length < byteIn.data.length && !inputEnded && (byteIn.length == 0 || lastStepStalled)) {
            int got = in.read(byteIn.data, byteIn.length, byteIn.data.length - byteIn.length);
            if (got < 0) inputEnded = true;
            else byteIn.length += got;
        }
        outPos = 0;
        int code = inflate(byteIn, byteOut);
        if (code == Z_STREAM_END) {
            ended = true;
        } else if (code == Z_BUF_ERROR || (code == Z_OK && byteOut.length == 0)) {
            if (inputEnded && byteOut.length == 0) throw new java.io.EOFException("Unexpected end of compressed data");
            lastStepStalled = true;
            return;
        } else if (code != Z_OK) {
            throw new java.util.zip.ZipException("Invalid compressed data (" + code + ")");
        }
        lastStepStalled = byteOut.length == 0;
    }

    private boolean lastStepStalled;

    public int available() throws IOException {
        if (closed) throw new IOException("Stream closed");
        return ended && outPos >= byteOut.length ? 0 : 1;
    }

    public void close() throws IOException {
        if (!closed) {
            closed = true;
            if (started) inflateEnd();
            in.close();
        }
    }
}
