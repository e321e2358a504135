/* ScaleInfo of the class library (fields and natives the VM relies on). */
package zub.fx;

public class ScaleInfo {
    public zub.fx.ImageData source;
    public zub.fx.ImageData destination;
    public zub.fx.Image sourceImage;
    public zub.fx.Image destinationImage;
    public int srcType;
    public int dstType;
    public int newWidth;
    public int newHeight;
    public int destX;
    public int destY;
    public int sWidth;
    public int sHeight;
    public int sbpl;
    public int dWidth;
    public int dHeight;
    public int dbpl;
    public int[] red;
    public int[] green;
    public int[] blue;
    public int[] scales;
    public byte[] srcB;
    public byte[] destB;
    public int[] srcI;
    public int[] alpha;
    public int options;
    public int dsll;
    public Object temp;
    public int tempLength;

    public native void nativeScale();

    /** Fetches source line `line` into srcI or srcB (read), or stores result
     * line `line` from red or destB, for images the scaler cannot reach
     * directly: the pixels then come from and go to source and destination. */
    public void getSetScanLine(int line, boolean read) {
        ImageData d = read ? source : destination;
        if (d == null || d.pixels == null || line < 0) return;
        if (read) {
            if (srcI != null && d.pixels instanceof int[]) {
                System.arraycopy((int[]) d.pixels, line * d.scanLineLength, srcI, 0, java.lang.Math.min(sWidth, srcI.length));
            } else if (srcB != null && d.pixels instanceof byte[]) {
                System.arraycopy((byte[]) d.pixels, line * d.scanLineLength, srcB, 0, java.lang.Math.min(sbpl, srcB.length));
            }
        } else if (dstType == 3 && d.pixels instanceof int[]) {
            System.arraycopy(red, 0, (int[]) d.pixels, line * d.scanLineLength, dWidth);
        } else if (destB != null && d.pixels instanceof byte[]) {
            System.arraycopy(destB, 0, (byte[]) d.pixels, line * d.scanLineLength, java.lang.Math.min(dbpl, destB.length));
        }
    }
}
