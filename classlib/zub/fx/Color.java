/* Color of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Color {
    public int red;
    public int green;
    public int blue;
    public int alpha;
    public boolean nullColor;
}
