/* Polygon of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Polygon {
    public int[] xPoints;
    public int[] yPoints;
    public int numPoints;

    public static native boolean nativeIntersects(int[] a0, int[] a1, int a2, int[] a3, int[] a4, int a5);

    public static native boolean nativeIsIn(int[] a0, int[] a1, int a2, int a3, int a4);
}
