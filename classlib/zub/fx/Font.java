/* Font of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Font {
    public String name;
    public int style;
    public int size;

    public static native String[] listFonts(zub.fx.ISurface a0);
}
