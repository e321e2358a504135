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

        byte[] input = new byte[30000];
        for (int i = 0; i < input.length; i++) input[i] = (byte) ("deflater " + (i % 13)).charAt(i % 10);
        for (boolean nowrap : new boolean[] {false, true}) {
            Deflater def = new Deflater(Deflater.BEST_COMPRESSION, nowrap);
            def.setInput(input);
            def.finish();
            ByteArrayOutputStream comp = new ByteArrayOutputStream();
            byte[] piece = new byte[100];
            while (!def.finished()) comp.write(piece, 0, def.deflate(piece));
            def.end();
            Inflater inf = new Inflater(nowrap);
            byte[] c = comp.toByteArray();
            inf.setInput(c, 0, c.length);
            byte[] result = new byte[input.length + 10];
            int got = 0;
            try {
                while (!inf.finished() && got < result.length) got += inf.inflate(result, got, java.lang.Math.min(777, result.length - got));
            } catch (DataFormatException ex) {
                System.out.println("bad data");
            }
            inf.end();
            System.out.println("nowrap " + nowrap + ": " + got + " " + Arrays.equals(Arrays.copyOf(result, got), input)
                    + " " + (c.length < input.length / 10));
        }
        Inflater broken = new Inflater();
        broken.setInput(new byte[] {1, 2, 3, 4, 5, 6, 7, 8});
        try {
            broken.inflate(new byte[10]);
            System.out.println("no error");
        } catch (DataFormatException ex) {
            System.out.println("corrupt: DataFormatException");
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
// expect: nowrap false: 30000 true true
// expect: nowrap true: 30000 true true
// expect: corrupt: DataFormatException
// expect: [plain.txt, plain.txt.gz]
// expect: true true true false
