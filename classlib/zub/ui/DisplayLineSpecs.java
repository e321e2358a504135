/* DisplayLineSpecs of the class library (fields and natives the VM relies on). */
package zub.ui;

public class DisplayLineSpecs {
    public char[] source;
    public int start;
    public int length;
    public zub.fx.FontMetrics fm;
    public int displayWidth;
    public int widthOfFirst;
    public int widthOfWidest;
    public int widthOfAll;
    public int displayLength;
    public int widest;
    public int flags;
    public Object format;
    public int tabWidth;
    public int fixedWidth;
    public char[] widthCacheChars;
    public int[] widthCache;

    public native boolean calculate(int a0);

    public native int getWidth(zub.ui.DisplayLine a0, zub.fx.FontMetrics a1, int a2);
}
