// 200 connections open at once on 127.0.0.1: a server thread accepts them all
// and starts a handler thread for each; the client writes on every socket
// before it reads any answer, so all 200 are served side by side.
// gc-stress: skip
import java.io.*;
import java.net.*;

public class ManyConnections {
    static final int N = 200;

    public static void main(String[] args) throws Exception {
        final ServerSocket server = new ServerSocket(0, N, InetAddress.getByName("127.0.0.1"));
        Thread acceptor = new Thread() {
            public void run() {
                try {
                    for (int i = 0; i < N; i++) {
                        final Socket c = server.accept();
                        Thread h = new Thread() {
                            public void run() {
                                try {
                                    DataInputStream in = new DataInputStream(c.getInputStream());
                                    DataOutputStream out = new DataOutputStream(c.getOutputStream());
                                    int v = in.readInt();
                                    out.writeInt(v * 3 + 1);
                                    out.flush();
                                    c.close();
                                } catch (IOException e) {
                                    System.out.println("handler: " + e);
                                }
                            }
                        };
                        h.start();
                    }
                } catch (IOException e) {
                    System.out.println("acceptor: " + e);
                }
            }
        };
        acceptor.start();
        Socket[] sockets = new Socket[N];
        for (int i = 0; i < N; i++) sockets[i] = new Socket(InetAddress.getByName("127.0.0.1"), server.getLocalPort());
        for (int i = 0; i < N; i++) {
            DataOutputStream out = new DataOutputStream(sockets[i].getOutputStream());
            out.writeInt(i);
            out.flush();
        }
        int right = 0, ended = 0;
        for (int i = 0; i < N; i++) {
            DataInputStream in = new DataInputStream(sockets[i].getInputStream());
            if (in.readInt() == i * 3 + 1) right++;
            if (in.read() == -1) ended++;
            sockets[i].close();
        }
        acceptor.join();
        server.close();
        System.out.println("answers right: " + right);
        System.out.println("streams ended: " + ended);
    }
}
// expect: answers right: 200
// expect: streams ended: 200
