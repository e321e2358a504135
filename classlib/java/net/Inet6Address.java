/* An IPv6 address. */
package java.net;

public final class Inet6Address extends InetAddress {
    Inet6Address(String hostName, byte[] addr) {
        super(hostName, addr);
    }
}
