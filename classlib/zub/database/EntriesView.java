/* Index bookkeeping of views over found entries. */
package zub.database;

public class EntriesView {
    /** Renumbers the first count indexes after an insertion at newPos (oldPos -1), a move, or the removal of oldPos (newPos -1: returns its place). */
    public static native int nativeAdjustIndexes(int[] indexes, int count, int oldPos, int newPos);

    /** Appends (first, length) pairs for the runs of consecutive values among the first count sorted indexes. */
    public static native void nativeToRanges(int[] indexes, int count, zub.util.IntArray out);
}
