/* The fields of one database record: entries of a field id (1-255), a spare
 * byte, a 2-byte value length and the value, preceded in the stored form by
 * the byte count of the entries (all numbers big-endian). Integers are 4 or
 * 8 bytes, texts modified UTF-8, doubles their IEEE bits, date-times two
 * words (date, time). */
package zub.database;

public class Record {
    private byte[] bytes = new byte[32];
    private int length;

    public Record() {
    }

    /** The record held in stored form (as RecordFile.readRecordData gives it); null when it is malformed. */
    public static Record fromBytes(byte[] stored) {
        if (stored == null || stored.length < 4) return null;
        int n = readInt(stored, 0);
        if (n < 0 || n > stored.length - 4) return null;
        Record r = new Record();
        r.bytes = new byte[n + 16];
        System.arraycopy(stored, 4, r.bytes, 0, n);
        r.length = n;
        return r;
    }

    /** The stored form: the entries' byte count, then the entries. */
    public byte[] toBytes() {
        byte[] out = new byte[length + 4];
        writeInt(out, 0, length);
        System.arraycopy(bytes, 0, out, 4, length);
        return out;
    }

    public Record setInt(int field, int value) {
        byte[] v = new byte[4];
        writeInt(v, 0, value);
        return set(field, v);
    }

    public Record setLong(int field, long value) {
        byte[] v = new byte[8];
        writeInt(v, 0, (int) (value >>> 32));
        writeInt(v, 4, (int) value);
        return set(field, v);
    }

    public Record setDouble(int field, double value) {
        return setLong(field, Double.doubleToLongBits(value));
    }

    public Record setDateTime(int field, int date, int time) {
        byte[] v = new byte[8];
        writeInt(v, 0, date);
        writeInt(v, 4, time);
        return set(field, v);
    }

    public Record setText(int field, String text) {
        return set(field, encodeText(text));
    }

    /** Sets a field's raw value (replacing an entry of the same id). */
    public Record set(int field, byte[] value) {
        if (field < 1 || field > 255) throw new IllegalArgumentException("field id " + field);
        if (value.length > 0xFFFF) throw new IllegalArgumentException("field value too long");
        remove(field);
        int need = length + 4 + value.length;
        if (need > bytes.length) {
            byte[] grown = new byte[need * 2];
            System.arraycopy(bytes, 0, grown, 0, length);
            bytes = grown;
        }
        bytes[length] = (byte) field;
        bytes[length + 1] = 0;
        bytes[length + 2] = (byte) (value.length >> 8);
        bytes[length + 3] = (byte) value.length;
        System.arraycopy(value, 0, bytes, length + 4, value.length);
        length = need;
        return this;
    }

    public boolean has(int field) {
        return find(field) >= 0;
    }

    /** The raw value of a field, null when absent. */
    public byte[] get(int field) {
        int at = find(field);
        if (at < 0) return null;
        int n = valueLength(at);
        byte[] v = new byte[n];
        System.arraycopy(bytes, at + 4, v, 0, n);
        return v;
    }

    public int getInt(int field, int absent) {
        byte[] v = get(field);
        if (v == null) return absent;
        int x = 0;
        for (int i = 0; i < v.length && i < 4; i++) x = (x << 8) | (v[i] & 0xFF);
        return x;
    }

    public long getLong(int field, long absent) {
        byte[] v = get(field);
        if (v == null) return absent;
        long x = 0;
        for (int i = 0; i < v.length && i < 8; i++) x = (x << 8) | (v[i] & 0xFF);
        return x;
    }

    public double getDouble(int field, double absent) {
        return has(field) ? Double.longBitsToDouble(getLong(field, 0)) : absent;
    }

    public String getText(int field) {
        byte[] v = get(field);
        return v == null ? null : decodeText(v);
    }

    private void remove(int field) {
        int at = find(field);
        if (at < 0) return;
        int n = 4 + valueLength(at);
        System.arraycopy(bytes, at + n, bytes, at, length - at - n);
        length -= n;
    }

    private int valueLength(int at) {
        return ((bytes[at + 2] & 0xFF) << 8) | (bytes[at + 3] & 0xFF);
    }

    private int find(int field) {
        int p = 0;
        while (p + 4 <= length) {
            int n = valueLength(p);
            if (p + 4 + n > length) return -1;
            if ((bytes[p] & 0xFF) == field) return p;
            p += 4 + n;
        }
        return -1;
    }

    static int readInt(byte[] b, int at) {
        return ((b[at] & 0xFF) << 24) | ((b[at + 1] & 0xFF) << 16) | ((b[at + 2] & 0xFF) << 8) | (b[at + 3] & 0xFF);
    }

    static void writeInt(byte[] b, int at, int v) {
        b[at] = (byte) (v >>> 24);
        b[at + 1] = (byte) (v >>> 16);
        b[at + 2] = (byte) (v >>> 8);
        b[at + 3] = (byte) v;
    }

    /** Modified UTF-8: U+0000 and U+0080-U+07FF take two bytes, U+0800 and above three. */
    static byte[] encodeText(String s) {
        int n = 0;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            n += c >= 1 && c <= 0x7F ? 1 : c <= 0x7FF ? 2 : 3;
        }
        byte[] out = new byte[n];
        int p = 0;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c >= 1 && c <= 0x7F) {
                out[p++] = (byte) c;
            } else if (c <= 0x7FF) {
                out[p++] = (byte) (0xC0 | (c >> 6));
                out[p++] = (byte) (0x80 | (c & 0x3F));
            } else {
                out[p++] = (byte) (0xE0 | (c >> 12));
                out[p++] = (byte) (0x80 | ((c >> 6) & 0x3F));
                out[p++] = (byte) (0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    static String decodeText(byte[] b) {
        StringBuilder sb = new StringBuilder(b.length);
        int i = 0;
        while (i < b.length) {
            int c = b[i] & 0xFF;
            if (c < 0x80) {
                sb.append((char) c);
                i++;
            } else if ((c & 0xE0) == 0xC0 && i + 1 < b.length) {
                sb.append((char) (((c & 0x1F) << 6) | (b[i + 1] & 0x3F)));
                i += 2;
            } else if ((c & 0xF0) == 0xE0 && i + 2 < b.length) {
                sb.append((char) (((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F)));
                i += 3;
            } else {
                sb.append((char) 0);
                i++;
            }
        }
        return sb.toString();
    }
}
