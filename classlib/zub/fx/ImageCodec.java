/* ImageCodec of the class library (fields and natives the VM relies on). */
package zub.fx;

public class ImageCodec {
    public static native boolean decodeGif(zub.fx.pngSpecs a0, zub.io.BasicStream a1, zub.fx.Image a2, zub.fx.Rect a3, int[] a4, byte[] a5);

    public static native boolean getJPEGSpecs(zub.fx.pngSpecs a0, zub.io.BasicStream a1);

    public static native boolean toImagePixels(zub.fx.pngSpecs a0, zub.io.BasicStream a1, zub.fx.Image a2);

    public static native boolean toJPEGPixels(zub.fx.pngSpecs a0, zub.io.BasicStream a1, zub.fx.Image a2, zub.fx.Rect a3);
}
