/* Image of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Image implements zub.fx.ISurface {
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
}
