// Sequential write and read of a file through RandomAccessFile and through buffered streams
// (SE subset only, so it runs on zub and on a standard JVM). Usage: IoBench FILE [MB].
import java.io.*;

public class IoBench {
    public static void main(String[] args) throws IOException {
        String path = args[0];
        int mb = args.length > 1 ? Integer.parseInt(args[1]) : 256;
        byte[] chunk = new byte[64 * 1024];
        for (int i = 0; i < chunk.length; i++) chunk[i] = (byte) (i * 31);
        long total = (long) mb << 20;

        long t0 = System.nanoTime();
        RandomAccessFile raf = new RandomAccessFile(path, "rw");
        raf.setLength(0);
        for (long done = 0; done < total; done += chunk.length) raf.write(chunk, 0, chunk.length);
        raf.close();
        double w = seconds(t0);
        t0 = System.nanoTime();
        raf = new RandomAccessFile(path, "r");
        long read = 0;
        int n;
        while ((n = raf.read(chunk, 0, chunk.length)) > 0) read += n;
        raf.close();
        report("RandomAccessFile", mb, w, seconds(t0), read == total);

        t0 = System.nanoTime();
        OutputStream out = new BufferedOutputStream(new FileOutputStream(path));
        byte[] small = new byte[512];
        for (long done = 0; done < total; done += small.length) out.write(small, 0, small.length);
        out.close();
        w = seconds(t0);
        t0 = System.nanoTime();
        InputStream in = new BufferedInputStream(new FileInputStream(path));
        read = 0;
        while ((n = in.read(small, 0, small.length)) > 0) read += n;
        in.close();
        report("buffered streams", mb, w, seconds(t0), read == total);
        new File(path).delete();
    }

    private static double seconds(long t0) {
        return (System.nanoTime() - t0) / 1e9;
    }

    private static void report(String what, int mb, double w, double r, boolean ok) {
        System.out.println(what + ": write " + (int) (mb / w) + " MB/s, read " + (int) (mb / r) + " MB/s" + (ok ? "" : " (short read)"));
    }
}
