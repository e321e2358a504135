/* Curve of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Curve {
    public static native int nativeCalculateCurves(double[] a0, float[] a1, Object a2, Object a3, int a4, int a5, int a6);

    public static native void nativeCalculatePoints(double[] a0, double[] a1, int a2);
}
