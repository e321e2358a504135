/* Measures of a font as drawn on a surface: ascent, descent, leading and
 * the widths of text. A run ending in a character and 0 carries a mnemonic
 * marker: those two characters are neither measured nor drawn. */
package zub.fx;

public class FontMetrics {
    public zub.fx.Font font;
    public zub.fx.ISurface surface;
    public int ascent;
    public int descent;
    public int leading;

    public FontMetrics(Font font, ISurface surface) {
        this.font = font;
        this.surface = surface;
        _nativeCreate();
    }

    public native void _nativeCreate();

    public native int getCharWidth(char a0);

    /** Positions after each character of text, tabs moving to multiples of tabWidth. */
    public native void getFormattedTextPositions(String a0, zub.fx.FormattedTextSpecs a1, int[] a2, int a3);

    public native int getTextWidth(String a0);

    public native int getTextWidth(char[] a0, int a1, int a2);

    public int getAscent() {
        return ascent;
    }

    public int getDescent() {
        return descent;
    }

    public int getLeading() {
        return leading;
    }

    /** The height of one line: ascent plus descent. */
    public int getHeight() {
        return ascent + descent;
    }

    public Font getFont() {
        return font;
    }
}
