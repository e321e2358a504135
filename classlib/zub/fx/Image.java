/* An off-screen picture whose pixels live in a native bitmap: made at a
 * size, or read from an image file (PNG, GIF, JPEG, BMP) given by its path,
 * as a resource of the program's containers, as bytes or from a stream. */
package zub.fx;

public class Image implements zub.fx.ISurface {
    public static final int TRUE_COLOR = 1;
    public static final int INFO_BITS_PER_PIXEL = 1;
    public static final int INFO_BYTES_PER_LINE = 2;
    public static final int RGB_IMAGE = 1;
    public static final int ARGB_IMAGE = 3;
    public static final int MONO_IMAGE = 32;
    public static final int GRAY_SCALE_2_IMAGE = 32;
    public static final int GRAY_SCALE_4_IMAGE = 256;
    public static final int GRAY_SCALE_16_IMAGE = 512;
    public static final int GRAY_SCALE_256_IMAGE = 1024;
    public static final int INDEXED_4_IMAGE = 4096;
    public static final int INDEXED_16_IMAGE = 8192;
    public static final int INDEXED_256_IMAGE = 16384;
    public static final int INDEXED_2_IMAGE = 32768;

    public int width;
    public int height;
    public zub.fx.Color transparent;
    public zub.fx.Color background;
    public zub.fx.Color maskedWith;
    public zub.fx.Image colorMask;
    public zub.fx.Image colorImage;
    public String name;
    public boolean freed;
    public boolean hasAlpha;
    public boolean wasLoaded;
    public byte[] alphaChannel;
    public int myOptions;
    public int[] colorMap;

    public native int _indexCreate(byte[] a0, int a1, int a2, int a3, int[] a4);

    public native void _nativeCreate(int a0);

    public native void _nativeLoad(zub.io.BasicStream a0);

    public native void doRotate(zub.fx.Image a0, int a1);

    public native void fixMasks(zub.fx.Image a0, zub.fx.Image a1, zub.fx.Color a2);

    public native boolean getCursorSize(zub.fx.Dimension a0);

    public native int getNativeInfo(int a0, Object[] a1);

    public native int getNativeResourcePointer();

    public native int[] getPixels(int[] a0, int a1, int a2, int a3, int a4, int a5, int a6);

    public native void grayPixels(int[] a0, int a1, int a2, int a3);

    public native void nativeFree();

    public native int nativeGetSetImageScanLines(boolean a0, int a1, int a2, Object a3, int a4, int a5);

    public native void setPixels(int a0, int[] a1, int a2, int a3, int a4, Object a5);

    public native void setPixels(int[] a0, int a1, int a2, int a3, int a4, int a5, int a6);

    public static native int toCursor(byte[] a0, byte[] a1, int a2, int a3, int a4, int a5);

    public native int toIcon(zub.fx.Image a0, zub.fx.Image a1, int a2);

    /** An empty image (no bitmap until one is made). */
    public Image() {
    }

    /** An image of width x height with directly accessible 24-bit pixels, all black. */
    public Image(int width, int height) {
        this.width = width;
        this.height = height;
        _nativeCreate(TRUE_COLOR);
    }

    /** An image decoded from the bytes of an image file. */
    public Image(byte[] data) throws java.io.IOException {
        load(data);
    }

    /** An image decoded from everything the stream holds. */
    public Image(java.io.InputStream in) throws java.io.IOException {
        load(in.readAllBytes());
    }

    /** An image read from a file, or else from a resource of the program's containers. */
    public Image(String name) throws java.io.IOException {
        this.name = name;
        byte[] data = resourceBytes(name);
        if (data == null) {
            java.io.FileInputStream in = new java.io.FileInputStream(name);
            try {
                data = in.readAllBytes();
            } finally {
                in.close();
            }
        }
        load(data);
    }

    private static byte[] resourceBytes(String name) {
        int[] info = new int[2];
        if (!zub.sys.Vm.getResource(name, info) || info[1] < 0) return null;
        byte[] data = new byte[info[1]];
        return zub.sys.Vm.getResourceData(info[0], 0, data, 0, data.length) ? data : null;
    }

    private void load(byte[] data) throws java.io.IOException {
        if (!ImageCodec.decode(this, data)) {
            free();
            throw new java.io.IOException("Not a readable image" + (name != null ? ": " + name : ""));
        }
        wasLoaded = true;
    }

    /** Gives the bitmap back; the image is empty afterwards. */
    public void free() {
        nativeFree();
        freed = true;
    }

    public int getWidth() {
        return width;
    }

    public int getHeight() {
        return height;
    }

    /** The pixels of the area as ARGB values, row by row. */
    public int[] getPixels(int x, int y, int w, int h) {
        return getPixels(null, 0, x, y, w, h, 0);
    }

    /** Writes ARGB values, row by row, into the area. */
    public void setPixels(int[] pixels, int x, int y, int w, int h) {
        setPixels(pixels, 0, x, y, w, h, 0);
    }
}
