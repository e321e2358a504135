/* A growable character buffer for one coroutine at a time (the usual case). */
package java.lang;

public final class StringBuilder extends AbstractStringBuilder implements java.io.Serializable {
    public StringBuilder() {
        super(16);
    }

    public StringBuilder(int capacity) {
        super(capacity);
    }

    public StringBuilder(String str) {
        super(str.length() + 16);
        appendText(str);
    }

    public StringBuilder(CharSequence seq) {
        super(seq.length() + 16);
        appendSequence(seq, 0, seq.length());
    }

    public StringBuilder append(Object obj) {
        appendText(String.valueOf(obj));
        return this;
    }

    public StringBuilder append(String str) {
        appendText(str);
        return this;
    }

    public StringBuilder append(StringBuffer sb) {
        appendText(sb == null ? null : sb.toString());
        return this;
    }

    public StringBuilder append(CharSequence s) {
        appendText(s == null ? null : s.toString());
        return this;
    }

    public StringBuilder append(CharSequence s, int start, int end) {
        appendSequence(s, start, end);
        return this;
    }

    public StringBuilder append(char[] str) {
        appendChars(str, 0, str.length);
        return this;
    }

    public StringBuilder append(char[] str, int offset, int len) {
        appendChars(str, offset, len);
        return this;
    }

    public StringBuilder append(boolean b) {
        appendText(b ? "true" : "false");
        return this;
    }

    public StringBuilder append(char c) {
        appendChar(c);
        return this;
    }

    public StringBuilder append(int i) {
        appendText(Integer.toString(i));
        return this;
    }

    public StringBuilder append(long l) {
        appendText(Long.toString(l));
        return this;
    }

    public StringBuilder append(float f) {
        appendText(Float.toString(f));
        return this;
    }

    public StringBuilder append(double d) {
        appendText(Double.toString(d));
        return this;
    }

    public StringBuilder appendCodePoint(int codePoint) {
        appendChars(Character.toChars(codePoint), 0, Character.charCount(codePoint));
        return this;
    }

    public StringBuilder delete(int start, int end) {
        deleteRange(start, end);
        return this;
    }

    public StringBuilder deleteCharAt(int index) {
        deleteAt(index);
        return this;
    }

    public StringBuilder replace(int start, int end, String str) {
        replaceRange(start, end, str);
        return this;
    }

    public StringBuilder insert(int offset, String str) {
        insertText(offset, str);
        return this;
    }

    public StringBuilder insert(int offset, Object obj) {
        insertText(offset, String.valueOf(obj));
        return this;
    }

    public StringBuilder insert(int offset, char[] str) {
        insertText(offset, new String(str));
        return this;
    }

    public StringBuilder insert(int offset, CharSequence s) {
        insertText(offset, String.valueOf(s));
        return this;
    }

    public StringBuilder insert(int offset, boolean b) {
        insertText(offset, String.valueOf(b));
        return this;
    }

    public StringBuilder insert(int offset, char c) {
        insertText(offset, String.valueOf(c));
        return this;
    }

    public StringBuilder insert(int offset, int i) {
        insertText(offset, String.valueOf(i));
        return this;
    }

    public StringBuilder insert(int offset, long l) {
        insertText(offset, String.valueOf(l));
        return this;
    }

    public StringBuilder insert(int offset, float f) {
        insertText(offset, String.valueOf(f));
        return this;
    }

    public StringBuilder insert(int offset, double d) {
        insertText(offset, String.valueOf(d));
        return this;
    }

    public StringBuilder reverse() {
        reverseChars();
        return this;
    }

    public String toString() {
        return new String(value, 0, count);
    }
}
