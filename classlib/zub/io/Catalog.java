/* A named store of numbered records (0, 1, 2, ... without gaps), each a byte
 * block of its own size. One record at a time is selected and read, written
 * and resized in memory at a position; it is written back when another
 * record is selected, a record is added or deleted, or the catalog is
 * closed. A write-back the store refuses makes that operation fail and keeps
 * the record selected with its changes. The VM keeps the state in nine
 * native words of the object; its destroy hook closes a catalog that is
 * collected while open. */
package zub.io;

public class Catalog extends zub.io.RandomAccessStream {
    public static final int READ_ONLY = 1;
    public static final int WRITE_ONLY = 2;
    public static final int READ_WRITE = 3;
    /** Creates the catalog when it is missing (only this exact mode does). */
    public static final int CREATE = 4;

    /** Longest catalog name; longer names (and characters above 0xFF) are refused. */
    public static final int MAX_NAME_LENGTH = 31;

    public Catalog() {
    }

    /** Opens the named catalog; isOpen tells whether that worked. */
    public Catalog(String name, int mode) {
        _nativeCreate(name, mode);
    }

    public native void _nativeCreate(String name, int mode);

    /** Adds a record of size zero bytes numbered after the last one and selects it: its number, or -1. */
    public native int addRecord(int size);

    /** Writes the selected record back and closes; false when not open or the write-back failed (still open). */
    public native boolean close();

    /** Closes and deletes the catalog with its records. */
    public native boolean delete();

    /** Deletes the selected record; the records after it move one number down. */
    public native boolean deleteRecord();

    public native int getRecordCount();

    /** Size of the selected record, -1 when none is selected. */
    public native int getRecordSize();

    public native boolean isOpen();

    /** The names of all catalogs, null when there are none. */
    public static native String[] listCatalogs();

    /** Reads exactly length bytes at the position, else -1 and nothing moves. */
    public native int readBytes(byte[] buffer, int offset, int length);

    /** Gives the selected record size bytes; added bytes are zero. */
    public native boolean resizeRecord(int size);

    /** Selects the record with that number (writing back the selected one). */
    public native boolean setRecordPos(int number);

    public native int skipBytes(int n);

    /** Writes exactly length bytes at the position (never growing the record), else -1. */
    public native int writeBytes(byte[] buffer, int offset, int length);
}
