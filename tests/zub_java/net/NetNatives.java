// The zub.net natives called directly: what a connect to a name, to a port
// nobody listens on and to infra-red gives, the readiness checks and waits,
// one-shot reads before and after the peer closes, socket parameters,
// datagrams (clamped lengths, nothing waiting, a closed socket), server
// creation failures and look-ups through a handle. Runs on zub only.
import zub.io.IOHandle;
import zub.net.DatagramPacket;
import zub.net.DatagramSocket;
import zub.net.InetAddress;
import zub.net.ServerSocket;
import zub.net.Socket;
import zub.net.SocketBase;
import zub.sys.Coroutine;
import zub.sys.Handle;

public class NetNatives {
    static int connectWait(Socket s) {
        for (int i = 0; i < 400; i++) {
            int r = s.checkIO(Socket.CHECK_CONNECT);
            if (r != 0) return r;
            if (s.pauseUntilReady(Socket.CHECK_CONNECT, 50) == -1) Coroutine.sleep(50);
        }
        return 0;
    }

    static Socket accept(ServerSocket server) {
        for (int i = 0; i < 400; i++) {
            if (server.checkIO(ServerSocket.CHECK_ACCEPT) == 1) return server.getAcceptedSocket();
            if (server.pauseUntilAccepted(50) == -1) Coroutine.sleep(50);
        }
        return null;
    }

    public static void main(String[] args) {
        System.out.println("dotted " + InetAddress.isANetAddress("10.0.0.1") + " " + InetAddress.isANetAddress("255.255.255.255")
                + " " + InetAddress.isANetAddress("localhost") + " " + InetAddress.isANetAddress(null));
        System.out.println("host name " + (InetAddress.getLocalHostName() != null));

        Socket named = new Socket();
        named.error = "unchanged";
        named._nativeCreate("localhost", 80, null, 0);
        System.out.println("by name: open " + named.isOpen() + ", error " + named.error);

        ServerSocket server = new ServerSocket();
        System.out.println("server: " + server._nativeCreate(0, 0, "127.0.0.1") + " open " + server.isOpen()
                + " port " + (server.getLocalPort() > 0) + " listen " + server.checkIO(ServerSocket.CHECK_LISTEN)
                + " nothing to accept " + server.checkIO(ServerSocket.CHECK_ACCEPT) + " " + server.getAcceptedSocket());
        int port = server.getLocalPort();
        ServerSocket again = new ServerSocket();
        String taken = again._nativeCreate(port, 5, "127.0.0.1");
        System.out.println("same port: " + taken.startsWith("bind(): ") + " open " + again.isOpen());
        System.out.println("bad host: " + new ServerSocket()._nativeCreate(0, 5, "not-numeric"));
        System.out.println("infra-red server: " + new ServerSocket()._nativeCreate(0, 5, "infra-red"));
        System.out.println("infra-red datagrams: " + new DatagramSocket()._nativeCreate(0, 0, "infra-red"));
        Socket ir = new Socket();
        ir._nativeCreate("infra-red", 5000, null, 0);
        System.out.println("infra-red socket: open " + ir.isOpen() + ", error set " + (ir.error != null));

        Socket client = new Socket();
        client._nativeCreate("127.0.0.1", port, null, 0);
        System.out.println("connect started " + client.isOpen() + ", connected " + connectWait(client));
        Socket peer = accept(server);
        System.out.println("accepted " + (peer != null) + " from " + peer.remoteHost + " port ok "
                + (peer.remotePort == client.getLocalPort()) + ", local " + client.nativeGetLocalHost());
        byte[] buf = new byte[10];
        System.out.println("nothing yet: read " + client.nonBlockingRead(buf, 0, 10) + ", readable "
                + client.checkIO(Socket.CHECK_READ) + ", writable " + client.checkIO(Socket.CHECK_WRITE)
                + ", write wait " + client.pauseUntilReady(Socket.CHECK_WRITE, 1000));
        System.out.println("bad ranges: " + client.nonBlockingRead(buf, 5, 6) + " " + client.nonBlockingRead(null, 0, 1)
                + " " + client.nonBlockingWrite(buf, -1, 2) + " " + client.nonBlockingWrite(buf, 0, 0));
        System.out.println("wrote " + peer.nonBlockingWrite("hello".getBytes(), 0, 5));
        if (client.pauseUntilReady(Socket.CHECK_READ, -1) == -1) Coroutine.sleep(2000);
        int n = client.nonBlockingRead(buf, 0, 10);
        System.out.println("woken, read " + n + " '" + new String(buf, 0, n) + "'");
        System.out.println("linger " + client.getSetSockParameter(SocketBase.SO_LINGER, false, 0, true)
                + ", set linger " + client.getSetSockParameter(SocketBase.SO_LINGER, false, 0, false)
                + ", still " + client.getSetSockParameter(SocketBase.SO_LINGER, false, 0, true));
        System.out.println("no delay set " + client.getSetSockParameter(SocketBase.TCP_NODELAY, true, 0, false) + " get "
                + client.getSetSockParameter(SocketBase.TCP_NODELAY, false, 0, true) + ", timeout "
                + client.getSetSockParameter(SocketBase.SO_TIMEOUT, false, 5, false) + " "
                + client.getSetSockParameter(SocketBase.SO_TIMEOUT, false, 0, true));
        System.out.println("peer closes: " + peer.close() + " " + peer.isOpen() + " again " + peer.close());
        if (client.pauseUntilReady(Socket.CHECK_READ, 2000) == -1) Coroutine.sleep(2000);
        System.out.println("after the peer closed: " + client.nonBlockingRead(buf, 0, 10));
        System.out.println("close " + client.close() + ", then read " + client.nonBlockingRead(buf, 0, 1) + " check "
                + client.checkIO(Socket.CHECK_READ));

        Socket refused = new Socket();
        server.close();
        refused._nativeCreate("127.0.0.1", port, null, 0);
        int r = connectWait(refused);
        System.out.println("refused: started " + (r != 0) + ", check " + r + ", error "
                + (refused.error != null && refused.error.startsWith("Socket connect - ")));
        System.out.println("closed server: " + server.isOpen() + " " + server.checkIO(ServerSocket.CHECK_ACCEPT));

        DatagramSocket a = new DatagramSocket(), b = new DatagramSocket();
        System.out.println("datagram sockets: " + a._nativeCreate(0, 0, "127.0.0.1") + " " + b._nativeCreate(0, 0, ""));
        DatagramPacket in = new DatagramPacket();
        in.data = new byte[4];
        in.length = 100;  // more than the array: clamped
        System.out.println("nothing waiting: " + b.receiveDatagram(in));
        DatagramPacket out = new DatagramPacket();
        out.data = "abcdefgh".getBytes();
        out.length = 50;  // clamped to the 8 bytes there are
        out.port = b.getLocalPort();
        out.address = new InetAddress();
        out.address.address = "127.0.0.1";
        System.out.println("sent " + (a.sendDatagram(out) == out));
        if (b.nativePauseUntilReady(Socket.CHECK_READ, 2000) == -1) Coroutine.sleep(2000);
        Object got = b.receiveDatagram(in);
        System.out.println("received " + (got == in) + " length " + in.length + " '" + new String(in.data, 0, in.length)
                + "' from " + in.address.address + " port ok " + (in.port == a.getLocalPort()));
        out.address.address = "not an address";
        System.out.println("bad address: " + a.sendDatagram(out));
        out.address = null;
        System.out.println("no address: " + a.sendDatagram(out));
        System.out.println("buffer " + (b.getSetBufferSize(true, 0, true) > 0) + " set " + b.getSetBufferSize(true, 65536, false));
        a.close();
        System.out.println("closed: " + a.sendDatagram(out) + " / " + a.receiveDatagram(in) + " / port kept " + (a.getLocalPort() > 0));
        b.close();

        IOHandle h = new IOHandle();
        System.out.println("look-up answer " + InetAddress._nativeGetAllByName("localhost", h));
        h.waitOn(Handle.Succeeded, 5000);
        InetAddress[] all = (InetAddress[]) h.returnValue;
        boolean has127 = false;
        for (int i = 0; i < all.length; i++) if ("127.0.0.1".equals(all[i].address)) has127 = true;
        System.out.println("localhost: succeeded " + h.check(Handle.Succeeded) + ", 127.0.0.1 " + has127);
        IOHandle none = new IOHandle();
        InetAddress._nativeGetAllByName("no-such-host.invalid", none);
        none.waitOn(Handle.Succeeded, 5000);
        System.out.println("unknown: failed " + none.check(Handle.Failed) + ", result " + none.returnValue);
        InetAddress[] now = InetAddress._nativeGetAllByName("127.0.0.1", null);
        System.out.println("without a handle: " + now.length + " " + now[0].address + ", unknown "
                + InetAddress._nativeGetAllByName("no-such-host.invalid", null));
        System.out.println("service port " + zub.io.RemoteConnection.getServicePort());
    }
}
// expect: dotted true false false false
// expect: host name true
// expect: by name: open false, error unchanged
// expect: server: null open true port true listen 1 nothing to accept 0 null
// expect: same port: true open false
// expect: bad host: Could not bind to host address.
// expect: infra-red server: Could not create infra-red socket.
// expect: infra-red datagrams: Could not create infra-red socket.
// expect: infra-red socket: open false, error set true
// expect: connect started true, connected 1
// expect: accepted true from 127.0.0.1 port ok true, local 127.0.0.1
// expect: nothing yet: read 0, readable 0, writable 1, write wait 0
// expect: bad ranges: -1 -1 -1 0
// expect: wrote 5
// expect: woken, read 5 'hello'
// expect: linger -1, set linger 0, still -1
// expect: no delay set 1 get 1, timeout 1 0
// expect: peer closes: true false again true
// expect: after the peer closed: -1
// expect: close true, then read -1 check -1
// expect: refused: started true, check -1, error true
// expect: closed server: false -1
// expect: datagram sockets: null null
// expect: nothing waiting: null
// expect: sent true
// expect: received true length 4 'abcd' from 127.0.0.1 port ok true
// expect: bad address: Bad host address.
// expect: no address: Bad host address.
// expect: buffer true set 65536
// expect: closed: Socket closed. / Socket closed. / port kept true
// expect: look-up answer null
// expect: localhost: succeeded true, 127.0.0.1 true
// expect: unknown: failed true, result null
// expect: without a handle: 1 127.0.0.1, unknown null
// expect: service port 0
