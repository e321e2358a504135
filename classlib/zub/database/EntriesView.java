/* EntriesView of the class library (fields and natives the VM relies on). */
package zub.database;

public class EntriesView {
    public static native int nativeAdjustIndexes(int[] a0, int a1, int a2, int a3);

    public static native void nativeToRanges(int[] a0, int a1, zub.util.IntArray a2);
}
