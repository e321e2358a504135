/* SoundClip of the class library (fields and natives the VM relies on). */
package zub.fx;

public class SoundClip {
    public byte[] data;
    public int playStatus;
    public int fixedData;

    public native void free();

    public native boolean play(int a0);

    public native boolean stop();
}
