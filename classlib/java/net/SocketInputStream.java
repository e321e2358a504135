/* The input stream of a Socket. */
package java.net;

import java.io.IOException;
import java.io.InputStream;

class SocketInputStream extends InputStream {
    private final Socket socket;
    private boolean eof;

    SocketInputStream(Socket socket) {
        this.socket = socket;
    }

    public int read() throws IOException {
        byte[] one = new byte[1];
        int n = read(one, 0, 1);
        return n <= 0 ? -1 : one[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (eof) return -1;
        int n = socket.read(b, off, len);
        if (n < 0) eof = true;
        return n;
    }

    public int available() throws IOException {
        return eof ? 0 : socket.available();
    }

    public void close() throws IOException {
        socket.close();
    }
}
