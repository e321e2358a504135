/* The body of an HTTP response: a known length, chunked, or everything up
 * to the end of the connection. */
package java.net;

import java.io.IOException;
import java.io.InputStream;

class HttpBodyStream extends InputStream {
    private final InputStream in;
    private final boolean chunked;
    private long left;  // bytes left of the body or chunk; -1 until the close (not chunked)
    private boolean done;

    HttpBodyStream(InputStream in, long length, boolean chunked) {
        this.in = in;
        this.chunked = chunked;
        this.left = chunked ? 0 : length;
        this.done = !chunked && length == 0;
    }

    public int read() throws IOException {
        byte[] one = new byte[1];
        int n = read(one, 0, 1);
        return n <= 0 ? -1 : one[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || len > b.length - off) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        if (done) return -1;
        if (chunked && left == 0) {
            left = nextChunk();
            if (left == 0) {
                done = true;
                return -1;
            }
        }
        int want = left < 0 || left > len ? len : (int) left;
        int n = in.read(b, off, want);
        if (n < 0) {
            done = true;
            if (left > 0) throw new IOException("Premature EOF");
            return -1;
        }
        if (left > 0) {
            left -= n;
            if (left == 0 && !chunked) done = true;
        }
        return n;
    }

    /** Reads a chunk's size line (after the previous chunk's line end); 0 ends the body. */
    private long nextChunk() throws IOException {
        String line = line();
        if (line != null && line.length() == 0) line = line();  // the end of the previous chunk
        if (line == null) throw new IOException("Premature EOF");
        int semi = line.indexOf(';');
        if (semi >= 0) line = line.substring(0, semi);
        long size;
        try {
            size = Long.parseLong(line.trim(), 16);
        } catch (NumberFormatException e) {
            throw new IOException("Bogus chunk size");
        }
        if (size < 0) throw new IOException("Bogus chunk size");
        if (size == 0) {
            // Trailer fields, up to the empty line.
            String t;
            while ((t = line()) != null && t.length() > 0) {
            }
        }
        return size;
    }

    private String line() throws IOException {
        StringBuilder b = new StringBuilder();
        for (;;) {
            int c = in.read();
            if (c < 0) return b.length() == 0 ? null : b.toString();
            if (c == '\n') break;
            if (b.length() > 8192) throw new IOException("Bogus chunk size");
            b.append((char) c);
        }
        int n = b.length();
        if (n > 0 && b.charAt(n - 1) == '\r') b.setLength(n - 1);
        return b.toString();
    }

    public int available() throws IOException {
        if (done) return 0;
        int a = in.available();
        return left >= 0 && a > left ? (int) left : (chunked && left == 0 ? 0 : a);
    }

    public void close() throws IOException {
        done = true;
        in.close();
    }
}
