/* An IPv4 address. */
package java.net;

public final class Inet4Address extends InetAddress {
    Inet4Address(String hostName, byte[] addr) {
        super(hostName, addr);
    }
}
