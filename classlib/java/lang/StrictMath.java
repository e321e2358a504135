/* Numeric functions with results fixed bit for bit: the elementary functions
 * are natives that follow the reference algorithms Java names for them
 * (fdlibm); square root, rounding and the rest are exact in plain code. */
package java.lang;

public final class StrictMath {
    public static final double E = Math.E;
    public static final double PI = Math.PI;

    private StrictMath() {
    }

    // The function numbers of the two natives (the order of their tables in math.cpp).
    private static final int SIN = 0, COS = 1, TAN = 2, ASIN = 3, ACOS = 4, ATAN = 5, EXP = 6, LOG = 7, LOG10 = 8,
            LOG1P = 9, EXPM1 = 10, SINH = 11, COSH = 12, TANH = 13, CBRT = 14;
    private static final int ATAN2 = 0, HYPOT = 1, POW = 2, REMAINDER = 3;

    /** The elementary function numbered `which` of a. */
    private static native double unary(int which, double a);

    /** The two-argument function numbered `which` of (a, b). */
    private static native double binary(int which, double a, double b);

    public static double sin(double a) {
        return unary(SIN, a);
    }

    public static double cos(double a) {
        return unary(COS, a);
    }

    public static double tan(double a) {
        return unary(TAN, a);
    }

    public static double asin(double a) {
        return unary(ASIN, a);
    }

    public static double acos(double a) {
        return unary(ACOS, a);
    }

    public static double atan(double a) {
        return unary(ATAN, a);
    }

    public static double exp(double a) {
        return unary(EXP, a);
    }

    public static double log(double a) {
        return unary(LOG, a);
    }

    public static double log10(double a) {
        return unary(LOG10, a);
    }

    public static double log1p(double x) {
        return unary(LOG1P, x);
    }

    public static double expm1(double x) {
        return unary(EXPM1, x);
    }

    public static double sinh(double x) {
        return unary(SINH, x);
    }

    public static double cosh(double x) {
        return unary(COSH, x);
    }

    public static double tanh(double x) {
        return unary(TANH, x);
    }

    public static double cbrt(double a) {
        return unary(CBRT, a);
    }

    public static double atan2(double y, double x) {
        return binary(ATAN2, y, x);
    }

    public static double hypot(double x, double y) {
        return binary(HYPOT, x, y);
    }

    public static double pow(double a, double b) {
        return binary(POW, a, b);
    }

    /** The remainder of f1 / f2 with the quotient rounded to the nearest integer (ties to even). */
    public static double IEEEremainder(double f1, double f2) {
        return binary(REMAINDER, f1, f2);
    }

    public static double sqrt(double a) { return Math.sqrt(a); }
    public static double ceil(double a) { return Math.ceil(a); }
    public static double floor(double a) { return Math.floor(a); }
    public static double rint(double a) { return Math.rint(a); }
    public static double toRadians(double angdeg) { return Math.toRadians(angdeg); }
    public static double toDegrees(double angrad) { return Math.toDegrees(angrad); }
    public static long round(double a) { return Math.round(a); }
    public static int round(float a) { return Math.round(a); }
    public static double abs(double a) { return Math.abs(a); }
    public static float abs(float a) { return Math.abs(a); }
    public static int abs(int a) { return Math.abs(a); }
    public static long abs(long a) { return Math.abs(a); }
    public static int max(int a, int b) { return Math.max(a, b); }
    public static long max(long a, long b) { return Math.max(a, b); }
    public static float max(float a, float b) { return Math.max(a, b); }
    public static double max(double a, double b) { return Math.max(a, b); }
    public static int min(int a, int b) { return Math.min(a, b); }
    public static long min(long a, long b) { return Math.min(a, b); }
    public static float min(float a, float b) { return Math.min(a, b); }
    public static double min(double a, double b) { return Math.min(a, b); }
    public static double signum(double d) { return Math.signum(d); }
    public static float signum(float f) { return Math.signum(f); }
    public static double copySign(double magnitude, double sign) { return Math.copySign(magnitude, sign); }
    public static float copySign(float magnitude, float sign) { return Math.copySign(magnitude, sign); }
    public static int getExponent(double d) { return Math.getExponent(d); }
    public static int getExponent(float f) { return Math.getExponent(f); }
    public static double ulp(double d) { return Math.ulp(d); }
    public static float ulp(float f) { return Math.ulp(f); }
    public static double nextUp(double d) { return Math.nextUp(d); }
    public static double nextDown(double d) { return Math.nextDown(d); }
    public static double scalb(double d, int scaleFactor) { return Math.scalb(d, scaleFactor); }
    public static int floorDiv(int x, int y) { return Math.floorDiv(x, y); }
    public static long floorDiv(long x, long y) { return Math.floorDiv(x, y); }
    public static int floorMod(int x, int y) { return Math.floorMod(x, y); }
    public static long floorMod(long x, long y) { return Math.floorMod(x, y); }
    public static int addExact(int x, int y) { return Math.addExact(x, y); }
    public static long addExact(long x, long y) { return Math.addExact(x, y); }
    public static int subtractExact(int x, int y) { return Math.subtractExact(x, y); }
    public static long subtractExact(long x, long y) { return Math.subtractExact(x, y); }
    public static int multiplyExact(int x, int y) { return Math.multiplyExact(x, y); }
    public static long multiplyExact(long x, long y) { return Math.multiplyExact(x, y); }
    public static int toIntExact(long value) { return Math.toIntExact(value); }
    public static double random() { return Math.random(); }
}
