// String.format: zeros and signs of doubles, %g and %a, integers of every
// width, argument indexes, and the exceptions of specifiers that do not fit.
public class FormatConversions {
    static void show(String format, Object... args) {
        try {
            System.out.println("[" + String.format(format, args) + "]");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getClass().getName() + ": " + e.getMessage());
        }
    }

    public static void main(String[] args) {
        show("%.2f %f %e %.0e", 0.0, -0.0, 0.0, -0.0);
        // expect: [0.00 -0.000000 0.000000e+00 -0e+00]
        show("%g %g %g %.3g %G", 0.0, 123456.0, 1234567.0, 0.00001234, 1e-10);
        // expect: [0.00000 123456 1.23457e+06 1.23e-05 1.00000E-10]
        show("%a %A %.2a %a", 1.0, -255.5, 1.0 / 3, Double.MIN_VALUE);
        // expect: [0x1.0p0 -0X1.FFP7 0x1.55p-2 0x0.0000000000001p-1022]
        show("%(,.2f|%+e|% .1f|%010.3f|%-9.1f|", -12345.678, 1.5, 2.25, -3.14159, 7.0);
        // expect: [(12,345.68)|+1.500000e+00| 2.3|-00003.142|7.0      |]
        show("%o %x %X %#x %#o %08X", -1, (byte) -1, -255L, 255, 8, (short) 4660);
        // expect: [37777777777 ff FFFFFFFFFFFFFF01 0xff 010 00001234]
        show("%,d %(d %+d % d %05d %-5d|", 1234567, -42, 42, 42, -42, 42);
        // expect: [1,234,567 (42) +42  42 -0042 42   |]
        show("%x %d", new java.math.BigInteger("-255"), new java.math.BigInteger("12345678901234567890"));
        // expect: [-ff 12345678901234567890]
        show("%2$s %1$s %<s %s %s", "a", "b");
        // expect: [b a a a b]
        show("%S %10.3s| %-6b| %c %h %%", "up", "truncated", true, 0x1F600, "hi");
        // expect: [UP        tru| true  | 😀 d01 %]
        show("%5.2d", 3);
        // expect: java.util.IllegalFormatPrecisionException: 2
        show("%.1c", 'x');
        // expect: java.util.IllegalFormatPrecisionException: 1
        show("%-d", 3);
        // expect: java.util.MissingFormatWidthException: %-d
        show("%#d", 3);
        // expect: java.util.FormatFlagsConversionMismatchException: Conversion = d, Flags = #
        show("%+ d", 3);
        // expect: java.util.IllegalFormatFlagsException: Flags = '+ '
        show("%--5d", 3);
        // expect: java.util.DuplicateFormatFlagsException: Flags = '-'
        show("%d", "text");
        // expect: java.util.IllegalFormatConversionException: d != java.lang.String
        show("%c", 0x110000);
        // expect: java.util.IllegalFormatCodePointException: Code point = 0x110000
        show("%5n");
        // expect: java.util.IllegalFormatWidthException: 5
        show("%q", 1);
        // expect: java.util.UnknownFormatConversionException: Conversion = 'q'
        show("%s %s", "one");
        // expect: java.util.MissingFormatArgumentException: Format specifier '%s'
        show("ok %d %5.2d", "x", 3);
        // expect: java.util.IllegalFormatPrecisionException: 2
    }
}
