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

    /** d.ddde+xx with `decimals` fraction digits. */
    public static String scientific(double d, int decimals) {
        if (d == 0) {
            StringBuilder sb = new StringBuilder("0");
            if (decimals > 0) sb.append('.');
            for (int i = 0; i < decimals; i++) sb.append('0');
            return sb.append("e+00").toString();
        }
        int exp = (int) java.lang.Math.floor(java.lang.Math.log10(d));
        double scaled = d / java.lang.Math.pow(10, exp);
        if (scaled >= 10) {
            scaled /= 10;
            exp++;
        } else if (scaled < 1) {
            scaled *= 10;
            exp--;
        }
        String m = fixed(scaled, decimals);
        if (m.startsWith("10")) {
            m = fixed(scaled / 10, decimals);
            exp++;
        }
        int a = java.lang.Math.abs(exp);
        return m + "e" + (exp < 0 ? "-" : "+") + (a < 10 ? "0" : "") + a;
    }
}
