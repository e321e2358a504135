/* Sort criteria of record lookups: option flags and up to four field ids
 * with their types (a field id of 0 ends the list). The natives read the
 * words in this order. */
package zub.database;

import zub.util.IntArray;

public class LookupData {
    public static final int DESCENDING = 1;
    public static final int IGNORE_CASE = 2;
    public static final int MISSING_FIELDS_LAST = 4;
    public static final int IGNORE_TIME = 8;
    public static final int IGNORE_DATE = 16;

    /** Field types. */
    public static final int TYPE_INT = 1, TYPE_TEXT = 4, TYPE_DOUBLE = 5, TYPE_DATE_TIME = 7;

    public int reserved;
    public int flags;
    public int field1, field2, field3, field4;
    public int type1, type2, type3, type4;

    public LookupData() {
    }

    public LookupData(int flags) {
        this.flags = flags;
    }

    /** Adds a criterion after the ones already there (at most four). */
    public LookupData by(int field, int type) {
        if (field1 == 0) { field1 = field; type1 = type; }
        else if (field2 == 0) { field2 = field; type2 = type; }
        else if (field3 == 0) { field3 = field; type3 = type; }
        else if (field4 == 0) { field4 = field; type4 = type; }
        else throw new IllegalArgumentException("at most four criteria");
        return this;
    }

    /** Sorts record identifiers (as RecordFile gives them) in place, texts by the locale (null: the
     * system's); false when a record could not be loaded (the identifiers are then unchanged). */
    public boolean sort(RecordFile file, IntArray ids, zub.sys.Locale locale) {
        IntArray positions = new IntArray();
        positions.data = new int[ids.length];
        positions.length = ids.length;
        for (int i = 0; i < ids.length; i++) positions.data[i] = ids.data[i] * 16;
        if (nativeSortRecords(this, locale, file, positions, file.processor) != 0) return false;
        for (int i = 0; i < ids.length; i++) ids.data[i] = positions.data[i] / 16;
        return true;
    }

    /** Sorts the record positions of an IntArray by the criteria: 0, or 1 when a record could not be loaded. */
    public static native int nativeSortRecords(LookupData criteria, zub.sys.Locale locale, RecordFile file,
            IntArray positions, Object processor);
}
