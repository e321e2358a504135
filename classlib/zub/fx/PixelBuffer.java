/* PixelBuffer of the class library (fields and natives the VM relies on). */
package zub.fx;

public class PixelBuffer {
    public int width;
    public int height;
    public int[] buffer;

    public native int nativePixbufOperation(Object a0, Object a1, int a2);
}
