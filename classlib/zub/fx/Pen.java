/* A pen: colour, style (the low byte: SOLID, DASH, DOT, DASHDOT, DASHDOTDOT,
 * NULL; cap and join bits are accepted and ignored) and thickness. */
package zub.fx;

public class Pen {
    public zub.fx.Color color;
    public int style;
    public int thickness;
    public float miterLimit;

    public static final int SOLID = 0;
    public static final int DASH = 1;
    public static final int DOT = 2;
    public static final int DASHDOT = 3;
    public static final int DASHDOTDOT = 4;
    public static final int NULL = 5;

    public static final int CAP_BUTT = 0x100;
    public static final int CAP_ROUND = 0x200;
    public static final int CAP_SQUARE = 0x300;
    public static final int JOIN_BEVEL = 0x1000;
    public static final int JOIN_MITER = 0x2000;
    public static final int JOIN_ROUND = 0x3000;

    public Pen(Color color) {
        this(color, SOLID, 1);
    }

    public Pen(Color color, int style, int thickness) {
        this.color = color;
        this.style = style;
        this.thickness = thickness;
        this.miterLimit = 10.0f;
    }
}
