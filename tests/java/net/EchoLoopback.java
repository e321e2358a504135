// An echo server in a thread and a client in main on 127.0.0.1: lines, bytes,
// the end of the stream, several clients one after another, the addresses
// both ends see.
import java.io.*;
import java.net.*;

public class EchoLoopback {
    static ServerSocket server;

    public static void main(String[] args) throws Exception {
        server = new ServerSocket(0, 50, InetAddress.getByName("127.0.0.1"));
        final int port = server.getLocalPort();
        System.out.println("bound " + (port > 0) + " " + server.isBound() + " " + server.getInetAddress());
        Thread t = new Thread() {
            public void run() {
                try {
                    for (int i = 0; i < 3; i++) {
                        Socket c = server.accept();
                        InputStream in = c.getInputStream();
                        OutputStream out = c.getOutputStream();
                        byte[] buf = new byte[100];
                        int n;
                        while ((n = in.read(buf)) > 0) out.write(buf, 0, n);
                        c.close();
                    }
                } catch (IOException e) {
                    System.out.println("server: " + e);
                }
            }
        };
        t.start();
        for (int k = 0; k < 3; k++) {
            Socket s = new Socket("127.0.0.1", port);
            System.out.println("connected " + s.isConnected() + " " + s.getInetAddress() + " " + (s.getPort() == port)
                    + " " + (s.getLocalPort() > 0));
            PrintWriter w = new PrintWriter(new OutputStreamWriter(s.getOutputStream()), true);
            BufferedReader r = new BufferedReader(new InputStreamReader(s.getInputStream()));
            w.println("hello " + k);
            System.out.println(r.readLine());
            w.println("second line, with more text " + k);
            System.out.println(r.readLine());
            s.shutdownOutput();
            System.out.println("end " + r.readLine());
            s.close();
            System.out.println("closed " + s.isClosed());
        }
        t.join();
        server.close();
        System.out.println("server closed " + server.isClosed());
        try {
            server.accept();
        } catch (SocketException e) {
            System.out.println("accept after close: " + e.getMessage());
        }
    }
}
// expect: bound true true /127.0.0.1
// expect: connected true /127.0.0.1 true true
// expect: hello 0
// expect: second line, with more text 0
// expect: end null
// expect: closed true
// expect: connected true /127.0.0.1 true true
// expect: hello 1
// expect: second line, with more text 1
// expect: end null
// expect: closed true
// expect: connected true /127.0.0.1 true true
// expect: hello 2
// expect: second line, with more text 2
// expect: end null
// expect: closed true
// expect: server closed true
// expect: accept after close: Socket is closed
