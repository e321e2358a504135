/* Brush of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Brush {
    public zub.fx.Color color;
    public int style;
}
