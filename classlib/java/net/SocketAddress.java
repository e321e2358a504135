/* A socket address without a protocol: InetSocketAddress is the one kind. */
package java.net;

public abstract class SocketAddress implements java.io.Serializable {
    public SocketAddress() {
    }
}
