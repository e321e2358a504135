// 10 MB each way through one loopback connection, far more than the socket
// buffers hold, so writes are cut into partial sends and reads into partial
// receives: one write of the whole array, reads of odd sizes, a checksum of
// what arrived; then the echo of it back in pieces of many sizes.
// gc-stress: skip
import java.io.*;
import java.net.*;

public class BigTransfer {
    static final int SIZE = 10 * 1024 * 1024;

    static long checksum(byte[] b, int off, int len, long sum) {
        for (int i = off; i < off + len; i++) sum = sum * 31 + b[i];
        return sum;
    }

    public static void main(String[] args) throws Exception {
        final byte[] data = new byte[SIZE];
        for (int i = 0; i < SIZE; i++) data[i] = (byte) (i * 7 + (i >> 11));
        final long expected = checksum(data, 0, SIZE, 17);
        final ServerSocket server = new ServerSocket(0);
        Thread peer = new Thread() {
            public void run() {
                try {
                    Socket c = server.accept();
                    InputStream in = c.getInputStream();
                    OutputStream out = c.getOutputStream();
                    byte[] buf = new byte[SIZE];
                    int got = 0, reads = 0;
                    int[] sizes = {1, 1000, 65536, 3, 777777};
                    while (got < SIZE) {
                        int want = Math.min(sizes[reads % sizes.length], SIZE - got);
                        int n = in.read(buf, got, want);
                        if (n < 0) break;
                        got += n;
                        reads++;
                    }
                    System.out.println("server got " + got + " bytes, checksum " + (checksum(buf, 0, got, 17) == expected));
                    int sent = 0, k = 0;
                    int[] pieces = {4096, 1, 100000, 13, 2000000};
                    while (sent < got) {
                        int n = Math.min(pieces[k++ % pieces.length], got - sent);
                        out.write(buf, sent, n);
                        sent += n;
                    }
                    c.close();
                } catch (IOException e) {
                    System.out.println("server: " + e);
                }
            }
        };
        peer.start();
        Socket s = new Socket("127.0.0.1", server.getLocalPort());
        final OutputStream out = s.getOutputStream();
        Thread writer = new Thread() {
            public void run() {
                try {
                    out.write(data);
                    out.flush();
                } catch (IOException e) {
                    System.out.println("writer: " + e);
                }
            }
        };
        writer.start();
        InputStream in = s.getInputStream();
        byte[] back = new byte[SIZE];
        int got = 0;
        while (got < SIZE) {
            int n = in.read(back, got, Math.min(50000, SIZE - got));
            if (n < 0) break;
            got += n;
        }
        writer.join();
        peer.join();
        System.out.println("client got " + got + " bytes back, checksum " + (checksum(back, 0, got, 17) == expected));
        System.out.println("then end of stream: " + in.read());
        s.close();
        server.close();
    }
}
// expect: server got 10485760 bytes, checksum true
// expect: client got 10485760 bytes back, checksum true
// expect: then end of stream: -1
