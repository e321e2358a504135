/*
 * Echo load over 127.0.0.1 (bench/net_bench.sh runs it).
 *
 *   EchoLoad server PORTFILE          echo server: a thread per connection echoes
 *                                     every byte; writes its port to PORTFILE
 *   EchoLoad client PORT N M SIZE     N clients at once, each sends M messages of
 *                                     SIZE bytes and waits for each echo
 *
 * The client prints the messages echoed intact, the throughput and the round-
 * trip latency percentiles. Only what zub's class library has is used, so the
 * server runs on zub and on the JDK from the same class files.
 */
import java.io.*;
import java.net.*;
import java.util.Arrays;

public class EchoLoad {
    public static void main(String[] args) throws Exception {
        if (args.length >= 2 && args[0].equals("server")) {
            server(args[1]);
        } else if (args.length >= 5 && args[0].equals("client")) {
            client(Integer.parseInt(args[1]), Integer.parseInt(args[2]), Integer.parseInt(args[3]),
                    Integer.parseInt(args[4]));
        } else {
            System.out.println("usage: EchoLoad server PORTFILE | client PORT N M SIZE");
            System.exit(2);
        }
    }

    static void server(String portFile) throws IOException {
        final ServerSocket server = new ServerSocket(0, 1000, InetAddress.getByName("127.0.0.1"));
        Writer w = new FileWriter(portFile + ".tmp");
        w.write(server.getLocalPort() + "\n");
        w.close();
        new File(portFile + ".tmp").renameTo(new File(portFile));
        for (;;) {
            final Socket c = server.accept();
            Thread t = new Thread() {
                public void run() {
                    try {
                        c.setTcpNoDelay(true);
                        InputStream in = c.getInputStream();
                        OutputStream out = c.getOutputStream();
                        byte[] buf = new byte[16384];
                        int n;
                        while ((n = in.read(buf)) > 0) out.write(buf, 0, n);
                        c.close();
                    } catch (IOException e) {
                        System.out.println("server: " + e);
                    }
                }
            };
            t.setDaemon(true);
            t.start();
        }
    }

    static void client(final int port, int clients, final int messages, final int size) throws Exception {
        final long[][] latencies = new long[clients][messages];
        final int[] intact = new int[clients];
        Thread[] threads = new Thread[clients];
        long start = System.nanoTime();
        for (int i = 0; i < clients; i++) {
            final int id = i;
            threads[i] = new Thread() {
                public void run() {
                    try {
                        Socket s = new Socket("127.0.0.1", port);
                        s.setTcpNoDelay(true);
                        DataInputStream in = new DataInputStream(s.getInputStream());
                        OutputStream out = s.getOutputStream();
                        byte[] msg = new byte[size], back = new byte[size];
                        for (int m = 0; m < messages; m++) {
                            for (int k = 0; k < size; k++) msg[k] = (byte) (id * 31 + m * 7 + k);
                            long t0 = System.nanoTime();
                            out.write(msg);
                            in.readFully(back);
                            latencies[id][m] = System.nanoTime() - t0;
                            if (Arrays.equals(msg, back)) intact[id]++;
                        }
                        s.close();
                    } catch (IOException e) {
                        System.out.println("client " + id + ": " + e);
                    }
                }
            };
            threads[i].start();
        }
        for (int i = 0; i < clients; i++) threads[i].join();
        double seconds = (System.nanoTime() - start) / 1e9;
        long total = (long) clients * messages, ok = 0;
        long[] all = new long[(int) total];
        for (int i = 0; i < clients; i++) {
            ok += intact[i];
            System.arraycopy(latencies[i], 0, all, i * messages, messages);
        }
        Arrays.sort(all);
        System.out.printf("messages %d intact %d lost %d%n", total, ok, total - ok);
        System.out.printf("throughput %.0f msg/s %.2f MB/s in %.2f s%n", total / seconds,
                total * (double) size * 2 / seconds / 1e6, seconds);
        System.out.printf("latency us p50 %.0f p90 %.0f p99 %.0f max %.0f%n", pct(all, 50), pct(all, 90), pct(all, 99),
                all[all.length - 1] / 1e3);
    }

    static double pct(long[] sorted, int p) {
        int i = (int) Math.min(sorted.length - 1, (long) sorted.length * p / 100);
        return sorted[i] / 1e3;
    }
}
