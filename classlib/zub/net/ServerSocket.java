/* A listening stream socket. The natives keep the platform socket in native
 * words; a connection taken by checkIO(CHECK_ACCEPT) waits in `accepted`
 * until getAcceptedSocket collects it, so servers never share that slot. */
package zub.net;

public class ServerSocket extends zub.util.Errorable {
    /** The connection accepted and not yet collected (the VM writes it). */
    Socket accepted;

    public static final int CHECK_LISTEN = 0;
    public static final int CHECK_ACCEPT = 1;

    public native String _nativeCreate(int a0, int a1, String a2);

    public native int checkIO(int a0);

    public native void close();

    public native zub.net.Socket getAcceptedSocket();

    public native int getLocalPort();

    public native boolean isOpen();

    public native int pauseUntilAccepted(int a0);
}
