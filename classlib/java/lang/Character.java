/* The char wrapper and character classification. ASCII and Latin-1 are
 * classified here; other characters ask the platform through charOperation. */
package java.lang;

public final class Character implements java.io.Serializable, Comparable<Character> {
    public static final int MIN_RADIX = 2;
    public static final int MAX_RADIX = 36;
    public static final char MIN_VALUE = '\u0000';
    public static final char MAX_VALUE = '\uFFFF';
    public static final char MIN_HIGH_SURROGATE = '\uD800';
    public static final char MAX_HIGH_SURROGATE = '\uDBFF';
    public static final char MIN_LOW_SURROGATE = '\uDC00';
    public static final char MAX_LOW_SURROGATE = '\uDFFF';
    public static final char MIN_SURROGATE = MIN_HIGH_SURROGATE;
    public static final char MAX_SURROGATE = MAX_LOW_SURROGATE;
    public static final int MIN_SUPPLEMENTARY_CODE_POINT = 0x010000;
    public static final int MIN_CODE_POINT = 0x000000;
    public static final int MAX_CODE_POINT = 0X10FFFF;
    public static final int SIZE = 16;
    public static final int BYTES = 2;
    public static final Class<Character> TYPE = (Class<Character>) Class.primitive("C");

    private final char value;

    private static final class Cache {
        static final Character[] VALUES = new Character[128];

        static {
            for (int i = 0; i < VALUES.length; i++) VALUES[i] = new Character((char) i);
        }
    }

    /**
     * Classification and case mapping by the platform: 1 upper case, 2 lower
     * case, 3 space, 4 whitespace, 5 digit, 6 letter, 7 letter or digit,
     * 8 title case, 101 to upper case, 102 to lower case.
     */
    private static native int charOperation(char c, int operation);

    public Character(char value) {
        this.value = value;
    }

    public static Character valueOf(char c) {
        if (c < 128) return Cache.VALUES[c];
        return new Character(c);
    }

    public char charValue() {
        return value;
    }

    public int hashCode() {
        return value;
    }

    public static int hashCode(char value) {
        return value;
    }

    public boolean equals(Object obj) {
        return obj instanceof Character && ((Character) obj).value == value;
    }

    public String toString() {
        return String.valueOf(value);
    }

    public static String toString(char c) {
        return String.valueOf(c);
    }

    public int compareTo(Character other) {
        return compare(value, other.value);
    }

    public static int compare(char x, char y) {
        return x - y;
    }

    public static boolean isLowerCase(char ch) {
        if (ch < 0x100) return (ch >= 'a' && ch <= 'z') || ch == 0xAA || ch == 0xBA || (ch >= 0xDF && ch <= 0xFF && ch != 0xF7) || ch == 0xB5;
        return charOperation(ch, 2) != 0;
    }

    public static boolean isLowerCase(int cp) {
        return cp < 0x10000 && isLowerCase((char) cp);
    }

    public static boolean isUpperCase(char ch) {
        if (ch < 0x100) return (ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
        return charOperation(ch, 1) != 0;
    }

    public static boolean isUpperCase(int cp) {
        return cp < 0x10000 && isUpperCase((char) cp);
    }

    public static boolean isTitleCase(char ch) {
        return ch == 0x01C5 || ch == 0x01C8 || ch == 0x01CB || ch == 0x01F2;
    }

    public static boolean isDigit(char ch) {
        if (ch < 0x100) return ch >= '0' && ch <= '9';
        return charOperation(ch, 5) != 0;
    }

    public static boolean isDigit(int cp) {
        return cp < 0x10000 && isDigit((char) cp);
    }

    public static boolean isLetter(char ch) {
        if (ch < 0x100) {
            return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == 0xAA || ch == 0xB5 || ch == 0xBA
                    || (ch >= 0xC0 && ch != 0xD7 && ch != 0xF7);
        }
        return charOperation(ch, 6) != 0;
    }

    public static boolean isLetter(int cp) {
        return cp < 0x10000 ? isLetter((char) cp) : cp <= MAX_CODE_POINT;
    }

    public static boolean isLetterOrDigit(char ch) {
        return isLetter(ch) || isDigit(ch);
    }

    public static boolean isLetterOrDigit(int cp) {
        return isLetter(cp) || isDigit(cp);
    }

    public static boolean isAlphabetic(int cp) {
        return isLetter(cp);
    }

    public static boolean isJavaIdentifierStart(char ch) {
        return isLetter(ch) || ch == '_' || ch == '$';
    }

    public static boolean isJavaIdentifierPart(char ch) {
        return isLetterOrDigit(ch) || ch == '_' || ch == '$';
    }

    public static boolean isSpaceChar(char ch) {
        return ch == ' ' || ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028
                || ch == 0x2029 || ch == 0x202F || ch == 0x205F || ch == 0x3000;
    }

    public static boolean isWhitespace(char ch) {
        return (ch >= 9 && ch <= 13) || (ch >= 28 && ch <= 32)
                || (isSpaceChar(ch) && ch != 0xA0 && ch != 0x2007 && ch != 0x202F);
    }

    public static boolean isWhitespace(int cp) {
        return cp < 0x10000 && isWhitespace((char) cp);
    }

    public static boolean isISOControl(char ch) {
        return ch <= 0x1F || (ch >= 0x7F && ch <= 0x9F);
    }

    public static char toUpperCase(char ch) {
        if (ch < 0x80) return (ch >= 'a' && ch <= 'z') ? (char) (ch - 32) : ch;
        if (ch < 0x100) {
            if (ch == 0xB5) return '\u039C';
            if (ch == 0xFF) return '\u0178';
            if (ch >= 0xE0 && ch != 0xF7) return (char) (ch - 32);
            return ch;
        }
        return (char) charOperation(ch, 101);
    }

    public static int toUpperCase(int cp) {
        return cp < 0x10000 ? toUpperCase((char) cp) : cp;
    }

    public static char toLowerCase(char ch) {
        if (ch < 0x80) return (ch >= 'A' && ch <= 'Z') ? (char) (ch + 32) : ch;
        if (ch < 0x100) return (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) ? (char) (ch + 32) : ch;
        return (char) charOperation(ch, 102);
    }

    public static int toLowerCase(int cp) {
        return cp < 0x10000 ? toLowerCase((char) cp) : cp;
    }

    public static char toTitleCase(char ch) {
        return toUpperCase(ch);
    }

    public static int digit(char ch, int radix) {
        if (radix < MIN_RADIX || radix > MAX_RADIX) return -1;
        int d;
        if (ch >= '0' && ch <= '9') {
            d = ch - '0';
        } else if (ch >= 'a' && ch <= 'z') {
            d = ch - 'a' + 10;
        } else if (ch >= 'A' && ch <= 'Z') {
            d = ch - 'A' + 10;
        } else if (ch >= 0xFF21 && ch <= 0xFF3A) {
            d = ch - 0xFF21 + 10;
        } else if (ch >= 0xFF41 && ch <= 0xFF5A) {
            d = ch - 0xFF41 + 10;
        } else {
            return -1;
        }
        return d < radix ? d : -1;
    }

    public static int digit(int cp, int radix) {
        return cp < 0x10000 ? digit((char) cp, radix) : -1;
    }

    public static int getNumericValue(char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'z') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
        return -1;
    }

    public static char forDigit(int digit, int radix) {
        if (digit >= radix || digit < 0 || radix < MIN_RADIX || radix > MAX_RADIX) return '\0';
        return digit < 10 ? (char) ('0' + digit) : (char) ('a' - 10 + digit);
    }

    public static boolean isHighSurrogate(char ch) {
        return ch >= MIN_HIGH_SURROGATE && ch <= MAX_HIGH_SURROGATE;
    }

    public static boolean isLowSurrogate(char ch) {
        return ch >= MIN_LOW_SURROGATE && ch <= MAX_LOW_SURROGATE;
    }

    public static boolean isSurrogate(char ch) {
        return ch >= MIN_SURROGATE && ch <= MAX_SURROGATE;
    }

    public static boolean isSurrogatePair(char high, char low) {
        return isHighSurrogate(high) && isLowSurrogate(low);
    }

    public static boolean isValidCodePoint(int cp) {
        return cp >= 0 && cp <= MAX_CODE_POINT;
    }

    public static boolean isBmpCodePoint(int cp) {
        return cp >>> 16 == 0;
    }

    public static boolean isSupplementaryCodePoint(int cp) {
        return cp >= MIN_SUPPLEMENTARY_CODE_POINT && cp <= MAX_CODE_POINT;
    }

    public static int charCount(int cp) {
        return cp >= MIN_SUPPLEMENTARY_CODE_POINT ? 2 : 1;
    }

    public static int toCodePoint(char high, char low) {
        return ((high - MIN_HIGH_SURROGATE) << 10) + (low - MIN_LOW_SURROGATE) + MIN_SUPPLEMENTARY_CODE_POINT;
    }

    public static char highSurrogate(int cp) {
        return (char) ((cp >>> 10) + (MIN_HIGH_SURROGATE - (MIN_SUPPLEMENTARY_CODE_POINT >>> 10)));
    }

    public static char lowSurrogate(int cp) {
        return (char) ((cp & 0x3ff) + MIN_LOW_SURROGATE);
    }

    public static char[] toChars(int cp) {
        if (!isValidCodePoint(cp)) throw new IllegalArgumentException("Not a valid Unicode code point: 0x" + Integer.toHexString(cp).toUpperCase());
        if (isBmpCodePoint(cp)) return new char[] {(char) cp};
        return new char[] {highSurrogate(cp), lowSurrogate(cp)};
    }

    public static String getName(int cp) {
        return null;
    }

    public static char reverseBytes(char ch) {
        return (char) (((ch & 0xFF00) >> 8) | (ch << 8));
    }
}
