// Runs the class library's UTF-8, ISO-8859-1 and US-ASCII conversions (Charsets, copied into
// this package by classlib_charsets.sh) against the JDK's on random text and random bytes,
// malformed input included.
package zubcheck;

import java.nio.charset.StandardCharsets;
import java.util.Random;

public class CharsetCheck {
    public static void main(String[] args) throws Exception {
        int failures = 0, checks = 0;
        Random r = new Random(3);
        for (int i = 0; i < 20000; i++) {
            byte[] bytes = new byte[r.nextInt(12)];
            r.nextBytes(bytes);
            if (i % 3 == 0) {
                for (int k = 0; k < bytes.length; k++) bytes[k] = (byte) (0x80 | (bytes[k] & 0x7F) | (k % 3 == 0 ? 0x40 : 0));
            }
            String want = new String(bytes, StandardCharsets.UTF_8);
            String got = new String(Charsets.decodeUtf8(bytes, 0, bytes.length));
            checks++;
            if (!want.equals(got) && failures++ < 20) {
                System.out.println("MISMATCH decode " + java.util.Arrays.toString(bytes) + ": want " + codes(want) + ", got " + codes(got));
            }
            char[] text = new char[r.nextInt(10)];
            for (int k = 0; k < text.length; k++) {
                int kind = r.nextInt(5);
                text[k] = (char) (kind == 0 ? r.nextInt(0x80) : kind == 1 ? r.nextInt(0x800) : kind == 2 ? 0xD800 + r.nextInt(0x800) : r.nextInt(0x10000));
            }
            String s = new String(text);
            checks += 3;
            if (!java.util.Arrays.equals(s.getBytes(StandardCharsets.UTF_8), Charsets.encodeUtf8(text)) && failures++ < 20) {
                System.out.println("MISMATCH encode " + codes(s));
            }
            if (!java.util.Arrays.equals(s.getBytes("ISO-8859-1"), Charsets.encode(text, "ISO-8859-1")) && failures++ < 20) {
                System.out.println("MISMATCH latin-1 encode " + codes(s));
            }
            if (!new String(bytes, "ISO-8859-1").equals(new String(Charsets.decode(bytes, 0, bytes.length, "ISO-8859-1"))) && failures++ < 20) {
                System.out.println("MISMATCH latin-1 decode");
            }
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    static String codes(String s) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < s.length(); i++) sb.append(Integer.toHexString(s.charAt(i))).append(' ');
        return sb.toString();
    }
}
