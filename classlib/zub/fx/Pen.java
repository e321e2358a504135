/* Pen of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Pen {
    public zub.fx.Color color;
    public int style;
    public int thickness;
    public float miterLimit;
}
