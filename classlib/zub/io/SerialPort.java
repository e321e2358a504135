/* SerialPort of the class library (fields and natives the VM relies on). */
package zub.io;

public class SerialPort extends zub.io.StreamObject {
    public native void _nativeCreate(String a0, int a1, int a2, int a3, int a4);

    public static native boolean canOpen(String a0);

    public native boolean close();

    public native boolean flushStream();

    public native boolean isOpen();

    public native Object nativeKill();

    public native int nonBlockingRead(byte[] a0, int a1, int a2);

    public native int nonBlockingWrite(byte[] a0, int a1, int a2);

    public native int pauseUntilReady(int a0, int a1);

    public native boolean setFlowControl(int a0);
}
