/* Primitive values read big-endian from a byte stream. */
package java.io;

public class DataInputStream extends FilterInputStream {
    public DataInputStream(InputStream in) {
        super(in);
    }

    public final void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public final void readFully(byte[] b, int off, int len) throws IOException {
        int n = 0;
        while (n < len) {
            int r = in.read(b, off + n, len - n);
            if (r < 0) throw new EOFException();
            n += r;
        }
    }

    private int next() throws IOException {
        int c = in.read();
        if (c < 0) throw new EOFException();
        return c;
    }

    public final boolean readBoolean() throws IOException {
        return next() != 0;
    }

    public final byte readByte() throws IOException {
        return (byte) next();
    }

    public final int readUnsignedByte() throws IOException {
        return next();
    }

    public final short readShort() throws IOException {
        return (short) ((next() << 8) | next());
    }

    public final int readUnsignedShort() throws IOException {
        return (next() << 8) | next();
    }

    public final char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public final int readInt() throws IOException {
        return (next() << 24) | (next() << 16) | (next() << 8) | next();
    }

    public final long readLong() throws IOException {
        return ((long) readInt() << 32) | (readInt() & 0xFFFFFFFFL);
    }

    public final float readFloat() throws IOException {
        return Float.intBitsToFloat(readInt());
    }

    public final double readDouble() throws IOException {
        return Double.longBitsToDouble(readLong());
    }

    public final String readUTF() throws IOException {
        int len = readUnsignedShort();
        byte[] b = new byte[len];
        readFully(b);
        StringBuilder sb = new StringBuilder(len);
        int i = 0;
        while (i < len) {
            int c = b[i++] & 0xFF;
            if (c < 0x80) {
                sb.append((char) c);
            } else if ((c & 0xE0) == 0xC0 && i < len) {
                sb.append((char) (((c & 0x1F) << 6) | (b[i++] & 0x3F)));
            } else if ((c & 0xF0) == 0xE0 && i + 1 < len) {
                sb.append((char) (((c & 0x0F) << 12) | ((b[i++] & 0x3F) << 6) | (b[i++] & 0x3F)));
            } else {
                throw new UTFDataFormatException("malformed input around byte " + (i - 1));
            }
        }
        return sb.toString();
    }
}
