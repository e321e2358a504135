/* Bytes compressed into zlib-format data written to another stream. */
package java.util.zip;

import java.io.IOException;
import java.io.OutputStream;

public class DeflaterOutputStream extends zub.zip.DeflaterOutputStream {
    public DeflaterOutputStream(OutputStream out) throws IOException {
        super(out, DEFAULT_COMPRESSION, false, 4096);
    }

    public DeflaterOutputStream(OutputStream out, int size) throws IOException {
        super(out, DEFAULT_COMPRESSION, false, size);
    }

    protected DeflaterOutputStream(OutputStream out, int level, boolean raw, int size) throws IOException {
        super(out, level, raw, size);
    }
}
