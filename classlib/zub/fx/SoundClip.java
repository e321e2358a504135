/* SoundClip of the class library (fields and natives the VM relies on). */
package zub.fx;

public class SoundClip {
    public byte[] data;
    public int playStatus;
    public int fixedData;

    public static final int PLAY_SYNC = 0;
    public static final int PLAY_ASYNC = 1;
    public static final int PLAY_LOOP = 8;
    public static final int PLAY_NOSTOP = 16;

    public native void free();

    public native boolean play(int a0);

    public native boolean stop();
}
