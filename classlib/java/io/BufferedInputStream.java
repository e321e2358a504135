/* An input stream that reads ahead in blocks. */
package java.io;

public class BufferedInputStream extends FilterInputStream {
    protected byte[] buf;
    protected int count;
    protected int pos;
    protected int markpos = -1;
    protected int marklimit;

    public BufferedInputStream(InputStream in) {
        this(in, 8192);
    }

    public BufferedInputStream(InputStream in, int size) {
        super(in);
        if (size <= 0) throw new IllegalArgumentException("Buffer size <= 0");
        buf = new byte[size];
    }

    private boolean fill() throws IOException {
        if (markpos < 0) {
            pos = 0;
            count = 0;
        } else if (pos >= buf.length) {
            if (markpos > 0) {
                System.arraycopy(buf, markpos, buf, 0, count - markpos);
                pos -= markpos;
                count -= markpos;
                markpos = 0;
            } else if (buf.length < marklimit) {
                byte[] nb = new byte[Math.min(buf.length * 2, Math.max(marklimit, buf.length + 1))];
                System.arraycopy(buf, 0, nb, 0, count);
                buf = nb;
            } else {
                markpos = -1;
                pos = 0;
                count = 0;
            }
        }
        int n = in.read(buf, pos, buf.length - pos);
        if (n > 0) count = pos + n;
        return n > 0;
    }

    public synchronized int read() throws IOException {
        if (pos >= count && !fill()) return -1;
        return buf[pos++] & 0xFF;
    }

    public synchronized int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        if (pos >= count) {
            if (len >= buf.length && markpos < 0) return in.read(b, off, len);
            if (!fill()) return -1;
        }
        int n = Math.min(len, count - pos);
        System.arraycopy(buf, pos, b, off, n);
        pos += n;
        return n;
    }

    public synchronized int available() throws IOException {
        return (count - pos) + in.available();
    }

    public synchronized void mark(int readlimit) {
        marklimit = readlimit;
        markpos = pos;
    }

    public synchronized void reset() throws IOException {
        if (markpos < 0) throw new IOException("Resetting to invalid mark");
        pos = markpos;
    }

    public boolean markSupported() {
        return true;
    }
}
