/* What stream sockets share: the peer's address and port (written by the
 * VM), the socket parameters of getSetSockParameter. */
package zub.net;

public class SocketBase extends zub.io.StreamObject {
    public String remoteHost;
    public int remotePort;

    public static final int TCP_NODELAY = 1;
    public static final int SO_LINGER = 2;
    public static final int SO_TIMEOUT = 3;
    public static final int RX_BUFFERSIZE = 4;
    public static final int TX_BUFFERSIZE = 5;
    public static final int SO_KEEPALIVE = 6;
    /** Set only: sends the end of the stream (the peer reads -1 after the data). */
    public static final int SHUTDOWN_OUTPUT = 100;
    /** Set only: reading sees the end of the stream. */
    public static final int SHUTDOWN_INPUT = 101;
}
