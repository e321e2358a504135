/* Dimension of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Dimension {
    public int width;
    public int height;
}
