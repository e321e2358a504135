/* The input stream of a Socket. Small reads (single bytes, as readers ask
 * for them) are served from a buffer filled by one receive, so they cost a
 * native call per buffer rather than per byte; large reads go straight to
 * the socket. */
package java.net;

import java.io.IOException;
import java.io.InputStream;

class SocketInputStream extends InputStream {
    private static final int BUFFER = 8192;

    private final Socket socket;
    private boolean eof;
    private byte[] buf;
    private int pos, count;

    SocketInputStream(Socket socket) {
        this.socket = socket;
    }

    public int read() throws IOException {
        if (pos < count && !socket.isClosed()) return buf[pos++] & 0xFF;
        byte[] one = new byte[1];
        int n = read(one, 0, 1);
        return n <= 0 ? -1 : one[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (b == null) throw new NullPointerException();
        if (off < 0 || len < 0 || len > b.length - off) throw new IndexOutOfBoundsException();
        if (socket.isClosed()) throw new SocketException("Socket closed");
        if (pos < count) {
            int n = Math.min(len, count - pos);
            System.arraycopy(buf, pos, b, off, n);
            pos += n;
            return n;
        }
        if (eof) return -1;
        if (len >= BUFFER) {
            int n = socket.read(b, off, len);
            if (n < 0) eof = true;
            return n;
        }
        if (len == 0) return 0;
        if (buf == null) buf = new byte[BUFFER];
        int n = socket.read(buf, 0, BUFFER);
        if (n < 0) {
            eof = true;
            return -1;
        }
        pos = 0;
        count = n;
        int give = Math.min(len, n);
        System.arraycopy(buf, 0, b, off, give);
        pos = give;
        return give;
    }

    public long skip(long n) throws IOException {
        if (n <= 0) return 0;
        if (pos < count) {
            int k = (int) Math.min(n, count - pos);
            pos += k;
            return k;
        }
        return super.skip(n);
    }

    public int available() throws IOException {
        if (pos < count) return count - pos;
        return eof ? 0 : socket.available();
    }

    public void close() throws IOException {
        socket.close();
    }
}
