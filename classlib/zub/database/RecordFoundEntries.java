/* A list of found record entries that can be stored in and loaded from a
 * ByteArray in the compact integer encoding: the count, the entries, then
 * any number of (from, to, value) edit triples that loading applies. */
package zub.database;

import zub.util.ByteArray;
import zub.util.IntArray;

public class RecordFoundEntries {
    public IntArray entries = new IntArray();

    /** Appends the list to out. */
    public boolean write(ByteArray out) {
        return nativeWrite(entries, out);
    }

    /** Replaces the list with the one stored in in; false when the bytes are cut short or malformed. */
    public boolean read(ByteArray in) {
        return nativeRead(in, entries);
    }

    public native boolean nativeRead(ByteArray in, IntArray entries);

    public native boolean nativeWrite(IntArray entries, ByteArray out);
}
