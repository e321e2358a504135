/* pngSpecs of the class library (fields and natives the VM relies on). */
package zub.fx;

public class pngSpecs {
    public int width;
    public int height;
    public int type;
    public int bitDepth;
    public int compression;
    public int filter;
    public int interlace;
    public byte[] paletteBytes;
    public byte[] transparencyBytes;
    public int transparentColor;
    public int transparentColorLow;
    public int pause;
    public int x;
    public int y;
}
