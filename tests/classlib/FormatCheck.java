// Runs the class library's Formatter (copied into this package by classlib_format.sh) against
// String.format of the JDK on a table of format strings and arguments.
package zubcheck;

public class FormatCheck {
    /** The text, or the exception's simple class name and message. */
    static String run(boolean jdk, String fmt, Object[] a) {
        try {
            return jdk ? String.format(fmt, a) : new Formatter().format(fmt, a).toString();
        } catch (IllegalArgumentException e) {
            return e.getClass().getSimpleName() + ": " + e.getMessage();
        }
    }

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
            // zeros, signs and the flags of floating point
            {"%.2f", 0.0}, {"%f", -0.0}, {"%e", 0.0}, {"%.0e", 0.0}, {"%e", -0.0}, {"%g", 0.0}, {"%(f", -2.5}, {"%(,.2f", -12345.678},
            {"%(08.2f", -3.5}, {"% f", 1.5}, {"%+e", 1.5}, {"%#.0f", 3.0}, {"%#.0e", 3.0}, {"%-12.3e|", 123.456},
            {"%012.3e", -123.456}, {"%.3e", 1.2345e-300}, {"%e", 9.9999999e99}, {"%.1e", 0.95}, {"%.0e", 5.5}, {"%E", 1e-10},
            {"%.3f", 1e-7}, {"%,f", 1234567.5}, {"%f", 1.5f}, {"%e", Double.MIN_VALUE}, {"%e", Double.MAX_VALUE},
            {"%g", 1.0}, {"%g", 123456.0}, {"%g", 1234567.0}, {"%g", 0.0001}, {"%g", 0.00001234}, {"%.3g", 99.96}, {"%.3g", 999.6},
            {"%G", 1e-10}, {"%.0g", 5.5}, {"%,g", 123456.7}, {"%10.2g|", 3.14159}, {"%-10g|", -0.5}, {"%(g", -1e7},
            {"%a", 1.0}, {"%a", -2.5}, {"%a", 0.1}, {"%A", 255.5}, {"%.2a", 1.0 / 3}, {"%.1a", 1.96875}, {"%a", Double.MIN_VALUE},
            {"%a", 0.0}, {"%.3a", 0.0}, {"%a", Double.MAX_VALUE}, {"%.1a", Double.MIN_VALUE}, {"%12a|", 1.5}, {"%.0a", 1.5},
            {"%e", Double.NaN}, {"%+f", Double.POSITIVE_INFINITY}, {"%(f", Double.NEGATIVE_INFINITY}, {"%08.1f", Double.NaN},
            {"%E", Double.POSITIVE_INFINITY}, {"%010f", Double.NEGATIVE_INFINITY},
            // integers in every width
            {"%o", -1}, {"%x", (short) -2}, {"%X", -255L}, {"%#X", 255}, {"%#010x", 255}, {"%08o", 8}, {"%(d", 5}, {"%(5d|", -5},
            {"%(08d", -15}, {"%,010d", 1234}, {"%-8d|", -42}, {"% 5d", 42}, {"%d", (byte) -128}, {"%d", (short) 300},
            {"%d", new java.math.BigInteger("-123456789012345678901234567890")}, {"%x", new java.math.BigInteger("-255")},
            {"%+o", new java.math.BigInteger("8")}, {"%(x", new java.math.BigInteger("-16")}, {"%,d", new java.math.BigInteger("1234567")},
            {"%#o", new java.math.BigInteger("8")}, {"%08X", new java.math.BigInteger("-255")},
            // general and character conversions
            {"%-6b|", false}, {"%.1b", true}, {"%H", "hi"}, {"%h", null}, {"%10.3S|", "abcdef"}, {"%c", (byte) 66}, {"%c", (short) 67},
            {"%c", 0x1F600}, {"%-3c|", 'z'}, {"%c", null}, {"%d", null}, {"%5d|", null}, {"%e", null}, {"%x", null},
            // argument indexes
            {"%s %<s %s", "a", "b"}, {"%2$s %<s %1$s", "a", "b"}, {"%3$s", "a", "b", "c"}, {"%s %2$s %s", "a", "b"},
            {"%%|%5%|%-5%|"}, {"%n"},
            // failures: the exception and its message must match
            {"%5.2d", 3}, {"%.2x", 3}, {"%.1c", 'a'}, {"%.1%"}, {"%5n"}, {"%.2n"}, {"%-n"}, {"%-d", 1}, {"%0d", 1}, {"%-5%"},
            {"%-%"}, {"%0%"}, {"%+s", "x"}, {"%#b", true}, {"%#s", "x"}, {"%,s", "x"}, {"%#d", 1}, {"%,x", 1}, {"%+x", 1},
            {"% x", 1}, {"%(x", 1}, {"%#c", 'a'}, {"%,e", 1.0}, {"%#g", 1.0}, {"%,a", 1.0}, {"%(a", 1.0}, {"%+ d", 1},
            {"%-05d", 1}, {"%--5d", 1}, {"%d", "x"}, {"%d", 1.5}, {"%f", 1}, {"%c", "x"}, {"%c", 1.5}, {"%c", -1},
            {"%c", 0x110000}, {"%x", 1.0}, {"%q", 1}, {"%", 1}, {"abc%"}, {"%5"}, {"%.f", 1.0}, {"%d %d", 1}, {"%<s", "a"},
            {"%3$s", "a"}, {"%d %5.2d", "x", 3}, {"%o", 'c'}, {"%e", new java.math.BigInteger("1")},
        };
        int failures = 0, checks = 0;
        for (Object[] c : cases) {
            String fmt = (String) c[0];
            Object[] a = new Object[c.length - 1];
            System.arraycopy(c, 1, a, 0, a.length);
            String want = run(true, fmt, a);
            String got = run(false, fmt, a);
            checks++;
            if (!want.equals(got)) {
                failures++;
                System.out.println("MISMATCH \"" + fmt + "\": want [" + want + "], got [" + got + "]");
            }
        }
        String[] nulls = {run(true, "%s|%d", null), run(false, "%s|%d", null)};
        checks++;
        if (!nulls[0].equals(nulls[1])) {
            failures++;
            System.out.println("MISMATCH null arguments: want [" + nulls[0] + "], got [" + nulls[1] + "]");
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
