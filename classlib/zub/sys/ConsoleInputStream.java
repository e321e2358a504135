/* Standard input as a byte stream. */
package zub.sys;

import java.io.IOException;
import java.io.InputStream;

public class ConsoleInputStream extends InputStream {
    public int read() throws IOException {
        byte[] b = new byte[1];
        int n = read(b, 0, 1);
        return n <= 0 ? -1 : b[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        int n = Console.read(b, off, len);
        if (n < 0) throw new IOException("read failed");
        return n == 0 ? -1 : n;
    }
}
