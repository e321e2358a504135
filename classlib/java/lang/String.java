/* Immutable text. The only instance field is the character array (the VM and
 * its natives rely on it being word 1 and on its length being the string's
 * length), so every operation works on whole arrays. */
package java.lang;

import java.util.ArrayList;
import java.util.Comparator;

public final class String implements java.io.Serializable, Comparable<String>, CharSequence {
    private final char[] value;

    public static final Comparator<String> CASE_INSENSITIVE_ORDER = new CaseInsensitiveComparator();

    private static final class CaseInsensitiveComparator implements Comparator<String> {
        public int compare(String a, String b) {
            return a.compareToIgnoreCase(b);
        }
    }

    /** Whether `other` occurs at `index` (flags: 1 folds a-z to A-Z, 2 needs the rest to match exactly). */
    private native boolean equals(String other, int index, int flags);

    public String() {
        value = new char[0];
    }

    public String(String original) {
        value = original.value;
    }

    public String(char[] chars) {
        value = copy(chars, 0, chars.length);
    }

    public String(char[] chars, int offset, int count) {
        checkRange(chars.length, offset, count);
        value = copy(chars, offset, count);
    }

    public String(int[] codePoints, int offset, int count) {
        checkRange(codePoints.length, offset, count);
        StringBuilder sb = new StringBuilder(count);
        for (int i = 0; i < count; i++) sb.appendCodePoint(codePoints[offset + i]);
        value = sb.toString().value;
    }

    public String(byte[] bytes) {
        this(bytes, 0, bytes.length);
    }

    public String(byte[] bytes, int offset, int length) {
        checkRange(bytes.length, offset, length);
        value = Charsets.decodeUtf8(bytes, offset, length);
    }

    public String(byte[] bytes, String charsetName) throws java.io.UnsupportedEncodingException {
        this(bytes, 0, bytes.length, charsetName);
    }

    public String(byte[] bytes, int offset, int length, String charsetName)
            throws java.io.UnsupportedEncodingException {
        checkRange(bytes.length, offset, length);
        value = Charsets.decode(bytes, offset, length, charsetName);
    }

    public String(StringBuilder sb) {
        value = sb.toString().value;
    }

    public String(StringBuffer sb) {
        value = sb.toString().value;
    }

    /** Shares `chars` without copying; only for arrays nobody else will change. */
    String(char[] chars, boolean share) {
        value = chars;
    }

    private static char[] copy(char[] src, int offset, int count) {
        char[] c = new char[count];
        System.arraycopy(src, offset, c, 0, count);
        return c;
    }

    private static void checkRange(int length, int offset, int count) {
        if (offset < 0 || count < 0 || offset > length - count) {
            throw new StringIndexOutOfBoundsException("offset " + offset + ", count " + count + ", length " + length);
        }
    }

    public int length() {
        return value.length;
    }

    public boolean isEmpty() {
        return value.length == 0;
    }

    public char charAt(int index) {
        if (index < 0 || index >= value.length) {
            throw new StringIndexOutOfBoundsException("String index out of range: " + index);
        }
        return value[index];
    }

    public int codePointAt(int index) {
        char c = charAt(index);
        if (Character.isHighSurrogate(c) && index + 1 < value.length && Character.isLowSurrogate(value[index + 1])) {
            return Character.toCodePoint(c, value[index + 1]);
        }
        return c;
    }

    public void getChars(int srcBegin, int srcEnd, char[] dst, int dstBegin) {
        if (srcBegin < 0 || srcBegin > srcEnd || srcEnd > value.length) {
            throw new StringIndexOutOfBoundsException("begin " + srcBegin + ", end " + srcEnd + ", length " + value.length);
        }
        System.arraycopy(value, srcBegin, dst, dstBegin, srcEnd - srcBegin);
    }

    public byte[] getBytes() {
        return Charsets.encodeUtf8(value);
    }

    public byte[] getBytes(String charsetName) throws java.io.UnsupportedEncodingException {
        return Charsets.encode(value, charsetName);
    }

    public boolean equals(Object obj) {
        if (this == obj) return true;
        if (!(obj instanceof String)) return false;
        char[] o = ((String) obj).value;
        char[] v = value;
        if (o == v) return true;
        if (o.length != v.length) return false;
        for (int i = 0; i < v.length; i++) {
            if (v[i] != o[i]) return false;
        }
        return true;
    }

    public boolean contentEquals(CharSequence cs) {
        if (cs.length() != value.length) return false;
        for (int i = 0; i < value.length; i++) {
            if (value[i] != cs.charAt(i)) return false;
        }
        return true;
    }

    public boolean equalsIgnoreCase(String other) {
        if (other == this) return true;
        if (other == null || other.value.length != value.length) return false;
        return regionMatches(true, 0, other, 0, value.length);
    }

    public int compareTo(String other) {
        char[] a = value, b = other.value;
        int n = Math.min(a.length, b.length);
        for (int i = 0; i < n; i++) {
            if (a[i] != b[i]) return a[i] - b[i];
        }
        return a.length - b.length;
    }

    public int compareToIgnoreCase(String other) {
        char[] a = value, b = other.value;
        int n = Math.min(a.length, b.length);
        for (int i = 0; i < n; i++) {
            char x = a[i], y = b[i];
            if (x != y) {
                x = Character.toLowerCase(Character.toUpperCase(x));
                y = Character.toLowerCase(Character.toUpperCase(y));
                if (x != y) return x - y;
            }
        }
        return a.length - b.length;
    }

    public boolean regionMatches(int toffset, String other, int ooffset, int len) {
        return regionMatches(false, toffset, other, ooffset, len);
    }

    public boolean regionMatches(boolean ignoreCase, int toffset, String other, int ooffset, int len) {
        char[] o = other.value;
        if (ooffset < 0 || toffset < 0 || toffset > (long) value.length - len || ooffset > (long) o.length - len) {
            return false;
        }
        for (int i = 0; i < len; i++) {
            char x = value[toffset + i], y = o[ooffset + i];
            if (x == y) continue;
            if (!ignoreCase) return false;
            char ux = Character.toUpperCase(x), uy = Character.toUpperCase(y);
            if (ux == uy) continue;
            if (Character.toLowerCase(ux) != Character.toLowerCase(uy)) return false;
        }
        return true;
    }

    public boolean startsWith(String prefix, int offset) {
        char[] p = prefix.value;
        if (offset < 0 || offset > value.length - p.length) return false;
        for (int i = 0; i < p.length; i++) {
            if (value[offset + i] != p[i]) return false;
        }
        return true;
    }

    public boolean startsWith(String prefix) {
        return startsWith(prefix, 0);
    }

    public boolean endsWith(String suffix) {
        return startsWith(suffix, value.length - suffix.value.length);
    }

    public int hashCode() {
        int h = 0;
        char[] v = value;
        for (int i = 0; i < v.length; i++) h = 31 * h + v[i];
        return h;
    }

    public int indexOf(int ch) {
        return indexOf(ch, 0);
    }

    public int indexOf(int ch, int fromIndex) {
        char[] v = value;
        if (fromIndex < 0) fromIndex = 0;
        if (ch >= Character.MIN_SUPPLEMENTARY_CODE_POINT) {
            return indexOf(new String(Character.toChars(ch), true), fromIndex);
        }
        for (int i = fromIndex; i < v.length; i++) {
            if (v[i] == ch) return i;
        }
        return -1;
    }

    public int lastIndexOf(int ch) {
        return lastIndexOf(ch, value.length - 1);
    }

    public int lastIndexOf(int ch, int fromIndex) {
        char[] v = value;
        if (ch >= Character.MIN_SUPPLEMENTARY_CODE_POINT) {
            return lastIndexOf(new String(Character.toChars(ch), true), fromIndex);
        }
        for (int i = Math.min(fromIndex, v.length - 1); i >= 0; i--) {
            if (v[i] == ch) return i;
        }
        return -1;
    }

    public int indexOf(String str) {
        return indexOf(str, 0);
    }

    public int indexOf(String str, int fromIndex) {
        char[] v = value, s = str.value;
        if (fromIndex < 0) fromIndex = 0;
        int last = v.length - s.length;
        outer:
        for (int i = fromIndex; i <= last; i++) {
            for (int j = 0; j < s.length; j++) {
                if (v[i + j] != s[j]) continue outer;
            }
            return i;
        }
        return -1;
    }

    public int lastIndexOf(String str) {
        return lastIndexOf(str, value.length);
    }

    public int lastIndexOf(String str, int fromIndex) {
        char[] v = value, s = str.value;
        int start = Math.min(fromIndex, v.length - s.length);
        outer:
        for (int i = start; i >= 0; i--) {
            for (int j = 0; j < s.length; j++) {
                if (v[i + j] != s[j]) continue outer;
            }
            return i;
        }
        return -1;
    }

    public String substring(int beginIndex) {
        return substring(beginIndex, value.length);
    }

    public String substring(int beginIndex, int endIndex) {
        if (beginIndex < 0 || endIndex > value.length || beginIndex > endIndex) {
            throw new StringIndexOutOfBoundsException("begin " + beginIndex + ", end " + endIndex + ", length " + value.length);
        }
        if (beginIndex == 0 && endIndex == value.length) return this;
        return new String(copy(value, beginIndex, endIndex - beginIndex), true);
    }

    public CharSequence subSequence(int beginIndex, int endIndex) {
        return substring(beginIndex, endIndex);
    }

    public String concat(String str) {
        if (str.value.length == 0) return this;
        char[] c = new char[value.length + str.value.length];
        System.arraycopy(value, 0, c, 0, value.length);
        System.arraycopy(str.value, 0, c, value.length, str.value.length);
        return new String(c, true);
    }

    public String replace(char oldChar, char newChar) {
        char[] v = value;
        int i = 0;
        while (i < v.length && v[i] != oldChar) i++;
        if (i == v.length) return this;
        char[] c = copy(v, 0, v.length);
        for (; i < c.length; i++) {
            if (c[i] == oldChar) c[i] = newChar;
        }
        return new String(c, true);
    }

    public String replace(CharSequence target, CharSequence replacement) {
        String t = target.toString(), r = replacement.toString();
        StringBuilder sb = new StringBuilder();
        if (t.value.length == 0) {
            for (int i = 0; i < value.length; i++) {
                sb.append(r).append(value[i]);
            }
            return sb.append(r).toString();
        }
        int from = 0, at;
        while ((at = indexOf(t, from)) >= 0) {
            sb.append(value, from, at - from).append(r);
            from = at + t.value.length;
        }
        if (from == 0) return this;
        return sb.append(value, from, value.length - from).toString();
    }

    public String replaceAll(String regex, String replacement) {
        return java.util.regex.Pattern.compile(regex).matcher(this).replaceAll(replacement);
    }

    public String replaceFirst(String regex, String replacement) {
        return java.util.regex.Pattern.compile(regex).matcher(this).replaceFirst(replacement);
    }

    public boolean matches(String regex) {
        return java.util.regex.Pattern.matches(regex, this);
    }

    public boolean contains(CharSequence s) {
        return indexOf(s.toString()) >= 0;
    }

    /** Splits around matches of a regular expression (see java.util.regex.Pattern for what it reads). */
    public String[] split(String regex) {
        return split(regex, 0);
    }

    public String[] split(String regex, int limit) {
        char[] r = regex.value;
        // Fast path: one plain character, or one escaped non-alphanumeric character.
        char sep = 0;
        if (r.length == 1 && ".$|()[{^?*+\\".indexOf(r[0]) < 0) {
            sep = r[0];
        } else if (r.length == 2 && r[0] == '\\' && !Character.isLetterOrDigit(r[1])) {
            sep = r[1];
        } else {
            return java.util.regex.Pattern.compile(regex).split(this, limit);
        }
        ArrayList<String> parts = new ArrayList<String>();
        int from = 0, at;
        while ((limit <= 0 || parts.size() < limit - 1) && (at = indexOf(sep, from)) >= 0) {
            parts.add(substring(from, at));
            from = at + 1;
        }
        if (from == 0) return new String[] {this};
        parts.add(substring(from));
        int n = parts.size();
        if (limit == 0) {
            while (n > 0 && parts.get(n - 1).length() == 0) n--;
        }
        String[] out = new String[n];
        for (int i = 0; i < n; i++) out[i] = parts.get(i);
        return out;
    }

    public static String join(CharSequence delimiter, CharSequence... elements) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < elements.length; i++) {
            if (i > 0) sb.append(delimiter);
            sb.append(elements[i]);
        }
        return sb.toString();
    }

    public static String join(CharSequence delimiter, Iterable<? extends CharSequence> elements) {
        StringBuilder sb = new StringBuilder();
        boolean first = true;
        for (CharSequence cs : elements) {
            if (!first) sb.append(delimiter);
            sb.append(cs);
            first = false;
        }
        return sb.toString();
    }

    public String toLowerCase() {
        char[] v = value;
        for (int i = 0; i < v.length; i++) {
            if (Character.toLowerCase(v[i]) != v[i]) {
                char[] c = copy(v, 0, v.length);
                for (; i < c.length; i++) c[i] = Character.toLowerCase(c[i]);
                return new String(c, true);
            }
        }
        return this;
    }

    public String toUpperCase() {
        char[] v = value;
        for (int i = 0; i < v.length; i++) {
            if (Character.toUpperCase(v[i]) != v[i] || v[i] == '\u00DF') {
                StringBuilder sb = new StringBuilder(v.length);
                sb.append(v, 0, i);
                for (; i < v.length; i++) {
                    if (v[i] == '\u00DF') {
                        sb.append("SS");
                    } else {
                        sb.append(Character.toUpperCase(v[i]));
                    }
                }
                return sb.toString();
            }
        }
        return this;
    }

    public String toLowerCase(java.util.Locale locale) {
        return toLowerCase();
    }

    public String toUpperCase(java.util.Locale locale) {
        return toUpperCase();
    }

    public String trim() {
        char[] v = value;
        int b = 0, e = v.length;
        while (b < e && v[b] <= ' ') b++;
        while (e > b && v[e - 1] <= ' ') e--;
        return (b > 0 || e < v.length) ? substring(b, e) : this;
    }

    public String strip() {
        int b = 0, e = value.length;
        while (b < e && Character.isWhitespace(value[b])) b++;
        while (e > b && Character.isWhitespace(value[e - 1])) e--;
        return substring(b, e);
    }

    public boolean isBlank() {
        for (int i = 0; i < value.length; i++) {
            if (!Character.isWhitespace(value[i])) return false;
        }
        return true;
    }

    public String repeat(int count) {
        if (count < 0) throw new IllegalArgumentException("count is negative: " + count);
        char[] c = new char[value.length * count];
        for (int i = 0; i < count; i++) System.arraycopy(value, 0, c, i * value.length, value.length);
        return new String(c, true);
    }

    public String toString() {
        return this;
    }

    public char[] toCharArray() {
        return copy(value, 0, value.length);
    }

    public static String format(String format, Object... args) {
        return new java.util.Formatter().format(format, args).toString();
    }

    public static String format(java.util.Locale l, String format, Object... args) {
        return format(format, args);
    }

    public static String valueOf(Object obj) {
        return obj == null ? "null" : obj.toString();
    }

    public static String valueOf(char[] data) {
        return new String(data);
    }

    public static String valueOf(char[] data, int offset, int count) {
        return new String(data, offset, count);
    }

    public static String copyValueOf(char[] data) {
        return new String(data);
    }

    public static String copyValueOf(char[] data, int offset, int count) {
        return new String(data, offset, count);
    }

    public static String valueOf(boolean b) {
        return b ? "true" : "false";
    }

    public static String valueOf(char c) {
        return new String(new char[] {c}, true);
    }

    public static String valueOf(int i) {
        return Integer.toString(i);
    }

    public static String valueOf(long l) {
        return Long.toString(l);
    }

    public static String valueOf(float f) {
        return Float.toString(f);
    }

    public static String valueOf(double d) {
        return Double.toString(d);
    }

    /** The one string of the VM equal to this one, the same object as an equal literal. */
    public native String intern();
}
