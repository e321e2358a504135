/* pipeStream of the class library (fields and natives the VM relies on). */
package zub.sys;

public class pipeStream extends zub.io.StreamObject {
    public native boolean flushStream();

    public native void nativeClose();

    public native int pauseUntilReady(int a0, int a1);

    public native int readWrite(byte[] a0, int a1, int a2, boolean a3);
}
