/* Standard output or standard error as a byte stream. */
package zub.sys;

import java.io.IOException;
import java.io.OutputStream;

public class ConsoleOutputStream extends OutputStream {
    private final int fd;

    public ConsoleOutputStream(int fd) {
        this.fd = fd;
    }

    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        while (len > 0) {
            int n = Console.write(fd, b, off, len);
            if (n <= 0) throw new IOException("write failed");
            off += n;
            len -= n;
        }
    }
}
