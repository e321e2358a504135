// The decoders fill an image only when its data decodes: short, corrupt or
// inconsistent data leaves the pixels as they were and gives false; a
// picture above the pixel cap is refused with an exception.
import zub.fx.Image;
import zub.fx.ImageCodec;
import zub.fx.pngSpecs;

public class ImageDecodeFailures {
    /** A stream over bytes, read by the decoders through nonBlockingRead. */
    static class Bytes extends zub.io.StreamObject {
        final byte[] data;
        int pos;

        Bytes(int... values) {
            data = new byte[values.length];
            for (int i = 0; i < values.length; i++) data[i] = (byte) values[i];
        }

        public int nonBlockingRead(byte[] b, int off, int n) {
            if (pos >= data.length) return -1;
            int k = Math.min(n, data.length - pos);
            System.arraycopy(data, pos, b, off, k);
            pos += k;
            return k;
        }
    }

    static String pixels(Image im) {
        int[] px = im.getPixels(0, 0, im.width, im.height);
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < px.length; i++) sb.append(i == 0 ? "" : " ").append(Integer.toHexString(px[i]));
        return sb.toString();
    }

    static pngSpecs rgb(int w, int h) {
        pngSpecs s = new pngSpecs();
        s.width = w;
        s.height = h;
        s.type = 2;
        s.bitDepth = 8;
        return s;
    }

    public static void main(String[] args) {
        Image im = new Image(2, 1);
        im.setPixels(new int[] {0xFF112233, 0xFF445566}, 0, 0, 2, 1);
        // One line of 2 RGB pixels is 7 bytes with its filter byte.
        System.out.println("short png " + ImageCodec.toImagePixels(rgb(2, 1), new Bytes(0, 1, 2, 3, 4), im) + ": " + pixels(im));
        System.out.println("bad filter " + ImageCodec.toImagePixels(rgb(2, 1), new Bytes(9, 1, 2, 3, 4, 5, 6), im) + ": " + pixels(im));
        pngSpecs bad = rgb(2, 1);
        bad.bitDepth = 4;
        System.out.println("rgb at 4 bits " + ImageCodec.toImagePixels(bad, new Bytes(0, 1, 2, 3, 4, 5, 6), im) + ": " + pixels(im));
        System.out.println("good png " + ImageCodec.toImagePixels(rgb(2, 1), new Bytes(0, 1, 2, 3, 4, 5, 6), im) + ": " + pixels(im));
        pngSpecs gif = new pngSpecs();
        gif.width = 2;
        gif.height = 1;
        gif.interlace = -1;
        gif.transparentColor = -1;
        int[] table = {0xFF0000FF, 0xFF00FF00, 0, 0};
        System.out.println("gif code size 1 " + ImageCodec.decodeGif(gif, new Bytes(1, 2, 0x44, 0x01, 0), im, null, table, new byte[256]) + ": " + pixels(im));
        // Clear, 1, 0, end with 2-bit codes (3-bit once the table grows).
        System.out.println("gif " + ImageCodec.decodeGif(gif, new Bytes(2, 2, 0x0C, 0x0A, 0), im, null, table, new byte[256]) + ": " + pixels(im));
        System.out.println("gif cut " + ImageCodec.decodeGif(gif, new Bytes(2, 2, 0x0C), im, null, table, new byte[256]) + ": " + pixels(im));
        pngSpecs jpeg = new pngSpecs();
        System.out.println("jpeg specs " + ImageCodec.getJPEGSpecs(jpeg, new Bytes(0xFF, 0xD8, 0xFF, 0xC0, 0, 3)));
        jpeg.width = 2;
        jpeg.height = 1;
        System.out.println("jpeg " + ImageCodec.toJPEGPixels(jpeg, new Bytes(0xFF, 0xD8, 0xFF, 0xD9), im, null) + ": " + pixels(im));
        im._nativeLoad(new Bytes('B', 'M', 0, 0));
        System.out.println("bmp: " + im.width + "x" + im.height + " " + pixels(im));
        try {
            ImageCodec.toImagePixels(rgb(20000, 20000), new Bytes(0), im);
            System.out.println("huge accepted");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage() + ": " + pixels(im));
        }
    }
}
// expect: short png false: ff112233 ff445566
// expect: bad filter false: ff112233 ff445566
// expect: rgb at 4 bits false: ff112233 ff445566
// expect: good png true: ff010203 ff040506
// expect: gif code size 1 false: ff010203 ff040506
// expect: gif true: ff00ff00 ff0000ff
// expect: gif cut false: ff00ff00 ff0000ff
// expect: jpeg specs false
// expect: jpeg false: ff00ff00 ff0000ff
// expect: bmp: 2x1 ff00ff00 ff0000ff
// expect: Image too large: 20000 x 20000 pixels: ff00ff00 ff0000ff
