/* ServerSocket of the class library (fields and natives the VM relies on). */
package zub.net;

public class ServerSocket extends zub.util.Errorable {
    public native String _nativeCreate(int a0, int a1, String a2);

    public native int checkIO(int a0);

    public native void close();

    public native zub.net.Socket getAcceptedSocket();

    public native int getLocalPort();

    public native boolean isOpen();

    public native int pauseUntilAccepted(int a0);
}
