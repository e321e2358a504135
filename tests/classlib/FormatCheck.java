// Runs the class library's Formatter (copied into this package by classlib_format.sh) against
// String.format of the JDK on a table of format strings and arguments.
package zubcheck;

public class FormatCheck {
    public static void main(String[] args) {
        Object[][] cases = {
            {"%d", 42}, {"%d", -42}, {"%5d|", 42}, {"%-5d|", 42}, {"%05d", -42}, {"%+d", 7}, {"% d", 7}, {"%,d", 1234567890},
            {"%,d", -1234}, {"%(d", -15}, {"%x", 255}, {"%X", -1}, {"%08x", 48879}, {"%#x", 255}, {"%o", 8}, {"%#o", 8},
            {"%x", 255L}, {"%x", (byte) -1}, {"%d", Long.MIN_VALUE}, {"%s", "str"}, {"%10s|", "right"}, {"%-10s|", "left"},
            {"%.2s", "truncate"}, {"%S", "upper"}, {"%s", null}, {"%b", true}, {"%b", null}, {"%b", "x"}, {"%B", false},
            {"%c", 'x'}, {"%c", 65}, {"%C", 'q'}, {"%%"}, {"a%nb"}, {"%f", 3.14159}, {"%.2f", 2.675}, {"%.0f", 0.5},
            {"%.0f", 1.5}, {"%.3f", -0.0005}, {"%10.3f|", Math.PI}, {"%-10.1f|", 2.25}, {"%010.2f", -3.5}, {"%,.2f", 9876543.219},
            {"%.1f", 0.05}, {"%.1f", 0.15}, {"%.1f", 0.25}, {"%f", 1e10}, {"%.4f", 1e-5}, {"%e", 12345.678}, {"%.2e", 0.000123},
            {"%E", 1.0}, {"%.3e", -9.9995}, {"%f", Double.NaN}, {"%f", Double.POSITIVE_INFINITY}, {"%.2f", 1.005f},
            {"%2$s %1$s", "a", "b"}, {"%s %s %1$s", "x", "y"}, {"%h", "hi"}, {"[%5b]", true}, {"%+.1f", 2.0}, {"%+,d", 1000},
        };
        int failures = 0, checks = 0;
        for (Object[] c : cases) {
            String fmt = (String) c[0];
            Object[] a = new Object[c.length - 1];
            System.arraycopy(c, 1, a, 0, a.length);
            String want = String.format(fmt, a);
            String got = new Formatter().format(fmt, a).toString();
            checks++;
            if (!want.equals(got)) {
                failures++;
                System.out.println("MISMATCH \"" + fmt + "\": want [" + want + "], got [" + got + "]");
            }
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
