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

    public static native String toString(int i);

    /** The decimal text of the long. */
    public static native String toString(long l);

    /** The text formatDouble makes. */
    public static native String toString(double d);

    /** Integer part, ".", five fraction digits. */
    public static native String toString(float f);

    public static int toInt(String s) {
        char[] c = s.toCharArray();
        return (int) toLong(c, 0, c.length);
    }
}
