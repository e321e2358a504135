// RandomAccessFile: modes, writing and reading typed values, seeking beyond the end, growing and
// shrinking, and the errors of a missing file and a read-only file.
import java.io.*;

public class RandomFileAccess {
    public static void main(String[] args) throws IOException {
        File dir = new File(System.getProperty("java.io.tmpdir", "/tmp"),
                "zub-raf-" + Long.toHexString(System.currentTimeMillis()) + "-" + (int) (Math.random() * 1e6));
        dir.mkdir();
        File f = new File(dir, "data.bin");
        try {
            new RandomAccessFile(f, "r");
        } catch (FileNotFoundException e) {
            System.out.println("missing: not found");
        }
        RandomAccessFile raf = new RandomAccessFile(f, "rw");
        raf.writeInt(42);
        raf.writeLong(-7L);
        raf.writeUTF("zub");
        raf.writeDouble(2.5);
        System.out.println("pointer " + raf.getFilePointer() + " length " + raf.length());
        raf.seek(0);
        System.out.println(raf.readInt() + " " + raf.readLong() + " " + raf.readUTF() + " " + raf.readDouble());
        System.out.println("at end " + raf.read());
        raf.seek(40);
        raf.write('!');
        System.out.println("length " + raf.length());
        raf.seek(30);
        System.out.println("gap " + raf.read() + " " + raf.read());
        raf.setLength(10);
        System.out.println("shrunk " + raf.length() + " pointer " + raf.getFilePointer());
        raf.seek(2);
        raf.setLength(100);
        System.out.println("grown " + raf.length() + " pointer " + raf.getFilePointer());
        raf.close();
        try {
            raf.read();
        } catch (IOException e) {
            System.out.println("closed: refused");
        }
        RandomAccessFile ro = new RandomAccessFile(f, "r");
        try {
            ro.write(1);
        } catch (IOException e) {
            System.out.println("read-only: refused");
        }
        byte[] b = new byte[4];
        ro.readFully(b);
        System.out.println(b[0] + " " + b[1] + " " + b[2] + " " + b[3]);
        ro.close();
        System.out.println(f.delete() + " " + dir.delete());
    }
}
// expect: missing: not found
// expect: pointer 25 length 25
// expect: 42 -7 zub 2.5
// expect: at end -1
// expect: length 41
// expect: gap 0 0
// expect: shrunk 10 pointer 10
// expect: grown 100 pointer 2
// expect: closed: refused
// expect: read-only: refused
// expect: 0 0 0 42
// expect: true true
