/* Characters encoded into a byte stream (UTF-8 by default). */
package java.io;

public class OutputStreamWriter extends Writer {
    private final OutputStream out;
    private final String charset;

    public OutputStreamWriter(OutputStream out) {
        this.out = out;
        charset = "UTF-8";
    }

    public OutputStreamWriter(OutputStream out, String charsetName) throws UnsupportedEncodingException {
        this.out = out;
        "".getBytes(charsetName);
        charset = charsetName;
    }

    public String getEncoding() {
        return charset;
    }

    public void write(char[] cbuf, int off, int len) throws IOException {
        out.write(new String(cbuf, off, len).getBytes(charset));
    }

    public void write(String str, int off, int len) throws IOException {
        out.write(str.substring(off, off + len).getBytes(charset));
    }

    public void flush() throws IOException {
        out.flush();
    }

    public void close() throws IOException {
        flush();
        out.close();
    }
}
