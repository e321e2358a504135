/* An arbitrary-precision integer: ival alone when words is null, otherwise
 * words[0 .. ival) in two's complement, least significant first. */
package zub.math;

public class BigInteger {
    public int ival;
    public int[] words;

    public BigInteger() {
    }

    public BigInteger(int value) {
        ival = value;
    }

    /** 1 when this is one of the small primes of the table, -1 when one of them divides it, else 0. */
    public native int nativeCheckPrimes(BigInteger[] smallValues);

    /** The Miller-Rabin test of this, where this - 1 = m * 2^s with m odd. */
    public native boolean nativeIsProbablePrime(BigInteger nMinusOne, BigInteger m, int s, int bitLength,
            BigInteger[] smallValues, int certainty);
}
