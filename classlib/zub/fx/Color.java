/* A colour: red, green and blue (0-255) and alpha. The natives read the red,
 * green and blue fields; a null colour draws nothing where one is optional. */
package zub.fx;

public class Color {
    public int red;
    public int green;
    public int blue;
    public int alpha;
    public boolean nullColor;

    public static final Color BLACK = new Color(0, 0, 0);
    public static final Color WHITE = new Color(255, 255, 255);
    public static final Color RED = new Color(255, 0, 0);
    public static final Color GREEN = new Color(0, 255, 0);
    public static final Color BLUE = new Color(0, 0, 255);
    public static final Color GRAY = new Color(128, 128, 128);
    public static final Color LIGHT_GRAY = new Color(192, 192, 192);
    public static final Color DARK_GRAY = new Color(64, 64, 64);

    public Color() {
        alpha = 255;
    }

    public Color(int red, int green, int blue) {
        this(red, green, blue, 255);
    }

    public Color(int red, int green, int blue, int alpha) {
        this.red = red & 255;
        this.green = green & 255;
        this.blue = blue & 255;
        this.alpha = alpha & 255;
    }

    /** A colour from 0xAARRGGBB (or 0xRRGGBB, opaque, when hasAlpha is false). */
    public Color(int argb, boolean hasAlpha) {
        this((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, hasAlpha ? (argb >>> 24) : 255);
    }

    public int toARGB() {
        return (alpha << 24) | (red << 16) | (green << 8) | blue;
    }

    public boolean equals(Object o) {
        if (!(o instanceof Color)) return false;
        Color c = (Color) o;
        return c.red == red && c.green == green && c.blue == blue && c.alpha == alpha && c.nullColor == nullColor;
    }

    public int hashCode() {
        return toARGB();
    }

    public String toString() {
        return "Color[" + red + "," + green + "," + blue + "," + alpha + "]";
    }
}
