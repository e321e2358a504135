/* IntArray of the class library (fields and natives the VM relies on). */
package zub.util;

public class IntArray {
    public int[] data;
    public int length;
    public int growSize;

    public native int nativeIndexOf(int a0);
}
