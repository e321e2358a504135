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
}
