/* Number and character conversions over character arrays (natives), and the
 * plain-code texts of ints, longs, floats and doubles built on them. */
package zub.sys;

public final class Convert {
    private Convert() {
    }

    public static native double toDouble(char[] chars, int start, int count);

    public static native long toLong(char[] chars, int start, int count);

    public static native int parseInt(char[] chars, int start, int count, int radix);

    public static native long parseLong(char[] chars, int start, int count, int radix);

    public static native double parseDouble(char[] chars, int start, int count);

    public static native int formatInt(int value, char[] chars, int start, int radix, int options);

    public static native int formatLong(long value, char[] chars, int start, int radix, int options);

    public static native int formatDouble(double value, char[] chars, int start, int options);

    public static native String toString(char c);

    public static native String toString(boolean b);

    public static native long toLongBitwise(double value, boolean raw);

    public static native int toIntBitwise(float value, boolean raw);

    public static native double toDoubleBitwise(long bits);

    public static native float toFloatBitwise(int bits);

    public static String toString(int i) {
        return Integer.toString(i);
    }

    public static String toString(long l) {
        return java.lang.Long.toString(l);
    }

    /** The text formatDouble makes (12 significant digits). */
    public static String toString(double d) {
        int n = formatDouble(d, null, 0, 0);
        char[] c = new char[n];
        formatDouble(d, c, 0, 0);
        return new String(c);
    }

    /** Integer part, ".", five fraction digits. */
    public static String toString(float f) {
        int i = (int) f;
        int frac = (int) java.lang.Math.abs((f - i) * 100000);
        String digits = Integer.toString(frac);
        while (digits.length() < 5) digits = "0" + digits;
        return ((f < 0 && i == 0) ? "-" : "") + i + "." + digits;
    }

    public static int toInt(String s) {
        char[] c = s.toCharArray();
        return (int) toLong(c, 0, c.length);
    }
}
