// In-memory streams: byte array and data streams, readers and writers with UTF-8, buffered line
// reading, PrintWriter, Scanner and StringTokenizer; standard input at its end.
import java.io.*;
import java.util.Scanner;
import java.util.StringTokenizer;

public class Streams {
    public static void main(String[] args) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream data = new DataOutputStream(bytes);
        data.writeInt(-2);
        data.writeLong(1L << 40);
        data.writeDouble(2.5);
        data.writeUTF("h\u00e9llo");
        data.writeBoolean(true);
        data.writeShort(-3);
        data.flush();
        System.out.println(bytes.size() + " " + data.size());
        DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes.toByteArray()));
        System.out.println(in.readInt() + " " + in.readLong() + " " + in.readDouble() + " " + in.readUTF() + " " + in.readBoolean() + " " + in.readShort());
        try {
            in.readByte();
        } catch (EOFException e) {
            System.out.println("EOF");
        }
        StringWriter sw = new StringWriter();
        PrintWriter pw = new PrintWriter(sw);
        pw.println("first line");
        pw.printf("%d-%s%n", 7, "x");
        pw.print(3.5);
        pw.println();
        pw.print("no newline at end");
        pw.flush();
        BufferedReader br = new BufferedReader(new StringReader(sw.toString()));
        String line;
        int n = 0;
        while ((line = br.readLine()) != null) System.out.println(++n + ": " + line);
        byte[] utf8 = "a\u00e9\u20ac\ud83d\ude00z\r\nsecond".getBytes("UTF-8");
        System.out.println(utf8.length);
        BufferedReader r = new BufferedReader(new InputStreamReader(new ByteArrayInputStream(utf8), "UTF-8"));
        String l1 = r.readLine();
        System.out.println(l1.length() + " " + (int) l1.charAt(1) + " " + (int) l1.charAt(2) + " " + r.readLine() + " " + r.readLine());
        byte[] bad = {(byte) 0xE1, (byte) 0xED, (byte) 0xB2, (byte) 0xFE, 'a', (byte) 0xE0, (byte) 0x80, (byte) 0xED, (byte) 0xA0,
            (byte) 0x80, (byte) 0xF0, (byte) 0x9F, (byte) 0x98, (byte) 0x80, (byte) 0xC3};
        Reader badReader = new InputStreamReader(new ByteArrayInputStream(bad), "UTF-8");
        StringBuilder codes = new StringBuilder();
        int ch;
        while ((ch = badReader.read()) >= 0) codes.append(Integer.toHexString(ch)).append(' ');
        String decoded = new String(bad, "UTF-8");
        StringBuilder codes2 = new StringBuilder();
        for (int k = 0; k < decoded.length(); k++) codes2.append(Integer.toHexString(decoded.charAt(k))).append(' ');
        System.out.println(codes.toString().trim() + " | " + codes2.toString().trim());
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        Writer w = new BufferedWriter(new OutputStreamWriter(out, "UTF-8"));
        w.write("\u00fcber");
        w.write('!');
        w.close();
        System.out.println(out.size() + " " + out.toString("UTF-8"));
        PrintStream ps = new PrintStream(out, true);
        ps.print('x');
        ps.println(42L);
        System.out.println(out.toString().trim());
        Scanner sc = new Scanner("12 apples and 3.5 pears\nsecond line");
        System.out.println(sc.nextInt() + " " + sc.next() + " " + sc.hasNextInt() + " " + sc.next() + " " + sc.nextDouble() + " [" + sc.nextLine() + "] [" + sc.nextLine() + "] " + sc.hasNext());
        StringTokenizer st = new StringTokenizer("a=1;b=2", "=;");
        StringBuilder sb = new StringBuilder();
        while (st.hasMoreTokens()) sb.append(st.nextToken()).append('|');
        System.out.println(sb + " " + new StringTokenizer("x y  z").countTokens());
        System.out.println(System.in.read() + " " + new BufferedReader(new InputStreamReader(System.in)).readLine());
        InputStream counted = new ByteArrayInputStream(new byte[100]);
        System.out.println(counted.skip(30) + " " + counted.available() + " " + counted.read(new byte[200]) + " " + counted.read());
    }
}

// expect: 31 31
// expect: -2 1099511627776 2.5 héllo true -3
// expect: EOF
// expect: 1: first line
// expect: 2: 7-x
// expect: 3: 3.5
// expect: 4: no newline at end
// expect: 19
// expect: 6 233 8364 second null
// expect: fffd fffd fffd 61 fffd fffd fffd d83d de00 fffd | fffd fffd fffd 61 fffd fffd fffd d83d de00 fffd
// expect: 6 über!
// expect: über!x42
// expect: 12 apples false and 3.5 [ pears] [second line] false
// expect: a|1|b|2| 3
// expect: -1 null
// expect: 30 70 70 -1
