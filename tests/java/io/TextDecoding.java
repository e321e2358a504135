// Text decoded from bytes: the reader decodes in blocks, so every way of
// cutting a stream (one byte per read up to whole blocks, and every size of
// the caller's char buffer) must give the characters String's decoder gives,
// for valid text of 1- to 4-byte sequences and for every kind of malformed
// input; lines end at "\n", "\r" and "\r\n" even when a buffer cuts them.
import java.io.*;

public class TextDecoding {
    // An input stream that hands out at most `step` bytes per read.
    static final class Trickle extends InputStream {
        private final byte[] b;
        private final int step;
        private int pos;

        Trickle(byte[] b, int step) {
            this.b = b;
            this.step = step;
        }

        public int read() {
            return pos < b.length ? b[pos++] & 0xFF : -1;
        }

        public int read(byte[] out, int off, int len) {
            if (pos >= b.length) return -1;
            int n = Math.min(Math.min(len, step), b.length - pos);
            System.arraycopy(b, pos, out, off, n);
            pos += n;
            return n;
        }
    }

    static byte[] bytes(int... v) {
        byte[] b = new byte[v.length];
        for (int i = 0; i < v.length; i++) b[i] = (byte) v[i];
        return b;
    }

    static String codes(String s) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < s.length(); i++) sb.append(Integer.toHexString(s.charAt(i))).append(' ');
        return sb.toString().trim();
    }

    static String readAll(byte[] b, int step, int chunk) throws IOException {
        Reader r = new InputStreamReader(new Trickle(b, step), "UTF-8");
        StringBuilder sb = new StringBuilder();
        char[] c = new char[chunk];
        int n;
        while ((n = r.read(c, 0, chunk)) >= 0) sb.append(c, 0, n);
        return sb.toString();
    }

    public static void main(String[] args) throws IOException {
        byte[][] cases = {
            "plain ascii".getBytes("UTF-8"),
            "h\u00e9llo \u20ac \uD83D\uDE00 z".getBytes("UTF-8"),  // 2-, 3- and 4-byte sequences
            bytes(0x41, 0x80, 0x42),                  // a stray continuation byte
            bytes(0x41, 0xE2, 0x82),                  // cut off at the end
            bytes(0xE2, 0x41, 0xF0, 0x9F, 0x42),      // leads followed by what cannot continue them
            bytes(0xE0, 0x80, 0x80),                  // overlong
            bytes(0xED, 0xA0, 0x80, 0x41),            // an encoded surrogate
            bytes(0xF4, 0x90, 0x80, 0x80),            // beyond U+10FFFF
            bytes(0xC0, 0xAF, 0xFF, 0xFE, 0xC2),      // bytes that never lead
        };
        for (int k = 0; k < cases.length; k++) {
            String want = new String(cases[k], "UTF-8");
            String bad = null;
            for (int step = 1; step <= 9 && bad == null; step++)
                for (int chunk = 1; chunk <= 9 && bad == null; chunk++) {
                    String got = readAll(cases[k], step, chunk);
                    if (!got.equals(want)) bad = "step " + step + " chunk " + chunk + ": " + codes(got);
                }
            System.out.println(k + " " + codes(want) + (bad == null ? " ok" : " MISMATCH " + bad));
        }

        // A longer text through the default buffers, cut at every size.
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 3000; i++) text.append(i % 7 == 0 ? '\u00e9' : i % 11 == 0 ? '\u20ac' : (char) ('a' + i % 26));
        byte[] big = text.toString().getBytes("UTF-8");
        boolean same = true;
        for (int step : new int[] {1, 2, 3, 5, 4096, 10000})
            same &= readAll(big, step, 8192).equals(text.toString()) && readAll(big, step, 1000).equals(text.toString());
        System.out.println("long text " + same);

        // Lines, with small buffers so that a "\r\n" is cut between fills.
        byte[] lines = "one\ntwo\r\nthree\rfour\r\n\r\nsix\u00e9\n\nlast".getBytes("UTF-8");
        for (int size : new int[] {1, 2, 3, 4, 8192}) {
            BufferedReader br = new BufferedReader(new InputStreamReader(new Trickle(lines, 3), "UTF-8"), size);
            StringBuilder sb = new StringBuilder();
            String s;
            while ((s = br.readLine()) != null) sb.append('[').append(s).append(']');
            System.out.println(size + " " + sb);
        }
    }
}
// expect: 0 70 6c 61 69 6e 20 61 73 63 69 69 ok
// expect: 1 68 e9 6c 6c 6f 20 20ac 20 d83d de00 20 7a ok
// expect: 2 41 fffd 42 ok
// expect: 3 41 fffd ok
// expect: 4 fffd 41 fffd 42 ok
// expect: 5 fffd fffd fffd ok
// expect: 6 fffd 41 ok
// expect: 7 fffd fffd fffd fffd ok
// expect: 8 fffd fffd fffd fffd fffd ok
// expect: long text true
// expect: 1 [one][two][three][four][][sixé][][last]
// expect: 2 [one][two][three][four][][sixé][][last]
// expect: 3 [one][two][three][four][][sixé][][last]
// expect: 4 [one][two][three][four][][sixé][][last]
// expect: 8192 [one][two][three][four][][sixé][][last]
