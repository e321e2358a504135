/* Rect of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Rect {
    public int x;
    public int y;
    public int width;
    public int height;
}
