/* Numbered arithmetic operations for expressions built at run time, the
 * platform's random numbers and constants. */
package zub.sys;

public final class Math {
    public static final int PI = 1, E = 2;
    public static final int SIN = 1, COS = 2, TAN = 3, ASIN = 4, ACOS = 5, ATAN = 6, ATAN2 = 7, TORADIANS = 8,
            TODEGREES = 9, LOG2 = 10, LOG = 11, EXP = 12, POWER = 13, SQRT = 14, CEIL = 15, FLOOR = 16,
            MULTIPLY = 17, DIVIDE = 18, ADD = 19, SUBTRACT = 20, NEGATE = 21, ABSOLUTE = 22, REMAINDER = 23,
            GREATER = 24, GREATEROREQUAL = 25, LESSER = 26, LESSEROREQUAL = 27, EQUALS = 28, BOOLEAN_OR = 29,
            BOOLEAN_AND = 30, BOOLEAN_NOT = 31, BOOLEAN_EXOR = 32, GREATER_OF = 33, LESSER_OF = 34, SET = 35,
            RINT = 36, ROUND = 37;

    private Math() {
    }

    public static native double calculate(int operation, double a, double b);

    public static native double constant(int which);

    public static native int rand();

    public static native void srand(int seed);
}
