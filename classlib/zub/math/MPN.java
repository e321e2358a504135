/* A multi-precision signed integer in two's complement: words[0 .. length),
 * least significant first. The arithmetic natives work on it in place. */
package zub.math;

public class MPN {
    public int[] words;
    public int length;

    public MPN() {
        words = new int[1];
        length = 1;
    }

    public MPN(int[] words, int length) {
        this.words = words;
        this.length = length;
    }

    /** Unsigned product of x[0..xlen) and y[0..ylen) into dest[0 .. xlen + ylen). */
    public static native void nativeMul(int[] dest, int[] x, int xlen, int[] y, int ylen);

    /** Unsigned division in place: zds[ny .. nx] receives the quotient, zds[0 .. ny) the remainder. */
    public static native void nativeDivide(int[] zds, int nx, int[] y, int ny);

    /** this becomes this to the power exponent, modulo modulus. */
    public native void native_modPow(MPN exponent, MPN modulus);

    /** Operation 0: c = a * b; 1: c = a / b and d = a mod b; 2: d = a^b mod c. Returns 0. */
    public static native int test(MPN a, MPN b, MPN c, MPN d, int operation);
}
