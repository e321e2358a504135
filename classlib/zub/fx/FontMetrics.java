/* FontMetrics of the class library (fields and natives the VM relies on). */
package zub.fx;

public class FontMetrics {
    public zub.fx.Font font;
    public zub.fx.ISurface surface;
    public int ascent;
    public int descent;
    public int leading;

    public native void _nativeCreate();

    public native int getCharWidth(char a0);

    public native void getFormattedTextPositions(String a0, zub.fx.FormattedTextSpecs a1, int[] a2, int a3);

    public native int getTextWidth(String a0);

    public native int getTextWidth(char[] a0, int a1, int a2);
}
