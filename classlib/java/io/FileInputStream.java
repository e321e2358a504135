/* The bytes of a file. */
package java.io;

import zub.io.RandomAccessFile;

public class FileInputStream extends InputStream {
    private RandomAccessFile file;

    public FileInputStream(String name) throws FileNotFoundException {
        if (name == null) throw new NullPointerException();
        RandomAccessFile f = new RandomAccessFile(name, RandomAccessFile.READ_ONLY);
        if (!f.wasOpened() || new File(name).isDirectory()) {
            if (f.wasOpened()) f.close();
            throw new FileNotFoundException(name + (new File(name).isDirectory() ? " (Is a directory)" : " (No such file or directory)"));
        }
        file = f;
    }

    public FileInputStream(File file) throws FileNotFoundException {
        this(file.getPath());
    }

    private RandomAccessFile open() throws IOException {
        if (file == null) throw new IOException("Stream Closed");
        return file;
    }

    public int read() throws IOException {
        byte[] b = new byte[1];
        return read(b, 0, 1) <= 0 ? -1 : b[0] & 0xFF;
    }

    public int read(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (len == 0) return 0;
        return open().nativeRead(b, off, len, false);
    }

    public long skip(long n) throws IOException {
        RandomAccessFile f = open();
        int pos = f.getFilePosition();
        int target = (int) Math.min((long) f.getLength(), pos + Math.max(0, n));
        f.seek(target);
        return target - pos;
    }

    public int available() throws IOException {
        RandomAccessFile f = open();
        return Math.max(0, f.getLength() - f.getFilePosition());
    }

    public void close() throws IOException {
        if (file != null) {
            file.close();
            file = null;
        }
    }
}
