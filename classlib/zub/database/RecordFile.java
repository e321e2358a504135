/* RecordFile of the class library (fields and natives the VM relies on). */
package zub.database;

public class RecordFile {
    public native int nativeGetAllRecords(int a0, int[] a1, int a2);
}
