/* A record database file: a chain of blocks at multiples of 16 bytes, each
 * starting with its status ('0' live, 'D' deleted, 'H' the file's own header)
 * and its length in 16-byte units (3 bytes, big-endian); 16 zero bytes end
 * the chain. A record block holds at +16 its locator (data position, data
 * length) and its data right after it. A record is identified by its block
 * position / 16. Adding appends a block; deleting marks it; nothing moves, so
 * identifiers stay valid. With a data processor the data is stored as the
 * processor encodes it, preceded by its own 4-byte length. */
package zub.database;

import zub.io.RandomAccessFile;
import zub.util.ByteArray;
import zub.util.IntArray;

public class RecordFile {
    /** The open file (read by the natives: the first field). */
    public RandomAccessFile file;
    /** Encodes and decodes record data; null stores it as it is. Set before adding records. */
    public DataProcessor processor;
    /** Position of the terminating block. */
    private int end;

    private static final int UNIT = 16;
    private static final int FIRST_BLOCK = UNIT;

    /** Opens (with create also creates) a record file; isOpen tells whether that worked. */
    public RecordFile(String path, boolean create) {
        RandomAccessFile f = new RandomAccessFile(path, RandomAccessFile.READ_WRITE);
        if (!f.wasOpened()) return;
        if (f.getLength() == 0) {
            if (!create) {
                f.close();
                return;
            }
            byte[] header = new byte[2 * UNIT];
            header[0] = 'H';
            header[3] = 1;
            header[4] = 'z';
            header[5] = 'r';
            header[6] = 'd';
            header[7] = 'b';
            f.seek(0);
            f.nativeWrite(header, 0, header.length);
            end = FIRST_BLOCK;
        } else {
            byte[] h = new byte[4];
            int p = 0;
            while (true) {
                if (!f.seek(p) || f.nativeRead(h, 0, 4, false) != 4) {
                    f.close();
                    return;
                }
                int units = ((h[1] & 0xFF) << 16) | ((h[2] & 0xFF) << 8) | (h[3] & 0xFF);
                if (h[0] == 0 && units == 0) break;
                if (units == 0) {
                    f.close();
                    return;
                }
                p += units * UNIT;
            }
            end = p;
        }
        file = f;
    }

    public boolean isOpen() {
        return file != null;
    }

    public void close() {
        if (file != null) file.close();
        file = null;
    }

    /** Appends a record: its identifier, or -1. */
    public int addRecord(Record r) {
        return addRecordData(r.toBytes());
    }

    /** Appends a record's stored bytes: its identifier, or -1. */
    public int addRecordData(byte[] data) {
        if (file == null) return -1;
        if (processor != null) {
            ByteArray encoded = processor.processBlock(data, 0, data.length, false, new ByteArray());
            byte[] stored = new byte[4 + encoded.length];
            Record.writeInt(stored, 0, encoded.length);
            System.arraycopy(encoded.data, 0, stored, 4, encoded.length);
            data = stored;
        }
        int size = UNIT + 8 + data.length;
        int units = (size + UNIT - 1) / UNIT;
        byte[] block = new byte[units * UNIT + UNIT];
        block[0] = '0';
        block[1] = (byte) (units >> 16);
        block[2] = (byte) (units >> 8);
        block[3] = (byte) units;
        Record.writeInt(block, UNIT, end + UNIT + 8);
        Record.writeInt(block, UNIT + 4, data.length);
        System.arraycopy(data, 0, block, UNIT + 8, data.length);
        // The block and a new terminator after it in one write.
        if (!file.seek(end)) return -1;
        file.nativeWrite(block, 0, block.length);
        int id = end / UNIT;
        end += units * UNIT;
        return id;
    }

    /** The stored bytes of a live record, null when there is none with that identifier. */
    public byte[] readRecordData(int id) {
        if (file == null || id < 1 || id >= end / UNIT) return null;
        byte[] head = new byte[UNIT + 8];
        if (!file.seek(id * UNIT) || file.nativeRead(head, 0, head.length, false) != head.length || head[0] != '0')
            return null;
        int at = Record.readInt(head, UNIT), n = Record.readInt(head, UNIT + 4);
        if (processor != null) {
            byte[] len = new byte[4];
            if (at < 0 || !file.seek(at) || file.nativeRead(len, 0, 4, false) != 4) return null;
            n = Record.readInt(len, 0);
            at += 4;
        }
        if (n < 0 || at < 0 || at + n > file.getLength()) return null;
        byte[] data = new byte[n];
        if (!file.seek(at) || (n > 0 && file.nativeRead(data, 0, n, false) != n)) return null;
        if (processor == null) return data;
        ByteArray decoded = processor.processBlock(data, 0, n, true, new ByteArray());
        byte[] plain = new byte[decoded.length];
        System.arraycopy(decoded.data, 0, plain, 0, decoded.length);
        return plain;
    }

    public Record readRecord(int id) {
        return Record.fromBytes(readRecordData(id));
    }

    /** Marks a live record deleted. */
    public boolean deleteRecord(int id) {
        if (readRecordData(id) == null) return false;
        byte[] status = { 'D' };
        if (!file.seek(id * UNIT)) return false;
        file.nativeWrite(status, 0, 1);
        return true;
    }

    /** The identifiers of all live records in file order. */
    public IntArray getAllRecords() {
        IntArray ids = new IntArray();
        if (file == null) return ids;
        ids.data = new int[end / UNIT + 1];
        int n = nativeGetAllRecords(0, ids.data, 0);
        ids.length = n < 0 ? 0 : n;
        return ids;
    }

    /** The identifiers of the live records whose text field equals text. */
    public IntArray findText(int field, String text) {
        IntArray all = getAllRecords();
        IntArray found = new IntArray();
        found.data = new int[all.length];
        for (int i = 0; i < all.length; i++) {
            Record r = readRecord(all.data[i]);
            if (r != null && text.equals(r.getText(field))) found.data[found.length++] = all.data[i];
        }
        return found;
    }

    /** The identifiers of the live records whose integer field lies in [low, high]. */
    public IntArray findRange(int field, long low, long high) {
        IntArray all = getAllRecords();
        IntArray found = new IntArray();
        found.data = new int[all.length];
        for (int i = 0; i < all.length; i++) {
            Record r = readRecord(all.data[i]);
            if (r == null || !r.has(field)) continue;
            byte[] v = r.get(field);
            long x = v.length > 4 ? r.getLong(field, 0) : r.getInt(field, 0);
            if (x >= low && x <= high) found.data[found.length++] = all.data[i];
        }
        return found;
    }

    /** Scans from start for live records: identifiers into dest from offset; the count, -1 when a header cannot be read. */
    public native int nativeGetAllRecords(int start, int[] dest, int offset);
}
