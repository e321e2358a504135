/* A font: face name, style bits and size (the cell height in pixels). The
 * generic names "Monospaced", "Serif" and "Sans Serif" map to installed faces;
 * an unknown face gives the default one. */
package zub.fx;

public class Font {
    public String name;
    public int style;
    public int size;

    public static final int PLAIN = 0;
    public static final int BOLD = 1;
    public static final int ITALIC = 2;
    public static final int UNDERLINE = 4;
    public static final int OUTLINE = 8;
    public static final int STRIKETHROUGH = 16;
    public static final int SUPERSCRIPT = 128;
    public static final int SUBSCRIPT = 256;

    public Font(String name, int style, int size) {
        this.name = name;
        this.style = style;
        this.size = size;
    }

    public String getName() {
        return name;
    }

    public int getStyle() {
        return style;
    }

    public int getSize() {
        return size;
    }

    /** The font family names installed for a surface. */
    public static native String[] listFonts(zub.fx.ISurface a0);

    public String toString() {
        return "Font[" + name + "," + style + "," + size + "]";
    }
}
