/* Byte encodings of text: UTF-8 (the default), ISO-8859-1 and US-ASCII. */
package java.lang;

final class Charsets {
    private Charsets() {
    }

    private static int kind(String name) throws java.io.UnsupportedEncodingException {
        String n = name.toUpperCase();
        if (n.equals("UTF-8") || n.equals("UTF8")) return 0;
        if (n.equals("ISO-8859-1") || n.equals("ISO8859_1") || n.equals("LATIN1") || n.equals("ISO-LATIN-1")) return 1;
        if (n.equals("US-ASCII") || n.equals("ASCII")) return 2;
        throw new java.io.UnsupportedEncodingException(name);
    }

    static char[] decode(byte[] b, int off, int len, String name) throws java.io.UnsupportedEncodingException {
        int k = kind(name);
        if (k == 0) return decodeUtf8(b, off, len);
        char[] c = new char[len];
        for (int i = 0; i < len; i++) {
            int v = b[off + i] & 0xFF;
            c[i] = (k == 2 && v > 0x7F) ? '\uFFFD' : (char) v;
        }
        return c;
    }

    static byte[] encode(char[] c, String name) throws java.io.UnsupportedEncodingException {
        int k = kind(name);
        if (k == 0) return encodeUtf8(c);
        int limit = k == 1 ? 0xFF : 0x7F;
        byte[] b = new byte[c.length];
        int n = 0;
        for (int i = 0; i < c.length; i++) {
            // A surrogate pair is one character that cannot be encoded: one '?'.
            if (Character.isHighSurrogate(c[i]) && i + 1 < c.length && Character.isLowSurrogate(c[i + 1])) i++;
            b[n++] = (byte) (c[i] > limit ? '?' : c[i]);
        }
        if (n == b.length) return b;
        byte[] r = new byte[n];
        System.arraycopy(b, 0, r, 0, n);
        return r;
    }

    /**
     * Standard UTF-8. Each malformed sequence becomes one U+FFFD: a lead byte
     * followed by as many bytes as still form a valid beginning, so the
     * following byte is read afresh; an encoded surrogate is one malformed
     * sequence of three bytes.
     */
    static char[] decodeUtf8(byte[] b, int off, int len) {
        char[] out = new char[len];
        int n = zub.util.Utils.decodeUtf8(b, off, len, out, 0);
        if (n == out.length) return out;
        char[] r = new char[n];
        System.arraycopy(out, 0, r, 0, n);
        return r;
    }

    static byte[] encodeUtf8(char[] c) {
        return encodeUtf8(c, 0, c.length);
    }

    static byte[] encodeUtf8(char[] c, int off, int len) {
        byte[] out = new byte[len * 3];
        int n = 0;
        for (int i = off; i < off + len; i++) {
            int ch = c[i];
            if (ch < 0x80) {
                out[n++] = (byte) ch;
            } else if (ch < 0x800) {
                out[n++] = (byte) (0xC0 | (ch >> 6));
                out[n++] = (byte) (0x80 | (ch & 0x3F));
            } else if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < off + len && c[i + 1] >= 0xDC00 && c[i + 1] <= 0xDFFF) {
                int cp = 0x10000 + ((ch - 0xD800) << 10) + (c[++i] - 0xDC00);
                out[n++] = (byte) (0xF0 | (cp >> 18));
                out[n++] = (byte) (0x80 | ((cp >> 12) & 0x3F));
                out[n++] = (byte) (0x80 | ((cp >> 6) & 0x3F));
                out[n++] = (byte) (0x80 | (cp & 0x3F));
            } else if (ch >= 0xD800 && ch <= 0xDFFF) {
                out[n++] = (byte) '?';
            } else {
                out[n++] = (byte) (0xE0 | (ch >> 12));
                out[n++] = (byte) (0x80 | ((ch >> 6) & 0x3F));
                out[n++] = (byte) (0x80 | (ch & 0x3F));
            }
        }
        byte[] r = new byte[n];
        System.arraycopy(out, 0, r, 0, n);
        return r;
    }
}
