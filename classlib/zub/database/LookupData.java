/* Sort criteria of record lookups: option flags and up to four field ids with their types. */
package zub.database;

public class LookupData {
    public static final int DESCENDING = 1;
    public static final int IGNORE_CASE = 2;
    public static final int MISSING_FIELDS_LAST = 4;
    public static final int IGNORE_TIME = 8;
    public static final int IGNORE_DATE = 16;

    public int reserved;
    public int flags;
    public int field1, field2, field3, field4;
    public int type1, type2, type3, type4;
}
