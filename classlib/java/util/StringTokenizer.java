/* Splits a text into tokens at delimiter characters. */
package java.util;

public class StringTokenizer implements Enumeration<Object> {
    private final String str;
    private String delimiters;
    private final boolean retDelims;
    private int pos;

    public StringTokenizer(String str, String delim, boolean returnDelims) {
        this.str = str;
        delimiters = delim;
        retDelims = returnDelims;
    }

    public StringTokenizer(String str, String delim) {
        this(str, delim, false);
    }

    public StringTokenizer(String str) {
        this(str, " \t\n\r\f", false);
    }

    private int skipDelimiters(int p) {
        while (!retDelims && p < str.length() && delimiters.indexOf(str.charAt(p)) >= 0) p++;
        return p;
    }

    private int scanToken(int p) {
        int start = p;
        while (p < str.length() && delimiters.indexOf(str.charAt(p)) < 0) p++;
        if (retDelims && start == p && p < str.length()) p++;
        return p;
    }

    public boolean hasMoreTokens() {
        return skipDelimiters(pos) < str.length();
    }

    public String nextToken() {
        pos = skipDelimiters(pos);
        if (pos >= str.length()) throw new NoSuchElementException();
        int start = pos;
        pos = scanToken(pos);
        return str.substring(start, pos);
    }

    public String nextToken(String delim) {
        delimiters = delim;
        return nextToken();
    }

    public boolean hasMoreElements() {
        return hasMoreTokens();
    }

    public Object nextElement() {
        return nextToken();
    }

    public int countTokens() {
        int count = 0;
        int p = pos;
        while (true) {
            p = skipDelimiters(p);
            if (p >= str.length()) break;
            p = scanToken(p);
            count++;
        }
        return count;
    }
}
