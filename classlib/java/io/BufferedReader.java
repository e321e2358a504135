/* A reader that reads ahead and reads whole lines. */
package java.io;

public class BufferedReader extends Reader {
    private Reader in;
    private char[] cb;
    private int nChars, nextChar;
    private boolean skipLF;
    private int markedChar = -1;
    private int readAheadLimit;

    public BufferedReader(Reader in) {
        this(in, 8192);
    }

    public BufferedReader(Reader in, int size) {
        super(in);
        if (size <= 0) throw new IllegalArgumentException("Buffer size <= 0");
        this.in = in;
        cb = new char[size];
    }

    private void ensureOpen() throws IOException {
        if (in == null) throw new IOException("Stream closed");
    }

    private boolean fill() throws IOException {
        int dst = 0;
        if (markedChar >= 0) {
            int delta = nextChar - markedChar;
            if (delta >= readAheadLimit) {
                markedChar = -1;
            } else {
                if (readAheadLimit > cb.length) {
                    char[] ncb = new char[readAheadLimit];
                    System.arraycopy(cb, markedChar, ncb, 0, delta);
                    cb = ncb;
                } else {
                    System.arraycopy(cb, markedChar, cb, 0, delta);
                }
                markedChar = 0;
                dst = delta;
            }
        }
        nextChar = nChars = dst;
        int n;
        do {
            n = in.read(cb, dst, cb.length - dst);
        } while (n == 0);
        if (n > 0) {
            nChars = dst + n;
            return true;
        }
        return false;
    }

    public int read() throws IOException {
        ensureOpen();
        while (true) {
            if (nextChar >= nChars && !fill()) return -1;
            if (skipLF) {
                skipLF = false;
                if (cb[nextChar] == '\n') {
                    nextChar++;
                    continue;
                }
            }
            return cb[nextChar++];
        }
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        ensureOpen();
        if (off < 0 || len < 0 || off > cbuf.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        int n = 0;
        while (n < len) {
            if (n > 0 && nextChar >= nChars && !in.ready()) break;
            if (!skipLF && nextChar < nChars) {  // what is buffered, in one copy
                int k = Math.min(len - n, nChars - nextChar);
                System.arraycopy(cb, nextChar, cbuf, off + n, k);
                nextChar += k;
                n += k;
                continue;
            }
            int c = read();
            if (c < 0) break;
            cbuf[off + n++] = (char) c;
        }
        return n == 0 ? -1 : n;
    }

    /** The next line without its terminator ("\n", "\r" or "\r\n"); null at the end. */
    public String readLine() throws IOException {
        ensureOpen();
        StringBuilder sb = null;
        while (true) {
            if (nextChar >= nChars && !fill()) {
                return sb == null ? null : sb.toString();
            }
            if (skipLF) {
                skipLF = false;
                if (cb[nextChar] == '\n') {
                    nextChar++;
                    continue;
                }
            }
            int start = nextChar;
            // The line's end found natively: '\n', or a '\r' before it.
            int i = zub.util.SubString.indexOf('\n', cb, start, nChars - start, start, 0);
            int cr = zub.util.SubString.indexOf('\r', cb, start, (i < 0 ? nChars : i) - start, start, 0);
            if (cr >= 0) i = cr;
            if (i >= 0) {
                nextChar = i + 1;
                if (cb[i] == '\r') skipLF = true;
                if (sb == null) return new String(cb, start, i - start);
                sb.append(cb, start, i - start);
                return sb.toString();
            }
            if (sb == null) sb = new StringBuilder();
            sb.append(cb, start, nChars - start);
            nextChar = nChars;
        }
    }

    public boolean ready() throws IOException {
        ensureOpen();
        return nextChar < nChars || in.ready();
    }

    public boolean markSupported() {
        return true;
    }

    public void mark(int readAheadLimit) throws IOException {
        ensureOpen();
        this.readAheadLimit = readAheadLimit;
        markedChar = nextChar;
    }

    public void reset() throws IOException {
        ensureOpen();
        if (markedChar < 0) throw new IOException("Stream not marked");
        nextChar = markedChar;
    }

    public void close() throws IOException {
        if (in != null) {
            in.close();
            in = null;
        }
    }
}
