/* A host address and port; an unresolved one keeps only the name. */
package java.net;

public class InetSocketAddress extends SocketAddress {
    private final String hostname;
    private final InetAddress addr;
    private final int port;

    private InetSocketAddress(String hostname, InetAddress addr, int port) {
        this.hostname = hostname;
        this.addr = addr;
        this.port = port;
    }

    public InetSocketAddress(int port) {
        this((InetAddress) null, port);
    }

    public InetSocketAddress(InetAddress addr, int port) {
        NetIO.checkPort(port);
        this.hostname = null;
        this.addr = addr != null ? addr : InetAddress.make(null, new byte[4]);
        this.port = port;
    }

    public InetSocketAddress(String hostname, int port) {
        NetIO.checkPort(port);
        if (hostname == null) throw new IllegalArgumentException("hostname can't be null");
        InetAddress a = null;
        try {
            a = InetAddress.getByName(hostname);
        } catch (UnknownHostException e) {
            a = null;
        }
        this.hostname = hostname;
        this.addr = a;
        this.port = port;
    }

    public static InetSocketAddress createUnresolved(String host, int port) {
        NetIO.checkPort(port);
        if (host == null) throw new IllegalArgumentException("hostname can't be null");
        return new InetSocketAddress(host, null, port);
    }

    public final int getPort() {
        return port;
    }

    public final InetAddress getAddress() {
        return addr;
    }

    public final String getHostName() {
        if (hostname != null) return hostname;
        return addr.getHostName();
    }

    public final String getHostString() {
        if (hostname != null) return hostname;
        return addr.hostName != null ? addr.hostName : addr.getHostAddress();
    }

    public final boolean isUnresolved() {
        return addr == null;
    }

    public String toString() {
        if (addr == null) return hostname + "/<unresolved>:" + port;
        String a = addr.toString();
        if (addr instanceof Inet6Address) {
            int slash = a.indexOf('/');
            a = a.substring(0, slash + 1) + "[" + a.substring(slash + 1) + "]";
        }
        return a + ":" + port;
    }

    public final boolean equals(Object o) {
        if (!(o instanceof InetSocketAddress)) return false;
        InetSocketAddress other = (InetSocketAddress) o;
        if (port != other.port) return false;
        if (addr != null) return addr.equals(other.addr);
        return other.addr == null && hostname.equalsIgnoreCase(other.hostname);
    }

    public final int hashCode() {
        if (addr != null) return addr.hashCode() + port;
        return hostname.toLowerCase().hashCode() + port;
    }
}
