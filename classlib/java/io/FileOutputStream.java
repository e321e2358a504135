/* Bytes written to a file, which is emptied first unless appending. */
package java.io;

import zub.io.RandomAccessFile;

public class FileOutputStream extends OutputStream {
    private RandomAccessFile file;

    public FileOutputStream(String name) throws FileNotFoundException {
        this(name, false);
    }

    public FileOutputStream(String name, boolean append) throws FileNotFoundException {
        if (name == null) throw new NullPointerException();
        RandomAccessFile f = new RandomAccessFile(name, RandomAccessFile.WRITE_ONLY);
        if (!f.wasOpened()) throw new FileNotFoundException(name + " (" + f.error + ")");
        if (append) {
            f.seek(f.getLength());
        } else {
            f.nativeSetLength(0);
        }
        file = f;
    }

    public FileOutputStream(File file) throws FileNotFoundException {
        this(file.getPath(), false);
    }

    public FileOutputStream(File file, boolean append) throws FileNotFoundException {
        this(file.getPath(), append);
    }

    private RandomAccessFile open() throws IOException {
        if (file == null) throw new IOException("Stream Closed");
        return file;
    }

    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    public void write(byte[] b, int off, int len) throws IOException {
        if (off < 0 || len < 0 || off > b.length - len) throw new IndexOutOfBoundsException();
        if (len > 0) open().nativeWrite(b, off, len);
    }

    public void close() throws IOException {
        if (file != null) {
            file.close();
            file = null;
        }
    }
}
