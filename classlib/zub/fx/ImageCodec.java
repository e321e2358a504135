/* Reads image files into zub.fx.Image: the format is recognised from the
 * data (PNG, GIF, JPEG, BMP); PNG chunks and GIF blocks are parsed here and
 * their pixel data handed to the VM's decoders, which fill the image only
 * when the data decodes completely. */
package zub.fx;

import java.io.ByteArrayInputStream;
import java.io.IOException;

import zub.zip.InflaterInputStream;

public class ImageCodec {
    public static native boolean decodeGif(zub.fx.pngSpecs a0, zub.io.BasicStream a1, zub.fx.Image a2, zub.fx.Rect a3, int[] a4, byte[] a5);

    public static native boolean getJPEGSpecs(zub.fx.pngSpecs a0, zub.io.BasicStream a1);

    public static native boolean toImagePixels(zub.fx.pngSpecs a0, zub.io.BasicStream a1, zub.fx.Image a2);

    public static native boolean toJPEGPixels(zub.fx.pngSpecs a0, zub.io.BasicStream a1, zub.fx.Image a2, zub.fx.Rect a3);

    /** A stream over bytes or another InputStream that the decoders can read. */
    static class Source extends zub.io.StreamObject {
        private final java.io.InputStream in;

        Source(java.io.InputStream in) {
            this.in = in;
        }

        Source(byte[] data, int offset, int length) {
            this(new ByteArrayInputStream(data, offset, length));
        }

        public int nonBlockingRead(byte[] buffer, int offset, int count) {
            try {
                int n = in.read(buffer, offset, count);
                return n < 0 ? -1 : n;
            } catch (IOException e) {
                return -1;
            }
        }
    }

    /** Decodes a whole image file into image; false when the data is not a readable image. */
    public static boolean decode(Image image, byte[] data) throws IOException {
        if (data.length >= 8 && (data[0] & 0xFF) == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
            return decodePng(image, data);
        if (data.length >= 6 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
            return decodeGif(image, data);
        if (data.length >= 3 && (data[0] & 0xFF) == 0xFF && (data[1] & 0xFF) == 0xD8)
            return decodeJpeg(image, data);
        if (data.length >= 2 && data[0] == 'B' && data[1] == 'M') {
            image._nativeLoad(new Source(data, 0, data.length));
            return image.width > 0;
        }
        return false;
    }

    private static int be32(byte[] d, int p) {
        return (d[p] & 0xFF) << 24 | (d[p + 1] & 0xFF) << 16 | (d[p + 2] & 0xFF) << 8 | (d[p + 3] & 0xFF);
    }

    private static int le16(byte[] d, int p) {
        return (d[p] & 0xFF) | (d[p + 1] & 0xFF) << 8;
    }

    private static boolean make(Image image, int width, int height, boolean alpha) {
        image.width = width;
        image.height = height;
        image._nativeCreate(Image.TRUE_COLOR);
        if (alpha) {
            image.alphaChannel = new byte[width * height];
            image.hasAlpha = true;
        }
        return true;
    }

    private static boolean decodePng(Image image, byte[] d) throws IOException {
        pngSpecs specs = new pngSpecs();
        java.io.ByteArrayOutputStream idat = new java.io.ByteArrayOutputStream();
        int p = 8;
        boolean header = false;
        while (p + 8 <= d.length) {
            int length = be32(d, p);
            if (length < 0 || length > d.length - p - 12) return false;
            int type = be32(d, p + 4), at = p + 8;
            if (type == 0x49484452 && length >= 13) {  // IHDR
                specs.width = be32(d, at);
                specs.height = be32(d, at + 4);
                specs.bitDepth = d[at + 8] & 0xFF;
                specs.type = d[at + 9] & 0xFF;
                specs.compression = d[at + 10] & 0xFF;
                specs.filter = d[at + 11] & 0xFF;
                specs.interlace = d[at + 12] & 0xFF;
                header = true;
            } else if (type == 0x504C5445) {  // PLTE
                specs.paletteBytes = new byte[length];
                System.arraycopy(d, at, specs.paletteBytes, 0, length);
            } else if (type == 0x74524E53) {  // tRNS
                specs.transparencyBytes = new byte[length];
                System.arraycopy(d, at, specs.transparencyBytes, 0, length);
                if (specs.type == 0 && length >= 2) {
                    specs.transparentColor = (d[at] & 0xFF) << 8 | (d[at + 1] & 0xFF);
                } else if (specs.type == 2 && length >= 6) {
                    if (specs.bitDepth == 16) {
                        specs.transparentColor = (d[at] & 0xFF) << 16 | (d[at + 2] & 0xFF) << 8 | (d[at + 4] & 0xFF);
                        specs.transparentColorLow = (d[at + 1] & 0xFF) << 16 | (d[at + 3] & 0xFF) << 8 | (d[at + 5] & 0xFF);
                    } else {
                        specs.transparentColor = (d[at + 1] & 0xFF) << 16 | (d[at + 3] & 0xFF) << 8 | (d[at + 5] & 0xFF);
                    }
                }
            } else if (type == 0x49444154) {  // IDAT
                idat.write(d, at, length);
            } else if (type == 0x49454E44) {  // IEND
                break;
            }
            p += length + 12;
        }
        if (!header || specs.width <= 0 || specs.height <= 0) return false;
        boolean alpha = specs.type == 4 || specs.type == 6 || specs.transparencyBytes != null;
        make(image, specs.width, specs.height, alpha);
        byte[] compressed = idat.toByteArray();
        InflaterInputStream inflated = new InflaterInputStream(new ByteArrayInputStream(compressed));
        try {
            return toImagePixels(specs, new Source(inflated), image);
        } finally {
            inflated.close();
        }
    }

    private static boolean decodeGif(Image image, byte[] d) {
        if (d.length < 13) return false;
        int p = 13;
        int flags = d[10] & 0xFF;
        int[] global = null;
        if ((flags & 0x80) != 0) {
            global = table(d, p, 2 << (flags & 7));
            if (global == null) return false;
            p += 3 * global.length;
        }
        int transparent = -1;
        while (p < d.length) {
            int b = d[p++] & 0xFF;
            if (b == 0x21) {
                if (p >= d.length) return false;
                int label = d[p++] & 0xFF;
                if (label == 0xF9 && p + 4 < d.length && d[p] == 4 && (d[p + 1] & 1) != 0) transparent = d[p + 4] & 0xFF;
                while (p < d.length && d[p] != 0) p += (d[p] & 0xFF) + 1;
                p++;
            } else if (b == 0x2C) {
                if (p + 9 > d.length) return false;
                pngSpecs specs = new pngSpecs();
                specs.width = le16(d, p + 4);
                specs.height = le16(d, p + 6);
                int f = d[p + 8] & 0xFF;
                specs.interlace = (f & 0x40) != 0 ? 0 : -1;
                specs.transparentColor = transparent;
                p += 9;
                int[] colours = global;
                if ((f & 0x80) != 0) {
                    colours = table(d, p, 2 << (f & 7));
                    if (colours == null) return false;
                    p += 3 * colours.length;
                }
                if (colours != null && transparent >= 0 && transparent < colours.length) colours[transparent] &= 0xFFFFFF;
                if (specs.width <= 0 || specs.height <= 0 || p >= d.length) return false;
                make(image, specs.width, specs.height, transparent >= 0);
                return decodeGif(specs, new Source(d, p, d.length - p), image, null, colours, new byte[256]);
            } else {
                return false;
            }
        }
        return false;
    }

    private static int[] table(byte[] d, int p, int n) {
        if (p + 3 * n > d.length) return null;
        int[] t = new int[n];
        for (int i = 0; i < n; i++, p += 3) t[i] = 0xFF000000 | (d[p] & 0xFF) << 16 | (d[p + 1] & 0xFF) << 8 | (d[p + 2] & 0xFF);
        return t;
    }

    private static boolean decodeJpeg(Image image, byte[] d) {
        pngSpecs specs = new pngSpecs();
        if (!getJPEGSpecs(specs, new Source(d, 0, d.length))) return false;
        make(image, specs.width, specs.height, false);
        return toJPEGPixels(specs, new Source(d, 0, d.length), image, null);
    }
}
