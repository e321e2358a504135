/* Bytes decompressed from gzip data: the header is read first, the CRC-32
 * and length in the trailer are checked at the end of the data. */
package java.util.zip;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;

public class GZIPInputStream extends InflaterInputStream {
    public static final int GZIP_MAGIC = 0x8b1f;

    protected CRC32 crc = new CRC32();
    protected boolean eos;
    private int size;

    public GZIPInputStream(InputStream in) throws IOException {
        this(in, 512);
    }

    public GZIPInputStream(InputStream in, int size) throws IOException {
        super(in, true, size);
        readHeader(in);
    }

    private static int byteOf(InputStream in) throws IOException {
        int b = in.read();
        if (b < 0) throw new EOFException();
        return b;
    }

    private static int shortOf(InputStream in) throws IOException {
        int lo = byteOf(in);
        return lo | (byteOf(in) << 8);
    }

    private static void readHeader(InputStream in) throws IOException {
        if (shortOf(in) != GZIP_MAGIC) throw new ZipException("Not in GZIP format");
        if (byteOf(in) != 8) throw new ZipException("Unsupported compression method");
        int flags = byteOf(in);
        for (int i = 0; i < 6; i++) byteOf(in);  // time, extra flags, system
        if ((flags & 4) != 0) {
            int n = shortOf(in);
            for (int i = 0; i < n; i++) byteOf(in);
        }
        if ((flags & 8) != 0) while (byteOf(in) != 0) {
        }
        if ((flags & 16) != 0) while (byteOf(in) != 0) {
        }
        if ((flags & 2) != 0) shortOf(in);
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (eos) return -1;
        int n = super.read(b, off, len);
        if (n > 0) {
            crc.update(b, off, n);
            size += n;
        } else if (n < 0) {
            readTrailer();
            eos = true;
        }
        return n;
    }

    private void readTrailer() throws IOException {
        byte[] t = new byte[8];
        int have = remainingInput(t);
        while (have < 8) {
            int got = in.read(t, have, 8 - have);
            if (got < 0) throw new EOFException("Unexpected end of ZLIB input stream");
            have += got;
        }
        int c = 0, s = 0;
        for (int i = 0; i < 4; i++) {
            c |= (t[i] & 0xFF) << (8 * i);
            s |= (t[4 + i] & 0xFF) << (8 * i);
        }
        if (c != (int) crc.getValue()) throw new ZipException("Corrupt GZIP trailer");
        if (s != size) throw new ZipException("Corrupt GZIP trailer");
    }
}
