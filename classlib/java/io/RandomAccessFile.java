/* A file read and written at a position, over the VM's file natives
 * (zub.io.RandomAccessFile). Positions are limited to 2 GiB by the natives;
 * lengths are read up to 4 GiB. Modes "rws" and "rwd" make every write durable. */
package java.io;

public class RandomAccessFile implements Closeable {
    private zub.io.RandomAccessFile file;
    private final boolean sync;
    private final boolean writable;

    public RandomAccessFile(String name, String mode) throws FileNotFoundException {
        if (name == null || mode == null) throw new NullPointerException();
        boolean rw = mode.equals("rw") || mode.equals("rws") || mode.equals("rwd");
        if (!rw && !mode.equals("r"))
            throw new IllegalArgumentException("Illegal mode \"" + mode + "\" must be one of \"r\", \"rw\", \"rws\", or \"rwd\"");
        writable = rw;
        sync = mode.equals("rws") || mode.equals("rwd");
        if (new File(name).isDirectory()) throw new FileNotFoundException(name + " (Is a directory)");
        zub.io.RandomAccessFile f = new zub.io.RandomAccessFile(name,
                rw ? zub.io.RandomAccessFile.READ_WRITE : zub.io.RandomAccessFile.READ_ONLY);
        if (!f.wasOpened()) throw new FileNotFoundException(name + " (" + f.error + ")");
        file = f;
    }

    public RandomAccessFile(File file, String mode) throws FileNotFoundException {
        this(file.getPath(), mode);
    }

    private zub.io.RandomAccessFile open() throws IOException {
        if (file == null) throw new IOException("Stream Closed");
        return file;
    }

    public int read() throws IOException {
        byte[] b = new byte[1];
        return read(b, 0, 1) <= 0 ? -1 : b[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        return open().nativeRead(b, off, len, false);
    }

    public int read(byte[] b) throws IOException {
        return read(b, 0, b.length);
    }

    public final void readFully(byte[] b) throws IOException {
        readFully(b, 0, b.length);
    }

    public final void readFully(byte[] b, int off, int len) throws IOException {
        int done = 0;
        while (done < len) {
            int n = read(b, off + done, len - done);
            if (n < 0) throw new EOFException();
            done += n;
        }
    }

    public int skipBytes(int n) throws IOException {
        if (n <= 0) return 0;
        long pos = getFilePointer(), len = length();
        long target = java.lang.Math.min(len, pos + n);
        seek(target);
        return (int) (target - pos);
    }

    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    public void write(byte[] b) throws IOException {
        write(b, 0, b.length);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (!writable) throw new IOException("Bad file descriptor");
        if (len == 0) return;
        zub.io.RandomAccessFile f = open();
        f.nativeWrite(b, off, len);
        if (sync && !f.flushStream()) throw new IOException(f.error);
    }

    public long getFilePointer() throws IOException {
        return open().getFilePosition() & 0xFFFFFFFFL;
    }

    public void seek(long pos) throws IOException {
        if (pos < 0) throw new IOException("Negative seek offset");
        if (pos > Integer.MAX_VALUE) throw new IOException("Seek offset beyond 2 GiB");
        zub.io.RandomAccessFile f = open();
        if (!f.seek((int) pos)) throw new IOException(f.error);
    }

    public long length() throws IOException {
        return open().getLength() & 0xFFFFFFFFL;
    }

    public void setLength(long newLength) throws IOException {
        if (!writable) throw new IOException("Bad file descriptor");
        if (open().nativeSetLength(newLength) != 1) throw new IOException("Could not set the length");
    }

    public void close() throws IOException {
        if (file != null) {
            file.close();
            file = null;
        }
    }

    public final boolean readBoolean() throws IOException {
        return readUnsignedByte() != 0;
    }

    public final byte readByte() throws IOException {
        return (byte) readUnsignedByte();
    }

    public final int readUnsignedByte() throws IOException {
        int c = read();
        if (c < 0) throw new EOFException();
        return c;
    }

    public final short readShort() throws IOException {
        return (short) readUnsignedShort();
    }

    public final int readUnsignedShort() throws IOException {
        byte[] b = new byte[2];
        readFully(b);
        return ((b[0] & 0xFF) << 8) | (b[1] & 0xFF);
    }

    public final char readChar() throws IOException {
        return (char) readUnsignedShort();
    }

    public final int readInt() throws IOException {
        byte[] b = new byte[4];
        readFully(b);
        return ((b[0] & 0xFF) << 24) | ((b[1] & 0xFF) << 16) | ((b[2] & 0xFF) << 8) | (b[3] & 0xFF);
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

    /** A line of bytes taken as ISO 8859-1 characters, without its line end; null at the end. */
    public final String readLine() throws IOException {
        StringBuilder sb = new StringBuilder();
        int c = -1;
        boolean eol = false;
        while (!eol) {
            switch (c = read()) {
                case -1:
                case '\n':
                    eol = true;
                    break;
                case '\r':
                    eol = true;
                    long cur = getFilePointer();
                    if (read() != '\n') seek(cur);
                    break;
                default:
                    sb.append((char) c);
                    break;
            }
        }
        if (c == -1 && sb.length() == 0) return null;
        return sb.toString();
    }

    public final String readUTF() throws IOException {
        int n = readUnsignedShort();
        byte[] b = new byte[n];
        readFully(b);
        return new DataInputStream(new ByteArrayInputStream(concat(new byte[] {(byte) (n >> 8), (byte) n}, b))).readUTF();
    }

    private static byte[] concat(byte[] a, byte[] b) {
        byte[] r = new byte[a.length + b.length];
        System.arraycopy(a, 0, r, 0, a.length);
        System.arraycopy(b, 0, r, a.length, b.length);
        return r;
    }

    public final void writeBoolean(boolean v) throws IOException {
        write(v ? 1 : 0);
    }

    public final void writeByte(int v) throws IOException {
        write(v);
    }

    public final void writeShort(int v) throws IOException {
        write(new byte[] {(byte) (v >>> 8), (byte) v}, 0, 2);
    }

    public final void writeChar(int v) throws IOException {
        writeShort(v);
    }

    public final void writeInt(int v) throws IOException {
        write(new byte[] {(byte) (v >>> 24), (byte) (v >>> 16), (byte) (v >>> 8), (byte) v}, 0, 4);
    }

    public final void writeLong(long v) throws IOException {
        writeInt((int) (v >>> 32));
        writeInt((int) v);
    }

    public final void writeFloat(float v) throws IOException {
        writeInt(Float.floatToIntBits(v));
    }

    public final void writeDouble(double v) throws IOException {
        writeLong(Double.doubleToLongBits(v));
    }

    public final void writeBytes(String s) throws IOException {
        byte[] b = new byte[s.length()];
        for (int i = 0; i < b.length; i++) b[i] = (byte) s.charAt(i);
        write(b, 0, b.length);
    }

    public final void writeUTF(String s) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        new DataOutputStream(bytes).writeUTF(s);
        write(bytes.toByteArray());
    }
}
