// Runs the class library's Integer, Long and Character (copied into this package by
// classlib_wrappers.sh) against the JDK's: parsing with its error messages, texts in every radix,
// bit operations, Latin-1 classification and case mapping, and Random's sequences.
package zubcheck;

public class WrapperCheck {
    static int failures = 0;
    static int checks = 0;

    static void check(String what, Object want, Object got) {
        checks++;
        if (!String.valueOf(want).equals(String.valueOf(got)) && failures++ < 20) {
            System.out.println("MISMATCH " + what + ": want " + want + ", got " + got);
        }
    }

    static String jdkParseInt(String s, int radix) {
        try {
            return String.valueOf(java.lang.Integer.parseInt(s, radix));
        } catch (NumberFormatException e) {
            return "NFE " + e.getMessage();
        }
    }

    static String ownParseInt(String s, int radix) {
        try {
            return String.valueOf(Integer.parseInt(s, radix));
        } catch (NumberFormatException e) {
            return "NFE " + e.getMessage();
        }
    }

    static String jdkParseLong(String s, int radix) {
        try {
            return String.valueOf(java.lang.Long.parseLong(s, radix));
        } catch (NumberFormatException e) {
            return "NFE " + e.getMessage();
        }
    }

    static String ownParseLong(String s, int radix) {
        try {
            return String.valueOf(Long.parseLong(s, radix));
        } catch (NumberFormatException e) {
            return "NFE " + e.getMessage();
        }
    }

    public static void main(String[] args) {
        String[] texts = {"0", "-0", "+5", "123", "-2147483648", "2147483647", "2147483648", "-2147483649", "", "-", "+", "12a",
            "ff", "FF", "-ff", "7fffffff", "80000000", "zz", "9223372036854775807", "-9223372036854775808",
            "9223372036854775808", "0x10", " 1", "1_000", "00012"};
        int[] radixes = {2, 8, 10, 16, 36};
        for (String t : texts) {
            for (int r : radixes) {
                check("parseInt(\"" + t + "\"," + r + ")", jdkParseInt(t, r), ownParseInt(t, r));
                check("parseLong(\"" + t + "\"," + r + ")", jdkParseLong(t, r), ownParseLong(t, r));
            }
        }
        check("parseInt(null)", jdkParseInt(null, 10), ownParseInt(null, 10));
        java.util.Random rnd = new java.util.Random(7);
        Random own = new Random(7);
        java.util.Random jdkBound = new java.util.Random(7);
        for (int i = 0; i < 5000; i++) {
            int v = rnd.nextInt();
            long l = rnd.nextLong();
            int radix = 2 + (i % 35);
            check("toString(" + v + "," + radix + ")", java.lang.Integer.toString(v, radix), Integer.toString(v, radix));
            check("toString(" + l + "," + radix + ")", java.lang.Long.toString(l, radix), Long.toString(l, radix));
            check("toHexString(" + v + ")", java.lang.Integer.toHexString(v), Integer.toHexString(v));
            check("toBinaryString(" + v + ")", java.lang.Integer.toBinaryString(v), Integer.toBinaryString(v));
            check("toOctalString(" + l + ")", java.lang.Long.toOctalString(l), Long.toOctalString(l));
            check("toUnsignedString(" + l + ")", java.lang.Long.toUnsignedString(l), Long.toUnsignedString(l));
            check("parse back " + v, java.lang.Integer.toString(v), Integer.parseInt(java.lang.Integer.toString(v, radix), radix));
            check("bitCount " + v, java.lang.Integer.bitCount(v), Integer.bitCount(v));
            check("nlz " + v, java.lang.Integer.numberOfLeadingZeros(v), Integer.numberOfLeadingZeros(v));
            check("ntz " + v, java.lang.Integer.numberOfTrailingZeros(v), Integer.numberOfTrailingZeros(v));
            check("reverse " + v, java.lang.Integer.reverse(v), Integer.reverse(v));
            check("highestOneBit " + v, java.lang.Integer.highestOneBit(v), Integer.highestOneBit(v));
            check("nlz " + l, java.lang.Long.numberOfLeadingZeros(l), Long.numberOfLeadingZeros(l));
            check("reverseBytes " + l, java.lang.Long.reverseBytes(l), Long.reverseBytes(l));
            check("divideUnsigned " + l, java.lang.Long.divideUnsigned(l, radix), Long.divideUnsigned(l, radix));
            check("remainderUnsigned " + l, java.lang.Long.remainderUnsigned(l, v | 1), Long.remainderUnsigned(l, v | 1));
            check("compareUnsigned " + v, java.lang.Integer.compareUnsigned(v, (int) l), Integer.compareUnsigned(v, (int) l));
            int bound = 1 + (i * 7919) % 1000;
            check("Random.nextInt(" + bound + ")", jdkBound.nextInt(bound), own.nextInt(bound));
        }
        Random a = new Random(42);
        java.util.Random b = new java.util.Random(42);
        for (int i = 0; i < 2000; i++) {
            check("Random.nextInt", b.nextInt(), a.nextInt());
            check("Random.nextLong", b.nextLong(), a.nextLong());
            check("Random.nextDouble", b.nextDouble(), a.nextDouble());
            check("Random.nextFloat", b.nextFloat(), a.nextFloat());
            check("Random.nextBoolean", b.nextBoolean(), a.nextBoolean());
            check("Random.nextInt(1<<20)", b.nextInt(1 << 20), a.nextInt(1 << 20));
            check("Random.nextGaussian", b.nextGaussian(), a.nextGaussian());
        }
        byte[] bb = new byte[13], ab = new byte[13];
        b.nextBytes(bb);
        a.nextBytes(ab);
        check("Random.nextBytes", java.util.Arrays.toString(bb), java.util.Arrays.toString(ab));
        for (char c = 0; c < 0x100; c++) {
            String w = "" + java.lang.Character.isLetter(c) + java.lang.Character.isDigit(c) + java.lang.Character.isLetterOrDigit(c)
                    + java.lang.Character.isUpperCase(c) + java.lang.Character.isLowerCase(c) + java.lang.Character.isWhitespace(c)
                    + java.lang.Character.isSpaceChar(c) + (int) java.lang.Character.toUpperCase(c) + "," + (int) java.lang.Character.toLowerCase(c)
                    + java.lang.Character.digit(c, 36) + java.lang.Character.isISOControl(c);
            String g = "" + Character.isLetter(c) + Character.isDigit(c) + Character.isLetterOrDigit(c)
                    + Character.isUpperCase(c) + Character.isLowerCase(c) + Character.isWhitespace(c)
                    + Character.isSpaceChar(c) + (int) Character.toUpperCase(c) + "," + (int) Character.toLowerCase(c)
                    + Character.digit(c, 36) + Character.isISOControl(c);
            check("char " + (int) c, w, g);
        }
        for (int d = -1; d < 40; d++) {
            for (int r = 1; r < 38; r++) check("forDigit " + d + "," + r, (int) java.lang.Character.forDigit(d, r), (int) Character.forDigit(d, r));
        }
        double[] specials = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994, 1e300, -1e300,
            Double.MIN_VALUE, Double.MAX_VALUE, Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 4503599627370497.0,
            9007199254740993.0, -4503599627370496.5, 1e-320};
        java.util.Random mr = new java.util.Random(99);
        for (int i = 0; i < 4000 + specials.length; i++) {
            double x = i < specials.length ? specials[i] : java.lang.Double.longBitsToDouble(mr.nextLong()) / (i % 2 == 0 ? 1 : 1e300);
            double y = i < specials.length ? specials[(i + 3) % specials.length] : mr.nextDouble() * 10 - 5;
            float xf = (float) x;
            check("round(" + x + ")", java.lang.Math.round(x), Math.round(x));
            check("round(" + xf + "f)", java.lang.Math.round(xf), Math.round(xf));
            check("rint(" + x + ")", java.lang.Math.rint(x), Math.rint(x));
            check("abs(" + x + ")", java.lang.Math.abs(x), Math.abs(x));
            check("abs(" + xf + "f)", java.lang.Math.abs(xf), Math.abs(xf));
            check("max(" + x + "," + y + ")", java.lang.Math.max(x, y), Math.max(x, y));
            check("min(" + x + "," + y + ")", java.lang.Math.min(x, y), Math.min(x, y));
            check("max(" + xf + "f," + y + ")", java.lang.Math.max(xf, (float) y), Math.max(xf, (float) y));
            check("signum(" + x + ")", java.lang.Math.signum(x), Math.signum(x));
            check("copySign(" + x + "," + y + ")", java.lang.Math.copySign(x, y), Math.copySign(x, y));
            check("ulp(" + x + ")", java.lang.Math.ulp(x), Math.ulp(x));
            check("ulp(" + xf + "f)", java.lang.Math.ulp(xf), Math.ulp(xf));
            check("nextUp(" + x + ")", java.lang.Math.nextUp(x), Math.nextUp(x));
            check("nextDown(" + x + ")", java.lang.Math.nextDown(x), Math.nextDown(x));
            check("getExponent(" + x + ")", java.lang.Math.getExponent(x), Math.getExponent(x));
            check("scalb(" + x + ")", java.lang.Math.scalb(x, (i % 200) - 100), Math.scalb(x, (i % 200) - 100));
            int p = mr.nextInt(), q = mr.nextInt(2001) - 1000;
            if (q != 0) {
                check("floorDiv(" + p + "," + q + ")", java.lang.Math.floorDiv(p, q), Math.floorDiv(p, q));
                check("floorMod(" + p + "," + q + ")", java.lang.Math.floorMod(p, q), Math.floorMod(p, q));
                check("floorMod(" + (long) p * q + "," + q + ")", java.lang.Math.floorMod((long) p * q + 7, (long) q), Math.floorMod((long) p * q + 7, (long) q));
            }
            String ew, eg;
            try {
                ew = String.valueOf(java.lang.Math.multiplyExact((long) p, (long) p * q));
            } catch (ArithmeticException e) {
                ew = "overflow";
            }
            try {
                eg = String.valueOf(Math.multiplyExact((long) p, (long) p * q));
            } catch (ArithmeticException e) {
                eg = "overflow";
            }
            check("multiplyExact(" + p + "," + ((long) p * q) + ")", ew, eg);
            try {
                ew = String.valueOf(java.lang.Math.addExact(p, q * 3000000));
            } catch (ArithmeticException e) {
                ew = "overflow";
            }
            try {
                eg = String.valueOf(Math.addExact(p, q * 3000000));
            } catch (ArithmeticException e) {
                eg = "overflow";
            }
            check("addExact", ew, eg);
        }
        String[] shorts = {"0", "-32768", "32767", "32768", "-1", "7fff", "abc", "", "0x10", "#ff", "010"};
        for (String t : shorts) {
            String w, g;
            try {
                w = String.valueOf(java.lang.Short.parseShort(t));
            } catch (NumberFormatException e) {
                w = "NFE " + e.getMessage();
            }
            try {
                g = String.valueOf(Short.parseShort(t));
            } catch (NumberFormatException e) {
                g = "NFE " + e.getMessage();
            }
            check("parseShort(" + t + ")", w, g);
            try {
                w = String.valueOf(java.lang.Byte.decode(t));
            } catch (NumberFormatException e) {
                w = "NFE " + e.getMessage();
            }
            try {
                g = String.valueOf(Byte.decode(t));
            } catch (NumberFormatException e) {
                g = "NFE " + e.getMessage();
            }
            check("Byte.decode(" + t + ")", w, g);
            try {
                w = String.valueOf(java.lang.Integer.decode(t));
            } catch (NumberFormatException e) {
                w = "NFE " + e.getMessage();
            }
            try {
                g = String.valueOf(Integer.decode(t));
            } catch (NumberFormatException e) {
                g = "NFE " + e.getMessage();
            }
            check("Integer.decode(" + t + ")", w, g);
            check("Boolean.parseBoolean(" + t + ")", java.lang.Boolean.parseBoolean(t), Boolean.parseBoolean(t));
        }
        check("Boolean TRUE", java.lang.Boolean.parseBoolean("TrUe"), Boolean.parseBoolean("TrUe"));
        check("Short.hashCode", java.lang.Short.valueOf((short) -5).hashCode(), Short.valueOf((short) -5).hashCode());
        check("Boolean.hashCode", java.lang.Boolean.TRUE.hashCode(), Boolean.TRUE.hashCode());
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
