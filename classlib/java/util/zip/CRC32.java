/* The CRC-32 of the gzip and zip formats (polynomial 0xEDB88320), by table. */
package java.util.zip;

public class CRC32 implements Checksum {
    private static final int[] TABLE = new int[256];

    static {
        for (int n = 0; n < 256; n++) {
            int c = n;
            for (int k = 0; k < 8; k++) c = (c & 1) != 0 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
            TABLE[n] = c;
        }
    }

    private int crc;

    public void update(int b) {
        int c = ~crc;
        c = TABLE[(c ^ b) & 0xFF] ^ (c >>> 8);
        crc = ~c;
    }

    public void update(byte[] b, int off, int len) {
        if (off < 0 || len < 0 || off > b.length - len) throw new ArrayIndexOutOfBoundsException();
        int c = ~crc;
        for (int i = off, end = off + len; i < end; i++) c = TABLE[(c ^ b[i]) & 0xFF] ^ (c >>> 8);
        crc = ~c;
    }

    public void update(byte[] b) {
        update(b, 0, b.length);
    }

    public long getValue() {
        return crc & 0xFFFFFFFFL;
    }

    public void reset() {
        crc = 0;
    }
}
