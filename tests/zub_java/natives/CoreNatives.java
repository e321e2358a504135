// Formatted numbers through the core natives of zub's own classes: Double and
// Long field formats, Convert parsing and formatting, the numbered math
// operations, array copies and the utility natives. Runs on zub only (the
// classes are zub's), with the expected output inline.
import zub.sys.Convert;
import zub.util.Utils;

public class CoreNatives {
    static String d(double v, int width, int decimals, int options) {
        return new zub.sys.Double(v).toString(width, decimals, options);
    }

    public static void main(String[] args) {
        System.out.println(d(1.2345, 0, 2, 0) + " " + d(1.2345, 0, 2, zub.sys.Double.TRUNCATE));
        // expect: 1.24 1.23
        System.out.println("[" + d(-3.0, 6, 1, 0) + "] [" + d(-3.0, 6, 1, zub.sys.Double.ZERO_FILL) + "]");
        // expect: [  -3.0] [-003.0]
        System.out.println(d(2.0E20, 0, 2, 0) + " " + d(0.002, 0, 2, 0) + " " + d(12345.0, 3, 0, 0));
        // expect: 2.00e+20 2.00e-3 ###
        System.out.println(d(2.5, 0, -3, 0) + " " + d(0.0, 0, 0, zub.sys.Double.AT_LEAST_ONE_DECIMAL));
        // expect: 2.5 0.0
        System.out.println(d(0.0 / 0.0, 2, 0, 0) + " " + d(1.0 / 0.0, 0, 0, 0));
        // expect: ## +Inf
        zub.sys.Long l = new zub.sys.Long(255);
        System.out.println(l.toString(4, zub.sys.Long.HEX | zub.sys.Long.ZERO_FILL));
        // expect: 00FF
        l.value = -42;
        System.out.println("[" + l.toString(5, 0) + "]");
        // expect: [  -42]
        l.fromString("-9223372036854775808");
        System.out.println(l.value == Long.MIN_VALUE);
        // expect: true

        char[] digits = "-2147483648".toCharArray();
        System.out.println(Convert.parseInt(digits, 0, digits.length, 10));
        // expect: -2147483648
        try {
            char[] big = "21000000000000000000".toCharArray();
            Convert.parseLong(big, 0, big.length, 10);
        } catch (NumberFormatException e) {
            System.out.println("overflow: " + e.getMessage());
            // expect: overflow: 21000000000000000000
        }
        char[] hex = "FF".toCharArray();
        System.out.println(Convert.parseInt(hex, 0, 2, 16));
        // expect: 255
        char[] lenient = "  1,234.5e2".toCharArray();
        System.out.println(Convert.toDouble(lenient, 0, lenient.length) == 123450.0);
        // expect: true
        char[] out = new char[24];
        int n = Convert.formatLong(Long.MIN_VALUE, out, 0, 10, 0);
        System.out.println(new String(out, 0, n));
        // expect: -9223372036854775808
        n = Convert.formatInt(-1, out, 0, 16, 1);
        System.out.println(new String(out, 0, n));
        // expect: ffffffff
        System.out.println(Convert.toString(1.0 / 3) + " " + Convert.toString(1e20) + " " + Convert.toString(-0.25f));
        // expect: 0.333333333333 1.0e+20 -0.25000

        System.out.println(zub.sys.Math.calculate(zub.sys.Math.ROUND, 2.5, 0) + " " + zub.sys.Math.calculate(zub.sys.Math.ROUND, -2.5, 0));
        // expect: 3.0 -2.0
        System.out.println(zub.sys.Math.calculate(zub.sys.Math.TORADIANS, 270, 0) == -java.lang.Math.PI / 2);
        // expect: true
        System.out.println(java.lang.Math.sin(java.lang.Math.PI) + " " + java.lang.Math.sqrt(2.25));
        // expect: 0.0 1.5

        int[] a = {0, 1, 2, 3, 4, 5, 6, 7};
        System.arraycopy(a, 0, a, 2, 5);
        StringBuilder sb = new StringBuilder();
        for (int x : a) sb.append(x);
        System.out.println(sb);
        // expect: 01012347
        int[] s = {3, 1, 2};
        Utils.sort(s, 3, null, true);
        System.out.println(s[0] + "" + s[1] + s[2]);
        // expect: 321
        byte[] crlf = {'a', 'b', '\r', '\n', 'c'};
        System.out.println(Utils.findCRLF(crlf, 0, 5) + " " + Utils.makeHashCode(new byte[] {1, 2}, 0, 2));
        // expect: 3 194
    }
}
