// float and double: printing, rounding, NaN and infinities, casts and comparisons.
public class FloatDouble {
    public static void main(String[] args) {
        double[] ds = {0.1, 0.2, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 100.0, 1e7, 1.0E-3, 9.999e-4, 123456789.0, 1e21, 1e-10,
            Math.PI, Math.E, -0.0, Double.MAX_VALUE, Double.MIN_VALUE, Double.MIN_NORMAL, 4.35, 2.5e-5, 1234.5678};
        for (double d : ds) System.out.println(d);
        float[] fs = {0.1f, 1.0f / 3, 3.4028235e38f, 1.4e-45f, 16777216f, 0.3f + 0.6f, 1e10f, 123.456f};
        for (float f : fs) System.out.println(f);
        double nan = 0.0 / 0.0, inf = 1.0 / 0.0;
        System.out.println(nan + " " + inf + " " + -inf + " " + (nan == nan) + " " + (nan != nan) + " " + (nan < 1) + " " + (inf > 1e308));
        System.out.println(Double.isNaN(nan) + " " + Double.isInfinite(-inf) + " " + Double.compare(nan, inf) + " " + Double.compare(-0.0, 0.0));
        System.out.println((int) nan + " " + (int) inf + " " + (int) -inf + " " + (long) 1e30 + " " + (int) 3.99 + " " + (int) -3.99);
        System.out.println((float) 1e40 + " " + (float) 1e-50 + " " + (double) 0.1f + " " + (char) 65.7 + " " + (byte) 300.5);
        System.out.println(7.0 % 2.5 + " " + -7.0 % 2.5 + " " + 1.0 / -0.0 + " " + 0.0 * -1);
        System.out.println(Math.round(2.5) + " " + Math.round(-2.5) + " " + Math.round(0.49999999999999994) + " " + Math.round(2.4f));
        System.out.println(Math.floor(-1.5) + " " + Math.ceil(-1.5) + " " + Math.sqrt(2) + " " + Math.rint(2.5) + " " + Math.abs(-0.0));
        System.out.println(Math.pow(2, 10) + " " + Math.max(-0.0, 0.0) + " " + Math.min(nan, 1) + " " + Math.signum(-3.0) + " " + Math.hypot(3, 4));
        System.out.println(Double.parseDouble("1e3") + " " + Double.parseDouble("-.5") + " " + Double.parseDouble("  12.25  ")
                + " " + Float.parseFloat("1.1") + " " + Double.valueOf("0x10p0".length()) + " " + Double.parseDouble("1.7976931348623157E308"));
        System.out.println(Double.parseDouble("2.2250738585072014E-308") + " " + Double.parseDouble("4.9e-324") + " " + Double.parseDouble("1e-400")
                + " " + Double.parseDouble("Infinity") + " " + Double.parseDouble("-NaN".substring(1)) + " " + Double.parseDouble("3.0f"));
        try {
            Double.parseDouble("1.2.3");
        } catch (NumberFormatException e) {
            System.out.println("rejected " + e.getClass().getName());
        }
        System.out.println(Double.doubleToLongBits(1.0) + " " + Float.floatToIntBits(-2.0f) + " " + Double.longBitsToDouble(0x4059000000000000L)
                + " " + Float.intBitsToFloat(0x3f800000));
        double sum = 0;
        for (int i = 1; i <= 100; i++) sum += 1.0 / i;
        System.out.println(sum);
        float fsum = 0;
        for (int i = 1; i <= 100; i++) fsum += 1.0f / i;
        System.out.println(fsum);
        System.out.println(String.format("%.2f %.3f %.0f %10.4f %-8.1f| %e %,.2f", 3.14159, -2.0005, 2.5, Math.PI, 1.25, 12345.678, 1234567.891));
        System.out.println(Double.toString(1e16) + " " + Double.toString(1.0e-5) + " " + (0.1f + 0.2f) + " " + 5e-324);
    }
}

// expect: 0.1
// expect: 0.2
// expect: 0.30000000000000004
// expect: 0.3333333333333333
// expect: 0.6666666666666666
// expect: 100.0
// expect: 1.0E7
// expect: 0.001
// expect: 9.999E-4
// expect: 1.23456789E8
// expect: 1.0E21
// expect: 1.0E-10
// expect: 3.141592653589793
// expect: 2.718281828459045
// expect: -0.0
// expect: 1.7976931348623157E308
// expect: 4.9E-324
// expect: 2.2250738585072014E-308
// expect: 4.35
// expect: 2.5E-5
// expect: 1234.5678
// expect: 0.1
// expect: 0.33333334
// expect: 3.4028235E38
// expect: 1.4E-45
// expect: 1.6777216E7
// expect: 0.90000004
// expect: 1.0E10
// expect: 123.456
// expect: NaN Infinity -Infinity false true false true
// expect: true true 1 -1
// expect: 0 2147483647 -2147483648 9223372036854775807 3 -3
// expect: Infinity 0.0 0.10000000149011612 A 44
// expect: 2.0 -2.0 -Infinity -0.0
// expect: 3 -2 0 2
// expect: -2.0 -1.0 1.4142135623730951 2.0 0.0
// expect: 1024.0 0.0 NaN -1.0 5.0
// expect: 1000.0 -0.5 12.25 1.1 6.0 1.7976931348623157E308
// expect: 2.2250738585072014E-308 4.9E-324 0.0 Infinity NaN 3.0
// expect: rejected java.lang.NumberFormatException
// expect: 4607182418800017408 -1073741824 100.0 1.0
// expect: 5.187377517639621
// expect: 5.187378
// expect: 3.14 -2.001 3     3.1416 1.3     | 1.234568e+04 1,234,567.89
// expect: 1.0E16 1.0E-5 0.3 4.9E-324
