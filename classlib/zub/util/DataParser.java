/* DataParser of the class library (fields and natives the VM relies on). */
package zub.util;

public class DataParser {
    public static native void nativeParse(Object[] a0, int[] a1, char[] a2, int a3, int a4);
}
