/* A stream socket. The natives keep the platform socket in native words;
 * names are resolved (through InetAddress) before they reach _nativeCreate. */
package zub.net;

public class Socket extends zub.net.SocketBase {
    public static final int CHECK_CONNECT = 0;
    public static final int CHECK_READ = 1;
    public static final int CHECK_WRITE = 2;

    public native void _nativeCreate(String a0, int a1, String a2, int a3);

    public native int checkIO(int a0);

    public native boolean close();

    public native int getLocalPort();

    public native int getSetSockParameter(int a0, boolean a1, int a2, boolean a3);

    public native boolean isOpen();

    public native String nativeGetLocalHost();

    public native int nonBlockingRead(byte[] a0, int a1, int a2);

    public native int nonBlockingWrite(byte[] a0, int a1, int a2);

    public native int pauseUntilReady(int a0, int a1);
}
