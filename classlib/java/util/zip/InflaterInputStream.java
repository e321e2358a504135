/* Bytes decompressed from zlib-format data read from another stream. */
package java.util.zip;

import java.io.IOException;
import java.io.InputStream;

public class InflaterInputStream extends zub.zip.InflaterInputStream {
    public InflaterInputStream(InputStream in) throws IOException {
        super(in, false, 4096);
    }

    public InflaterInputStream(InputStream in, int size) throws IOException {
        super(in, false, size);
    }

    protected InflaterInputStream(InputStream in, boolean raw, int size) throws IOException {
        super(in, raw, size);
    }
}
