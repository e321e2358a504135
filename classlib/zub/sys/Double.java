/* A mutable double that natives fill, classify and format. */
package zub.sys;

public class Double {
    public double value;
    public int decimalPlaces;

    public static final int ZERO_FILL = 1;
    public static final int TRUNCATE = 2;
    public static final int FREE_DECIMAL = 8;
    public static final int EXP_NOTATION = 16;
    public static final int NO_EXP_NOTATION = 32;
    public static final int AT_LEAST_ONE_DECIMAL = 64;

    public static final int NEGATIVE = 1;
    public static final int POSITIVE = 2;
    public static final int ZERO = 3;
    public static final int POSITIVE_INFINITY = 4;
    public static final int NEGATIVE_INFINITY = 5;
    public static final int INFINITY = 6;
    public static final int NAN = 7;
    public static final int VALID = 8;

    public Double() {
    }

    public Double(double value) {
        this.value = value;
    }

    public native String toString(int width, int decimals, int options);

    public native void fromString(String s);

    public native boolean is(int what);

    public native Double setSpecial(int what);

    /** Runs each function over each row of parameters, storing the results row by row. */
    public static native void matrixFunction(double[] parameters, int start, int rows, int parameterCount,
            MathFunction[] functions, double[] results, int resultStart);

    public Double set(double v) {
        value = v;
        return this;
    }

    public String toString() {
        return java.lang.Double.toString(value);
    }
}
