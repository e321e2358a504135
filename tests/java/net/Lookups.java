// Host addresses: looking up localhost and a name that does not exist,
// numeric texts (IPv4 and IPv6) without a look-up, addresses from bytes,
// socket addresses resolved and unresolved.
import java.net.*;

public class Lookups {
    public static void main(String[] args) throws Exception {
        InetAddress lh = InetAddress.getByName("localhost");
        System.out.println("localhost: " + lh.getHostName() + " loopback " + lh.isLoopbackAddress());
        boolean any4 = false;
        for (InetAddress a : InetAddress.getAllByName("localhost")) if (a.getHostAddress().equals("127.0.0.1")) any4 = true;
        System.out.println("localhost has 127.0.0.1: " + any4);
        try {
            InetAddress.getByName("no-such-host.invalid");
            System.out.println("found a host that does not exist");
        } catch (UnknownHostException e) {
            System.out.println("unknown: " + e.getClass().getSimpleName() + " names it " + e.getMessage().startsWith("no-such-host.invalid"));
        }
        InetAddress n = InetAddress.getByName("10.1.2.3");
        System.out.println(n + " " + n.getHostAddress() + " " + n.getHostName() + " site " + n.isSiteLocalAddress()
                + " " + (n instanceof Inet4Address));
        InetAddress v6 = InetAddress.getByName("::1");
        System.out.println(v6 + " loopback " + v6.isLoopbackAddress() + " " + (v6 instanceof Inet6Address));
        System.out.println(InetAddress.getByName("[fe80::1:2]").getHostAddress());
        System.out.println(InetAddress.getByName("2001:db8::").getHostAddress());
        InetAddress fromBytes = InetAddress.getByAddress(new byte[] {(byte) 192, (byte) 168, 0, 1});
        System.out.println(fromBytes + " equals " + fromBytes.equals(InetAddress.getByName("192.168.0.1")) + " hash "
                + fromBytes.hashCode());
        System.out.println(InetAddress.getByAddress("named", new byte[] {1, 2, 3, 4}));
        try {
            InetAddress.getByAddress(new byte[3]);
        } catch (UnknownHostException e) {
            System.out.println("three bytes: " + e.getMessage());
        }
        byte[] raw = InetAddress.getByName("127.0.0.1").getAddress();
        System.out.println("bytes " + raw.length + " " + raw[0] + " " + raw[3]);
        System.out.println("loopback " + InetAddress.getLoopbackAddress());
        System.out.println("empty name " + InetAddress.getByName("").isLoopbackAddress());
        System.out.println(new InetSocketAddress("127.0.0.1", 80));
        System.out.println(new InetSocketAddress(8080).getAddress().isAnyLocalAddress());
        System.out.println(InetSocketAddress.createUnresolved("example.invalid", 81));
        System.out.println(new InetSocketAddress("no-such-host.invalid", 82).isUnresolved());
        System.out.println(new InetSocketAddress("::1", 83));
        System.out.println(new InetSocketAddress("localhost", 84).getHostString());
        System.out.println(new InetSocketAddress("127.0.0.1", 85).equals(new InetSocketAddress(InetAddress.getByName("127.0.0.1"), 85)));
        System.out.println("local host found: " + (InetAddress.getLocalHost() != null));
    }
}
// expect: localhost: localhost loopback true
// expect: localhost has 127.0.0.1: true
// expect: unknown: UnknownHostException names it true
// expect: /10.1.2.3 10.1.2.3 10.1.2.3 site true true
// expect: /0:0:0:0:0:0:0:1 loopback true true
// expect: fe80:0:0:0:0:0:1:2
// expect: 2001:db8:0:0:0:0:0:0
// expect: /192.168.0.1 equals true hash -1062731775
// expect: named/1.2.3.4
// expect: three bytes: addr is of illegal length
// expect: bytes 4 127 1
// expect: loopback localhost/127.0.0.1
// expect: empty name true
// expect: /127.0.0.1:80
// expect: true
// expect: example.invalid/<unresolved>:81
// expect: true
// expect: /[0:0:0:0:0:0:0:1]:83
// expect: localhost
// expect: true
// expect: local host found: true
