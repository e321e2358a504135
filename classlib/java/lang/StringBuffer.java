/* A growable character buffer; same as StringBuilder, kept for older code. */
package java.lang;

public final class StringBuffer extends AbstractStringBuilder implements java.io.Serializable {
    public StringBuffer() {
        super(16);
    }

    public StringBuffer(int capacity) {
        super(capacity);
    }

    public StringBuffer(String str) {
        super(str.length() + 16);
        appendText(str);
    }

    public StringBuffer(CharSequence seq) {
        super(seq.length() + 16);
        appendSequence(seq, 0, seq.length());
    }

    public synchronized StringBuffer append(Object obj) {
        appendText(String.valueOf(obj));
        return this;
    }

    public synchronized StringBuffer append(String str) {
        appendText(str);
        return this;
    }

    public synchronized StringBuffer append(StringBuffer sb) {
        appendText(sb == null ? null : sb.toString());
        return this;
    }

    public synchronized StringBuffer append(CharSequence s) {
        appendText(s == null ? null : s.toString());
        return this;
    }

    public synchronized StringBuffer append(CharSequence s, int start, int end) {
        appendSequence(s, start, end);
        return this;
    }

    public synchronized StringBuffer append(char[] str) {
        appendChars(str, 0, str.length);
        return this;
    }

    public synchronized StringBuffer append(char[] str, int offset, int len) {
        appendChars(str, offset, len);
        return this;
    }

    public synchronized StringBuffer append(boolean b) {
        appendText(b ? "true" : "false");
        return this;
    }

    public synchronized StringBuffer append(char c) {
        appendChar(c);
        return this;
    }

    public synchronized StringBuffer append(int i) {
        appendText(Integer.toString(i));
        return this;
    }

    public synchronized StringBuffer append(long l) {
        appendText(Long.toString(l));
        return this;
    }

    public synchronized StringBuffer append(float f) {
        appendText(Float.toString(f));
        return this;
    }

    public synchronized StringBuffer append(double d) {
        appendText(Double.toString(d));
        return this;
    }

    public synchronized StringBuffer appendCodePoint(int codePoint) {
        appendChars(Character.toChars(codePoint), 0, Character.charCount(codePoint));
        return this;
    }

    public synchronized StringBuffer delete(int start, int end) {
        deleteRange(start, end);
        return this;
    }

    public synchronized StringBuffer deleteCharAt(int index) {
        deleteAt(index);
        return this;
    }

    public synchronized StringBuffer replace(int start, int end, String str) {
        replaceRange(start, end, str);
        return this;
    }

    public synchronized StringBuffer insert(int offset, String str) {
        insertText(offset, str);
        return this;
    }

    public synchronized StringBuffer insert(int offset, Object obj) {
        insertText(offset, String.valueOf(obj));
        return this;
    }

    public synchronized StringBuffer insert(int offset, char[] str) {
        insertText(offset, new String(str));
        return this;
    }

    public synchronized StringBuffer insert(int offset, CharSequence s) {
        insertText(offset, String.valueOf(s));
        return this;
    }

    public synchronized StringBuffer insert(int offset, boolean b) {
        insertText(offset, String.valueOf(b));
        return this;
    }

    public synchronized StringBuffer insert(int offset, char c) {
        insertText(offset, String.valueOf(c));
        return this;
    }

    public synchronized StringBuffer insert(int offset, int i) {
        insertText(offset, String.valueOf(i));
        return this;
    }

    public synchronized StringBuffer insert(int offset, long l) {
        insertText(offset, String.valueOf(l));
        return this;
    }

    public synchronized StringBuffer insert(int offset, float f) {
        insertText(offset, String.valueOf(f));
        return this;
    }

    public synchronized StringBuffer insert(int offset, double d) {
        insertText(offset, String.valueOf(d));
        return this;
    }

    public synchronized StringBuffer reverse() {
        reverseChars();
        return this;
    }

    public synchronized String toString() {
        return new String(value, 0, count);
    }
}
