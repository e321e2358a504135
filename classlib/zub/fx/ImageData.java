/* Raw pixel data of an image in one of the packed formats. */
package zub.fx;

public class ImageData {
    public int type;
    public int width;
    public int height;
    public int scanLineLength;
    public Object pixels;
}
