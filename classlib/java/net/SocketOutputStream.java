/* The output stream of a Socket: every write is sent in full. */
package java.net;

import java.io.IOException;
import java.io.OutputStream;

class SocketOutputStream extends OutputStream {
    private final Socket socket;

    SocketOutputStream(Socket socket) {
        this.socket = socket;
    }

    public void write(int b) throws IOException {
        socket.write(new byte[] {(byte) b}, 0, 1);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        socket.write(b, off, len);
    }

    public void close() throws IOException {
        socket.close();
    }
}
