/* Mask of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Mask {
    public int width;
    public int height;
    public byte[] bits;

    public native Object nativeBitManipulate(Object a0, int a1);
}
