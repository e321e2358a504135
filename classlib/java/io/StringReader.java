/* A reader over a string. */
package java.io;

public class StringReader extends Reader {
    private String str;
    private int next;
    private int mark;

    public StringReader(String s) {
        str = s;
    }

    private void ensureOpen() throws IOException {
        if (str == null) throw new IOException("Stream closed");
    }

    public int read() throws IOException {
        ensureOpen();
        return next < str.length() ? str.charAt(next++) : -1;
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        ensureOpen();
        if (off < 0 || len < 0 || off > cbuf.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        if (next >= str.length()) return -1;
        int n = Math.min(str.length() - next, len);
        str.getChars(next, next + n, cbuf, off);
        next += n;
        return n;
    }

    public boolean ready() throws IOException {
        ensureOpen();
        return true;
    }

    public boolean markSupported() {
        return true;
    }

    public void mark(int readAheadLimit) {
        mark = next;
    }

    public void reset() {
        next = mark;
    }

    public void close() {
        str = null;
    }
}
