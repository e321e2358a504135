// Two servers accepting at the same time, each in its own thread, while
// clients connect to both in turns: every connection reaches the server it
// was made to (the first bytes name the server), none is lost or swapped.
// Then a server closed while a thread waits in accept: the wait ends.
import java.io.*;
import java.net.*;

public class TwoServers {
    static final int ROUNDS = 20;

    static Thread serve(final ServerSocket server, final String name, final int[] right) {
        Thread t = new Thread() {
            public void run() {
                try {
                    for (int i = 0; i < ROUNDS; i++) {
                        Socket c = server.accept();
                        int b = c.getInputStream().read();
                        if (b == name.charAt(0)) right[0]++;
                        c.getOutputStream().write(b);
                        c.close();
                    }
                } catch (IOException e) {
                    System.out.println(name + ": " + e);
                }
            }
        };
        t.start();
        return t;
    }

    public static void main(String[] args) throws Exception {
        InetAddress local = InetAddress.getByName("127.0.0.1");
        ServerSocket a = new ServerSocket(0, 50, local), b = new ServerSocket(0, 50, local);
        int[] rightA = {0}, rightB = {0};
        Thread ta = serve(a, "A", rightA), tb = serve(b, "B", rightB);
        Thread.sleep(50);  // both accepts wait now
        int echoed = 0;
        for (int i = 0; i < ROUNDS; i++) {
            Socket sb = new Socket(local, b.getLocalPort());
            Socket sa = new Socket(local, a.getLocalPort());
            sa.getOutputStream().write('A');
            sb.getOutputStream().write('B');
            if (sa.getInputStream().read() == 'A') echoed++;
            if (sb.getInputStream().read() == 'B') echoed++;
            sa.close();
            sb.close();
        }
        ta.join();
        tb.join();
        System.out.println("server A got its own: " + rightA[0] + ", server B: " + rightB[0] + ", echoed " + echoed);
        a.close();
        b.close();

        final ServerSocket waiting = new ServerSocket(0, 5, local);
        Thread acceptor = new Thread() {
            public void run() {
                try {
                    waiting.accept();
                    System.out.println("accepted nothing?");
                } catch (IOException e) {
                    System.out.println("waiting accept ended: " + e.getClass().getSimpleName() + " " + e.getMessage());
                }
            }
        };
        acceptor.start();
        Thread.sleep(100);
        waiting.close();
        acceptor.join();
    }
}
// expect: server A got its own: 20, server B: 20, echoed 40
// expect: waiting accept ended: SocketException Socket closed
