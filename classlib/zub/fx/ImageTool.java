/* ImageTool of the class library (fields and natives the VM relies on). */
package zub.fx;

public class ImageTool {
    public static native void argbConvert(boolean a0, int a1, int a2, int[] a3, Object a4, int a5, int a6, int[] a7, int a8, int a9, int a10);
}
