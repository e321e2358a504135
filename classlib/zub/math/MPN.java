/* MPN of the class library (fields and natives the VM relies on). */
package zub.math;

public class MPN {
    public static native void nativeDivide(int[] a0, int a1, int[] a2, int a3);

    public static native void nativeMul(int[] a0, int[] a1, int a2, int[] a3, int a4);

    public native void native_modPow(zub.math.MPN a0, zub.math.MPN a1);

    public native int test(zub.math.MPN a0, zub.math.MPN a1, zub.math.MPN a2, zub.math.MPN a3, int a4);
}
