// UDP on 127.0.0.1: a datagram and its sender, one longer than the packet
// (cut to the packet, the rest dropped), a packet with an offset, an empty
// datagram, a packet used again after a short datagram, a receive that times
// out, a connected socket, and sends that cannot go.
import java.net.*;

public class Datagrams {
    static String text(DatagramPacket p) {
        return new String(p.getData(), p.getOffset(), p.getLength());
    }

    public static void main(String[] args) throws Exception {
        InetAddress local = InetAddress.getByName("127.0.0.1");
        DatagramSocket a = new DatagramSocket(0, local);
        DatagramSocket b = new DatagramSocket(new InetSocketAddress(local, 0));
        System.out.println("bound " + a.isBound() + " " + (a.getLocalPort() > 0) + " " + a.getLocalAddress());
        byte[] hello = "hello, datagram".getBytes();
        a.send(new DatagramPacket(hello, hello.length, local, b.getLocalPort()));
        DatagramPacket in = new DatagramPacket(new byte[100], 100);
        b.receive(in);
        System.out.println("got '" + text(in) + "' length " + in.getLength() + " from " + in.getAddress() + " port ok "
                + (in.getPort() == a.getLocalPort()));

        byte[] big = "0123456789abcdefghij".getBytes();
        a.send(new DatagramPacket(big, big.length, new InetSocketAddress(local, b.getLocalPort())));
        a.send(new DatagramPacket(big, 5, 3, local, b.getLocalPort()));
        DatagramPacket small = new DatagramPacket(new byte[8], 8);
        b.receive(small);
        System.out.println("truncated '" + text(small) + "' length " + small.getLength());
        b.receive(small);
        System.out.println("next datagram '" + text(small) + "' length " + small.getLength());
        a.send(new DatagramPacket(big, 8, local, b.getLocalPort()));
        b.receive(small);
        System.out.println("room kept after a short one '" + text(small) + "' length " + small.getLength());

        byte[] room = new byte[12];
        DatagramPacket offset = new DatagramPacket(room, 4, 6);
        a.send(new DatagramPacket(big, 10, local, b.getLocalPort()));
        b.receive(offset);
        System.out.println("at offset 4: '" + new String(room, 4, offset.getLength()) + "' first byte " + room[0]
                + " offset " + offset.getOffset());

        a.send(new DatagramPacket(new byte[0], 0, local, b.getLocalPort()));
        DatagramPacket empty = new DatagramPacket(new byte[10], 10);
        b.receive(empty);
        System.out.println("empty datagram length " + empty.getLength());

        b.setSoTimeout(100);
        try {
            b.receive(in);
        } catch (SocketTimeoutException e) {
            System.out.println("receive: " + e.getMessage());
        }

        a.connect(local, b.getLocalPort());
        a.send(new DatagramPacket("connected".getBytes(), 9));
        b.receive(in);
        System.out.println("via connect '" + text(in) + "' " + a.isConnected());
        try {
            a.send(new DatagramPacket(hello, 2, local, 9));
        } catch (IllegalArgumentException e) {
            System.out.println("other address: " + e.getMessage());
        }
        a.disconnect();
        try {
            a.send(new DatagramPacket(hello, 2));
        } catch (IllegalArgumentException e) {
            System.out.println("no address: " + e.getMessage());
        }
        a.close();
        System.out.println("closed " + a.isClosed() + " port " + a.getLocalPort());
        try {
            a.send(new DatagramPacket(hello, 2, local, b.getLocalPort()));
        } catch (SocketException e) {
            System.out.println("send on closed: " + e.getMessage());
        }
        b.close();
    }
}
// expect: bound true true /127.0.0.1
// expect: got 'hello, datagram' length 15 from /127.0.0.1 port ok true
// expect: truncated '01234567' length 8
// expect: next datagram '567' length 3
// expect: room kept after a short one '01234567' length 8
// expect: at offset 4: '012345' first byte 0 offset 4
// expect: empty datagram length 0
// expect: receive: Receive timed out
// expect: via connect 'connected' true
// expect: other address: Connected and packet address differ
// expect: no address: Address not set
// expect: closed true port -1
// expect: send on closed: Socket closed
