// Connections that fail: a port nobody listens on, a connect that times out
// against a server whose backlog is full, reads and accepts that time out,
// an unknown host, bad arguments, and what a closed socket refuses.
import java.io.*;
import java.net.*;

public class ConnectFailures {
    public static void main(String[] args) throws Exception {
        InetAddress local = InetAddress.getByName("127.0.0.1");
        ServerSocket probe = new ServerSocket(0, 1, local);
        int freePort = probe.getLocalPort();
        probe.close();
        try {
            new Socket(local, freePort);
            System.out.println("connected to nobody");
        } catch (ConnectException e) {
            System.out.println("refused: " + e.getMessage());
        }
        Socket unconnected = new Socket();
        try {
            unconnected.connect(new InetSocketAddress(local, freePort), 1000);
        } catch (ConnectException e) {
            System.out.println("refused with a time-out: " + e.getMessage());
        }
        System.out.println("after a refusal: " + unconnected.isConnected() + " " + unconnected);

        // A backlog of one that nobody accepts from: once it is full the host
        // drops new attempts, so connecting waits until the time-out.
        ServerSocket full = new ServerSocket(0, 1, local);
        Socket[] queued = new Socket[10];
        boolean timedOut = false;
        for (int i = 0; i < queued.length && !timedOut; i++) {
            Socket s = new Socket();
            try {
                s.connect(new InetSocketAddress(local, full.getLocalPort()), 200);
                queued[i] = s;
            } catch (SocketTimeoutException e) {
                timedOut = true;
                System.out.println("timed out: " + e.getMessage() + ", closed " + s.isClosed());
                s.close();
            }
        }
        for (int i = 0; i < queued.length; i++) if (queued[i] != null) queued[i].close();
        full.close();

        ServerSocket server = new ServerSocket(0, 5, local);
        server.setSoTimeout(150);
        try {
            server.accept();
        } catch (SocketTimeoutException e) {
            System.out.println("accept: " + e.getMessage());
        }
        Socket client = new Socket(local, server.getLocalPort());
        server.setSoTimeout(0);
        Socket accepted = server.accept();
        client.setSoTimeout(150);
        System.out.println("so timeout " + client.getSoTimeout());
        try {
            client.getInputStream().read();
        } catch (SocketTimeoutException e) {
            System.out.println("read: " + e.getMessage());
        }
        accepted.getOutputStream().write(42);
        System.out.println("read after the time-out: " + client.getInputStream().read());
        accepted.close();
        System.out.println("peer closed: " + client.getInputStream().read());
        client.close();
        try {
            client.getInputStream();
        } catch (SocketException e) {
            System.out.println("closed socket: " + e.getMessage());
        }
        server.close();

        try {
            new Socket("no-such-host.invalid", 80);
        } catch (UnknownHostException e) {
            System.out.println("unknown host: " + e.getClass().getName());
        }
        try {
            new Socket(local, 70000);
        } catch (IllegalArgumentException e) {
            System.out.println("bad port: " + e.getMessage());
        }
        try {
            new ServerSocket(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("bad server port: " + e.getMessage());
        }
        try {
            new Socket().connect(new InetSocketAddress(local, 1), -5);
        } catch (IllegalArgumentException e) {
            System.out.println("bad time-out: " + e.getMessage());
        }
        ServerSocket taken = new ServerSocket(0, 5, local);
        try {
            new ServerSocket(taken.getLocalPort(), 5, local);
        } catch (BindException e) {
            System.out.println("port in use: " + e.getMessage());
        }
        taken.close();
        System.out.println("unconnected: " + new Socket() + " " + new ServerSocket());
    }
}
// expect: refused: Connection refused
// expect: refused with a time-out: Connection refused
// expect: after a refusal: false Socket[unconnected]
// expect: timed out: Connect timed out, closed false
// expect: accept: Accept timed out
// expect: so timeout 150
// expect: read: Read timed out
// expect: read after the time-out: 42
// expect: peer closed: -1
// expect: closed socket: Socket is closed
// expect: unknown host: java.net.UnknownHostException
// expect: bad port: port out of range:70000
// expect: bad server port: Port value out of range: -1
// expect: bad time-out: connect: timeout can't be negative
// expect: port in use: Address already in use
// expect: unconnected: Socket[unconnected] ServerSocket[unbound]
