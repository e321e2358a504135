/* BigInteger of the class library (fields and natives the VM relies on). */
package zub.math;

public class BigInteger {
    public native int nativeCheckPrimes(zub.math.BigInteger[] a0);

    public native boolean nativeIsProbablePrime(zub.math.BigInteger a0, zub.math.BigInteger a1, int a2, int a3, zub.math.BigInteger[] a4, int a5);
}
