/* Bytes compressed into the gzip format: a header, raw deflate data, the
 * CRC-32 and length of the original bytes. */
package java.util.zip;

import java.io.IOException;
import java.io.OutputStream;

public class GZIPOutputStream extends DeflaterOutputStream {
    protected CRC32 crc = new CRC32();
    private int size;
    private boolean trailerWritten;

    public GZIPOutputStream(OutputStream out) throws IOException {
        this(out, 512);
    }

    public GZIPOutputStream(OutputStream out, int size) throws IOException {
        super(out, DEFAULT_COMPRESSION, true, size);
        // Magic, deflate, no flags, no time, no extra flags, unknown system.
        out.write(new byte[] {(byte) 0x1f, (byte) 0x8b, 8, 0, 0, 0, 0, 0, 0, (byte) 0xff});
    }

    public void write(byte[] b, int off, int len) throws IOException {
        super.write(b, off, len);
        crc.update(b, off, len);
        this.size += len;
    }

    public void finish() throws IOException {
        super.finish();
        if (trailerWritten) return;
        trailerWritten = true;
        byte[] t = new byte[8];
        int c = (int) crc.getValue();
        for (int i = 0; i < 4; i++) {
            t[i] = (byte) (c >>> (8 * i));
            t[4 + i] = (byte) (size >>> (8 * i));
        }
        out.write(t, 0, 8);
    }
}
