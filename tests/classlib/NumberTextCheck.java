// Runs the class library's decimal conversions (FloatingDecimal, FloatingParser, copied into
// this package by classlib_numbers.sh) against the JDK's on chosen and random values:
// Double/Float.toString, Double/Float.parseDouble and the %.Nf rounding.
package zubcheck;

import java.math.BigDecimal;
import java.util.Random;

public class NumberTextCheck {
    static int failures = 0;
    static int checks = 0;

    static void check(String what, String want, String got) {
        checks++;
        if (!want.equals(got)) {
            if (failures++ < 20) System.out.println("MISMATCH " + what + ": want " + want + ", got " + got);
        }
    }

    static boolean better(String got, String want, BigDecimal exact) {
        if (got.length() < want.length()) return true;
        if (got.length() > want.length()) return false;
        return new BigDecimal(got).subtract(exact).abs().compareTo(new BigDecimal(want).subtract(exact).abs()) <= 0;
    }

    static void checkDouble(double d) {
        long bits = Double.doubleToRawLongBits(d);
        String want = Double.toString(d);
        String got = FloatingDecimal.toJavaString(bits);
        // The JDK before 19 prints a few values with more digits than needed, or with a last
        // digit further from the value than another that reads back the same; the library's
        // text must read back as the value and be no longer and no further from it.
        if (!want.equals(got) && Double.parseDouble(got) == d && better(got, want, new BigDecimal(d))) {
            checks++;
        } else {
            check("toString(" + want + ")", want, got);
        }
        if (!Double.isNaN(d)) {
            check("parse(" + want + ")", Long.toString(bits), Long.toString(FloatingParser.parse(want, false)));
        }
        if (!Double.isNaN(d) && !Double.isInfinite(d) && Math.abs(d) < 1e15) {
            for (int p = 0; p <= 4; p += 2) {
                check("%." + p + "f of " + want, String.format("%." + p + "f", d), FloatingDecimal.toFixed(bits, p));
            }
        }
    }

    static void checkFloat(float f) {
        int bits = Float.floatToRawIntBits(f);
        String want = Float.toString(f);
        String got = FloatingDecimal.toJavaString(bits);
        if (!want.equals(got) && Float.parseFloat(got) == f && better(got, want, new BigDecimal(f))) {
            checks++;
        } else {
            check("toString(" + want + "f)", want, got);
        }
        if (!Float.isNaN(f)) {
            check("parseFloat(" + want + ")", Integer.toString(bits), Integer.toString((int) FloatingParser.parse(want, true)));
        }
    }

    public static void main(String[] args) {
        double[] fixed = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.5, 100.0, 1e7, 9999999.0, 1e-3, 9.99e-4, 1e21, 1e22, 1e-7,
            Double.MAX_VALUE, Double.MIN_VALUE, Double.MIN_NORMAL, Math.PI, Math.E, 1.0 / 3, 2.0 / 3, 123456789.125,
            4.35, 0.3, 2.5e-5, 1e100, 1e-100, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308,
            Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.NaN, 0.125, 0.375, 2.675, 1.005, 1234.5};
        for (double d : fixed) checkDouble(d);
        float[] ffixed = {0.0f, 1.0f, 0.1f, 1.0f / 3, 3.4028235e38f, 1.4e-45f, 1.17549435e-38f, 16777216f, 0.3f, 123.456f, 1e10f};
        for (float f : ffixed) checkFloat(f);
        Random r = new Random(20261215L);
        for (int i = 0; i < 20000; i++) {
            checkDouble(Double.longBitsToDouble(r.nextLong()));
            checkDouble(r.nextDouble() * Math.pow(10, r.nextInt(40) - 20));
            checkFloat(Float.intBitsToFloat(r.nextInt()));
            checkFloat(r.nextFloat() * 1000);
        }
        String[] texts = {"1", "-1", "+1.5", ".5", "5.", "1e10", "1E-10", "  7.25  ", "1.0d", "2f", "0.1000000000000000055511151231257827",
            "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.9999999999999999999",
            "2.4703282292062327e-324", "2.4703282292062328e-324", "4.9406564584124654e-324", "1e400", "-1e-400", "Infinity", "-Infinity"};
        for (String t : texts) {
            check("parse \"" + t + "\"", Long.toString(Double.doubleToRawLongBits(Double.parseDouble(t))), Long.toString(FloatingParser.parse(t, false)));
        }
        String[] bad = {"", "-", "e5", "1e", "1.2.3", "0x10", "abc", "1,5"};
        for (String t : bad) {
            checks++;
            try {
                FloatingParser.parse(t, false);
                if (failures++ < 20) System.out.println("MISMATCH accepted \"" + t + "\"");
            } catch (NumberFormatException e) {
                // refused, as the JDK refuses it
            }
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
