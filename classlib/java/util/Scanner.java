/* Reads tokens and lines of text from an input stream or a string.
 * Tokens are separated by whitespace. */
package java.util;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.Reader;
import java.io.StringReader;

public final class Scanner implements Iterator<String>, java.io.Closeable {
    private final BufferedReader in;
    private int peeked = -2; // -2: nothing peeked
    private boolean closed;

    public Scanner(InputStream source) {
        in = new BufferedReader(new InputStreamReader(source));
    }

    public Scanner(String source) {
        in = new BufferedReader(new StringReader(source));
    }

    public Scanner(Reader source) {
        in = new BufferedReader(source);
    }

    private int peek() {
        if (closed) throw new IllegalStateException("Scanner closed");
        if (peeked == -2) {
            try {
                peeked = in.read();
            } catch (IOException e) {
                peeked = -1;
            }
        }
        return peeked;
    }

    private int read() {
        int c = peek();
        peeked = -2;
        return c;
    }

    private void skipSpace() {
        while (peek() >= 0 && Character.isWhitespace((char) peek())) read();
    }

    private String token;

    private String peekToken() {
        if (token != null) return token;
        skipSpace();
        if (peek() < 0) return null;
        StringBuilder sb = new StringBuilder();
        while (peek() >= 0 && !Character.isWhitespace((char) peek())) sb.append((char) read());
        token = sb.toString();
        return token;
    }

    public boolean hasNext() {
        return peekToken() != null;
    }

    public String next() {
        String t = peekToken();
        if (t == null) throw new NoSuchElementException();
        token = null;
        return t;
    }

    public boolean hasNextLine() {
        return token != null || peek() >= 0;
    }

    public String nextLine() {
        StringBuilder sb = new StringBuilder();
        if (token != null) {
            sb.append(token);
            token = null;
        }
        if (peek() < 0 && sb.length() == 0) throw new NoSuchElementException("No line found");
        while (true) {
            int c = read();
            if (c < 0 || c == '\n') break;
            if (c == '\r') {
                if (peek() == '\n') read();
                break;
            }
            sb.append((char) c);
        }
        return sb.toString();
    }

    public boolean hasNextInt() {
        String t = peekToken();
        if (t == null) return false;
        try {
            Integer.parseInt(t);
            return true;
        } catch (NumberFormatException e) {
            return false;
        }
    }

    public int nextInt() {
        String t = peekToken();
        if (t == null) throw new NoSuchElementException();
        try {
            int v = Integer.parseInt(t);
            token = null;
            return v;
        } catch (NumberFormatException e) {
            throw new InputMismatchException("For input string: \"" + t + "\"");
        }
    }

    public boolean hasNextLong() {
        String t = peekToken();
        if (t == null) return false;
        try {
            Long.parseLong(t);
            return true;
        } catch (NumberFormatException e) {
            return false;
        }
    }

    public long nextLong() {
        String t = peekToken();
        if (t == null) throw new NoSuchElementException();
        try {
            long v = Long.parseLong(t);
            token = null;
            return v;
        } catch (NumberFormatException e) {
            throw new InputMismatchException("For input string: \"" + t + "\"");
        }
    }

    public boolean hasNextDouble() {
        String t = peekToken();
        if (t == null) return false;
        try {
            Double.parseDouble(t);
            return true;
        } catch (NumberFormatException e) {
            return false;
        }
    }

    public double nextDouble() {
        String t = peekToken();
        if (t == null) throw new NoSuchElementException();
        try {
            double v = Double.parseDouble(t);
            token = null;
            return v;
        } catch (NumberFormatException e) {
            throw new InputMismatchException("For input string: \"" + t + "\"");
        }
    }

    public boolean nextBoolean() {
        String t = next();
        if (t.equalsIgnoreCase("true")) return true;
        if (t.equalsIgnoreCase("false")) return false;
        throw new InputMismatchException(t);
    }

    public void close() {
        closed = true;
        try {
            in.close();
        } catch (IOException e) {
            // nothing to report
        }
    }
}
