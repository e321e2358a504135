/* DatagramSocket of the class library (fields and natives the VM relies on). */
package zub.net;

public class DatagramSocket extends zub.util.Errorable {
    public native String _nativeCreate(int a0, int a1, String a2);

    public native void close();

    public native int getLocalPort();

    public native int getSetBufferSize(boolean a0, int a1, boolean a2);

    public native int nativePauseUntilReady(int a0, int a1);

    public native Object receiveDatagram(zub.net.DatagramPacket a0);

    public native Object sendDatagram(zub.net.DatagramPacket a0);
}
