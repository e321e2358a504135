/* Pen of the class library (fields and natives the VM relies on). */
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
}
