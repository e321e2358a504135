/* RecordFoundEntries of the class library (fields and natives the VM relies on). */
package zub.database;

public class RecordFoundEntries {
    public native boolean nativeRead(zub.util.ByteArray a0, zub.util.IntArray a1);

    public native boolean nativeWrite(zub.util.IntArray a0, zub.util.ByteArray a1);
}
