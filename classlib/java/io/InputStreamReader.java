/* Characters decoded from a byte stream (UTF-8, ISO-8859-1 or US-ASCII). */
package java.io;

public class InputStreamReader extends Reader {
    private final InputStream in;
    private final int kind; // 0 UTF-8, 1 Latin-1, 2 ASCII
    private int pendingLow = -1; // the second half of a surrogate pair

    public InputStreamReader(InputStream in) {
        this.in = in;
        kind = 0;
    }

    public InputStreamReader(InputStream in, String charsetName) throws UnsupportedEncodingException {
        this.in = in;
        String n = charsetName.toUpperCase();
        if (n.equals("UTF-8") || n.equals("UTF8")) {
            kind = 0;
        } else if (n.equals("ISO-8859-1") || n.equals("LATIN1") || n.equals("ISO8859_1")) {
            kind = 1;
        } else if (n.equals("US-ASCII") || n.equals("ASCII")) {
            kind = 2;
        } else {
            throw new UnsupportedEncodingException(charsetName);
        }
    }

    public String getEncoding() {
        return kind == 0 ? "UTF8" : (kind == 1 ? "ISO8859_1" : "ASCII");
    }

    private int pushedBack = -1; // a byte read ahead that did not continue a sequence
    // Bytes read ahead from the stream, taken in blocks rather than one call
    // per byte (as Java's reader may, it reads ahead of the characters asked for).
    private final byte[] bytes = new byte[8192];
    private int bytePos, byteCount;

    private int nextByte() throws IOException {
        if (pushedBack >= 0) {
            int b = pushedBack;
            pushedBack = -1;
            return b;
        }
        if (bytePos >= byteCount) {
            int n = in.read(bytes, 0, bytes.length);
            if (n <= 0) return -1;
            bytePos = 0;
            byteCount = n;
        }
        return bytes[bytePos++] & 0xFF;
    }

    /**
     * How many of the k bytes from p to decode so that the last sequence is
     * not cut: a lead byte among the last three whose sequence runs past the
     * end is left for later.
     */
    private int wholeSequences(int p, int k) {
        int end = p + k;
        for (int j = end - 1; j >= p && j >= end - 3; j--) {
            int b = bytes[j] & 0xFF;
            if (b < 0x80) return k;
            if (b >= 0xC0) {
                int need = b >= 0xF0 ? 3 : (b >= 0xE0 ? 2 : 1);
                return j + 1 + need > end ? j - p : k;
            }
        }
        return k;
    }

    /** Whether a character can be had without asking the stream for more. */
    private boolean buffered() {
        return pendingLow >= 0 || pushedBack >= 0 || bytePos < byteCount;
    }

    /**
     * The next character. Malformed UTF-8 gives one U+FFFD per malformed
     * sequence (a lead byte and the bytes that still form a valid beginning;
     * an encoded surrogate counts as one sequence), as String decoding does.
     */
    private int readChar() throws IOException {
        if (pendingLow >= 0) {
            int c = pendingLow;
            pendingLow = -1;
            return c;
        }
        int b = nextByte();
        if (b < 0) return -1;
        if (kind == 1) return b;
        if (kind == 2) return b < 0x80 ? b : 0xFFFD;
        if (b < 0x80) return b;
        int need, cp, lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return 0xFFFD;
        }
        for (int i = 0; i < need; i++) {
            int n = nextByte();
            if (n < 0) return 0xFFFD;
            if (n < lo || n > hi) {
                pushedBack = n;
                return 0xFFFD;
            }
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) return 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            pendingLow = 0xDC00 + (cp & 0x3FF);
            return 0xD800 + (cp >> 10);
        }
        return cp;
    }

    public int read(char[] cbuf, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > cbuf.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        int i = 0;
        while (i < len) {
            // UTF-8 decoded natively from the byte buffer, up to a sequence
            // the buffer holds only the beginning of (readChar takes that one).
            if (kind == 0 && pendingLow < 0 && pushedBack < 0 && bytePos < byteCount) {
                int k = Math.min(len - i, byteCount - bytePos);
                k = wholeSequences(bytePos, k);
                if (k > 0) {
                    i += zub.util.Utils.decodeUtf8(bytes, bytePos, k, cbuf, off + i);
                    bytePos += k;
                    if (i >= len) break;
                }
            }
            if (i > 0 && !buffered() && in.available() <= 0) break;
            int c = readChar();
            if (c < 0) break;
            cbuf[off + i++] = (char) c;
        }
        return i == 0 ? -1 : i;
    }

    public boolean ready() throws IOException {
        return buffered() || in.available() > 0;
    }

    public void close() throws IOException {
        in.close();
    }
}
