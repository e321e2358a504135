/* Fixed-point and scientific texts of doubles for formatted output,
 * rounded half up on the shortest decimal digits of the value. */
package zub.sys;

public final class FloatText {
    private FloatText() {
    }

    /** |d| with exactly `decimals` fraction digits. */
    public static String fixed(double d, int decimals) {
        return java.lang.FloatingDecimal.toFixed(java.lang.Double.doubleToRawLongBits(d), decimals);
    }

    /** |d| as d.ddde+xx with `decimals` fraction digits, rounded half up on the shortest digits. */
    public static String scientific(double d, int decimals) {
        return java.lang.FloatingDecimal.toScientific(java.lang.Double.doubleToRawLongBits(d), decimals);
    }

    /** The decimal exponent of |d| once rounded to `significant` digits (0 for zero). */
    public static int exponent(double d, int significant) {
        return java.lang.FloatingDecimal.scientificExponent(java.lang.Double.doubleToRawLongBits(d), significant);
    }
}
