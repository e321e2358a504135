// Compression: a file written, read back, compressed with gzip and with the zlib format, decompressed,
// its directory listed and everything deleted; corrupt gzip data is refused.
import java.io.*;
import java.util.Arrays;
import java.util.zip.*;

public class Compress {
    public static void main(String[] args) throws IOException {
        File dir = new File(System.getProperty("java.io.tmpdir", "/tmp"),
                "zub-compress-" + Long.toHexString(System.currentTimeMillis()) + "-" + (int) (Math.random() * 1e6));
        System.out.println(dir.mkdir());
        File plain = new File(dir, "plain.txt");
        PrintWriter pw = new PrintWriter(new BufferedWriter(new FileWriter(plain)));
        for (int i = 0; i < 2000; i++) pw.println("line " + i + " of the file, repeated " + (i % 7));
        pw.close();
        System.out.println("plain " + plain.length());

        File gz = new File(dir, "plain.txt.gz");
        OutputStream out = new GZIPOutputStream(new BufferedOutputStream(new FileOutputStream(gz)));
        InputStream in = new BufferedInputStream(new FileInputStream(plain));
        byte[] buf = new byte[1000];
        int n;
        while ((n = in.read(buf)) > 0) out.write(buf, 0, n);
        in.close();
        out.close();
        System.out.println("smaller " + (gz.length() < plain.length() / 4));

        BufferedReader br = new BufferedReader(new InputStreamReader(new GZIPInputStream(new FileInputStream(gz)), "UTF-8"));
        String line;
        int lines = 0;
        String last = null;
        while ((line = br.readLine()) != null) {
            lines++;
            last = line;
        }
        br.close();
        System.out.println(lines + " lines, last: " + last);

        ByteArrayOutputStream packed = new ByteArrayOutputStream();
        DeflaterOutputStream dos = new DeflaterOutputStream(packed);
        DataOutputStream data = new DataOutputStream(dos);
        data.writeInt(123456789);
        data.writeUTF("h\u00e9llo");
        data.writeLong(-5L);
        data.close();
        DataInputStream back = new DataInputStream(new InflaterInputStream(new ByteArrayInputStream(packed.toByteArray())));
        System.out.println(back.readInt() + " " + back.readUTF() + " " + back.readLong() + " " + back.read());
        back.close();

        ByteArrayOutputStream empty = new ByteArrayOutputStream();
        new GZIPOutputStream(empty).close();
        InputStream e = new GZIPInputStream(new ByteArrayInputStream(empty.toByteArray()));
        System.out.println("empty " + e.read());
        e.close();

        byte[] bad = empty.toByteArray();
        bad[0] = 0;
        try {
            new GZIPInputStream(new ByteArrayInputStream(bad));
            System.out.println("accepted");
        } catch (ZipException ex) {
            System.out.println("refused");
        }

        String[] names = dir.list();
        Arrays.sort(names);
        System.out.println(Arrays.toString(names));
        System.out.println(gz.delete() + " " + plain.delete() + " " + dir.delete() + " " + dir.exists());
    }
}
// expect: true
// expect: plain 66890
// expect: smaller true
// expect: 2000 lines, last: line 1999 of the file, repeated 4
// expect: 123456789 héllo -5 -1
// expect: empty -1
// expect: refused
// expect: [plain.txt, plain.txt.gz]
// expect: true true true false
