/* printf-style formatting: %[index$][flags][width][.precision]conversion with
 * the general (b h s), character (c), integral (d o x), floating-point
 * (e f g a) conversions in both cases, %% and %n, the flags - # + space 0 , (
 * and <, and the exceptions Java raises for specifiers that do not fit. The
 * whole format string is read and checked before anything is written. */
package java.util;

public final class Formatter implements java.io.Closeable, java.io.Flushable {
    private final StringBuilder out;

    public Formatter() {
        out = new StringBuilder();
    }

    public Formatter(StringBuilder sb) {
        out = sb == null ? new StringBuilder() : sb;
    }

    public Formatter(Locale l) {
        this();
    }

    public Formatter(StringBuilder sb, Locale l) {
        this(sb);
    }

    public Locale locale() {
        return Locale.US;
    }

    // Flag bits.
    private static final int LEFT = 1, ALTERNATE = 2, PLUS = 4, SPACE = 8, ZERO = 16, GROUP = 32, PARENS = 64,
            PREVIOUS = 128;
    private static final String FLAG_CHARS = "-#+ 0,(<";

    /** One format specifier as written. */
    private static final class Specifier {
        int index; // 1-based explicit index, 0 for the next ordinary argument, -1 for the previous one ('<')
        int flags;
        int width = -1;
        int precision = -1;
        char conversion;
        String text;

        boolean has(int flag) {
            return (flags & flag) != 0;
        }

        boolean upper() {
            return Character.isUpperCase(conversion);
        }

        /** The flags as written in Java's order (for exception messages). */
        String flagText(int which) {
            StringBuilder sb = new StringBuilder();
            for (int k = 0; k < FLAG_CHARS.length(); k++) {
                if ((which & (1 << k)) != 0) sb.append(FLAG_CHARS.charAt(k));
            }
            return sb.toString();
        }
    }

    public Formatter format(String format, Object... args) {
        java.util.List<Object> parts = parse(format);
        int ordinary = 0;
        int last = -1;
        for (int p = 0; p < parts.size(); p++) {
            Object part = parts.get(p);
            if (part instanceof String) {
                out.append((String) part);
                continue;
            }
            Specifier s = (Specifier) part;
            if (s.conversion == 'n') {
                out.append('\n');
                continue;
            }
            if (s.conversion == '%') {
                justify(s, "%");
                continue;
            }
            int at;
            if (s.index == -1) {
                at = last;
                if (at < 0) throw new MissingFormatArgumentException(s.text);
            } else if (s.index > 0) {
                at = s.index - 1;
            } else {
                at = ordinary++;
            }
            if (args == null) {
                // No argument array: every specifier prints null.
                last = at;
                print(s, null);
                continue;
            }
            if (at >= args.length) throw new MissingFormatArgumentException(s.text);
            last = at;
            print(s, args[at]);
        }
        return this;
    }

    public Formatter format(Locale l, String format, Object... args) {
        return format(format, args);
    }

    // ---- Reading the format string ----

    private static java.util.List<Object> parse(String format) {
        java.util.List<Object> parts = new java.util.ArrayList<Object>();
        int n = format.length();
        int i = 0;
        StringBuilder text = new StringBuilder();
        while (i < n) {
            char ch = format.charAt(i);
            if (ch != '%') {
                text.append(ch);
                i++;
                continue;
            }
            if (text.length() > 0) {
                parts.add(text.toString());
                text.setLength(0);
            }
            int start = i++;
            if (i >= n) throw new UnknownFormatConversionException("%");
            Specifier s = new Specifier();
            int j = i;
            while (j < n && isDigit(format.charAt(j))) j++;
            if (j < n && j > i && format.charAt(j) == '$') {
                s.index = parseNumber(format, i, j);
                if (s.index == 0) s.index = Integer.MAX_VALUE;
                i = j + 1;
            }
            while (i < n) {
                int k = FLAG_CHARS.indexOf(format.charAt(i));
                if (k < 0) break;
                if ((s.flags & (1 << k)) != 0) throw new DuplicateFormatFlagsException(String.valueOf(format.charAt(i)));
                s.flags |= 1 << k;
                i++;
            }
            if (s.has(PREVIOUS)) {
                s.index = -1;
                s.flags &= ~PREVIOUS;
            }
            j = i;
            while (i < n && isDigit(format.charAt(i))) i++;
            if (i > j) s.width = parseNumber(format, j, i);
            if (i < n && format.charAt(i) == '.') {
                j = ++i;
                while (i < n && isDigit(format.charAt(i))) i++;
                if (i == j) throw new UnknownFormatConversionException(".");
                s.precision = parseNumber(format, j, i);
            }
            if (i >= n) throw new UnknownFormatConversionException(String.valueOf(format.charAt(n - 1)));
            char c = format.charAt(i++);
            if (c == 't' || c == 'T') {
                throw new UnknownFormatConversionException(i < n ? c + String.valueOf(format.charAt(i)) : String.valueOf(c));
            }
            if ("bBhHsScCdoxXeEfgGaA%n".indexOf(c) < 0) throw new UnknownFormatConversionException(String.valueOf(c));
            s.conversion = c;
            s.text = format.substring(start, i);
            check(s);
            parts.add(s);
        }
        if (text.length() > 0) parts.add(text.toString());
        return parts;
    }

    private static boolean isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    /** A width, precision or index; one too large for an int raises as Java does. */
    private static int parseNumber(String s, int from, int to) {
        long v = 0;
        for (int k = from; k < to; k++) {
            v = v * 10 + (s.charAt(k) - '0');
            if (v > Integer.MAX_VALUE) throw new IllegalFormatWidthException(Integer.MIN_VALUE);
        }
        return (int) v;
    }

    /** The checks Java makes while reading a specifier, before any argument is looked at. */
    private static void check(Specifier s) {
        char c = Character.toLowerCase(s.conversion);
        switch (c) {
            case 'n':
                if (s.width != -1) throw new IllegalFormatWidthException(s.width);
                if (s.precision != -1) throw new IllegalFormatPrecisionException(s.precision);
                if (s.flags != 0) throw new IllegalFormatFlagsException(s.flagText(s.flags));
                return;
            case '%':
                if (s.precision != -1) throw new IllegalFormatPrecisionException(s.precision);
                if (s.flags != 0 && s.flags != LEFT) throw new IllegalFormatFlagsException(s.flagText(s.flags));
                if (s.width == -1 && s.has(LEFT)) throw new MissingFormatWidthException(s.text);
                return;
            case 'b':
            case 'h':
            case 's':
                if (c != 's' && s.has(ALTERNATE)) mismatch(s, ALTERNATE);
                checkBadFlags(s, PLUS | SPACE | ZERO | GROUP | PARENS);
                if (s.width == -1 && s.has(LEFT)) throw new MissingFormatWidthException(s.text);
                return;
            case 'c':
                if (s.precision != -1) throw new IllegalFormatPrecisionException(s.precision);
                checkBadFlags(s, ALTERNATE | PLUS | SPACE | ZERO | GROUP | PARENS);
                if (s.width == -1 && s.has(LEFT)) throw new MissingFormatWidthException(s.text);
                return;
            case 'd':
            case 'o':
            case 'x':
                if (s.precision != -1) throw new IllegalFormatPrecisionException(s.precision);
                checkNumeric(s);
                if (c == 'd') checkBadFlags(s, ALTERNATE);
                else checkBadFlags(s, GROUP);
                return;
            default: // e f g a
                checkNumeric(s);
                if (c == 'e') checkBadFlags(s, GROUP);
                else if (c == 'g') checkBadFlags(s, ALTERNATE);
                else if (c == 'a') checkBadFlags(s, GROUP | PARENS);
        }
    }

    private static void checkNumeric(Specifier s) {
        if (s.width == -1 && (s.has(LEFT) || s.has(ZERO))) throw new MissingFormatWidthException(s.text);
        if (s.has(PLUS) && s.has(SPACE)) throw new IllegalFormatFlagsException(s.flagText(s.flags));
        if (s.has(LEFT) && s.has(ZERO)) throw new IllegalFormatFlagsException(s.flagText(s.flags));
    }

    private static void checkBadFlags(Specifier s, int bad) {
        for (int k = 0; k < 7; k++) {
            if ((bad & (1 << k)) != 0 && s.has(1 << k)) mismatch(s, 1 << k);
        }
    }

    private static void mismatch(Specifier s, int flag) {
        throw new FormatFlagsConversionMismatchException(s.flagText(flag), s.conversion);
    }

    // ---- Writing one argument ----

    private void print(Specifier s, Object arg) {
        char c = Character.toLowerCase(s.conversion);
        switch (c) {
            case 'b': {
                String t = arg == null ? "false" : (arg instanceof Boolean ? arg.toString() : "true");
                justify(s, cut(s, t));
                return;
            }
            case 'h':
                justify(s, cut(s, arg == null ? "null" : Integer.toHexString(arg.hashCode())));
                return;
            case 's':
                if (s.has(ALTERNATE)) mismatch(s, ALTERNATE);
                justify(s, cut(s, String.valueOf(arg)));
                return;
            case 'c':
                justify(s, character(s, arg));
                return;
            case 'd':
            case 'o':
            case 'x':
                if (arg == null) {
                    justify(s, "null");
                } else {
                    justify(s, integral(s, c, arg));
                }
                return;
            default:
                if (arg == null) {
                    justify(s, "null");
                } else {
                    justify(s, floating(s, c, arg));
                }
        }
    }

    private static String cut(Specifier s, String t) {
        return s.precision >= 0 && s.precision < t.length() ? t.substring(0, s.precision) : t;
    }

    /** Pads to the width with spaces (left or right) and applies the upper case of the conversion. */
    private void justify(Specifier s, String t) {
        if (s.upper()) t = t.toUpperCase();
        int fill = s.width - t.length();
        if (s.has(LEFT)) out.append(t);
        for (int k = 0; k < fill; k++) out.append(' ');
        if (!s.has(LEFT)) out.append(t);
    }

    private static String character(Specifier s, Object arg) {
        if (arg == null) return "null";
        if (arg instanceof Character) return arg.toString();
        int cp;
        if (arg instanceof Byte) cp = ((Byte) arg).byteValue();
        else if (arg instanceof Short) cp = ((Short) arg).shortValue();
        else if (arg instanceof Integer) cp = ((Integer) arg).intValue();
        else throw new IllegalFormatConversionException(s.conversion, arg.getClass());
        if (!Character.isValidCodePoint(cp)) throw new IllegalFormatCodePointException(cp);
        return new String(Character.toChars(cp));
    }

    // ---- Integers ----

    private static String integral(Specifier s, char c, Object arg) {
        if (arg instanceof java.math.BigInteger) return bigIntegral(s, c, (java.math.BigInteger) arg);
        long v;
        int bits;
        if (arg instanceof Integer) {
            v = ((Integer) arg).intValue();
            bits = 32;
        } else if (arg instanceof Long) {
            v = ((Long) arg).longValue();
            bits = 64;
        } else if (arg instanceof Short) {
            v = ((Short) arg).shortValue();
            bits = 16;
        } else if (arg instanceof Byte) {
            v = ((Byte) arg).byteValue();
            bits = 8;
        } else {
            throw new IllegalFormatConversionException(s.conversion, arg.getClass());
        }
        if (c == 'd') {
            boolean negative = v < 0;
            String digits = negative ? (v == Long.MIN_VALUE ? "9223372036854775808" : Long.toString(-v)) : Long.toString(v);
            return signed(s, negative, digits, true);
        }
        // Octal and hexadecimal show the two's complement of the argument's own width.
        if (s.has(PLUS) || s.has(SPACE) || s.has(PARENS)) {
            mismatch(s, s.has(PLUS) ? PLUS : s.has(SPACE) ? SPACE : PARENS);
        }
        if (bits < 64) v &= (1L << bits) - 1;
        String digits = c == 'x' ? Long.toHexString(v) : Long.toOctalString(v);
        String prefix = s.has(ALTERNATE) ? (c == 'x' ? "0x" : "0") : "";
        return prefix + zeroPad(s, digits, prefix.length());
    }

    private static String bigIntegral(Specifier s, char c, java.math.BigInteger v) {
        boolean negative = v.signum() < 0;
        java.math.BigInteger m = v.abs();
        if (c == 'd') return signed(s, negative, m.toString(), true);
        String digits = m.toString(c == 'x' ? 16 : 8);
        String prefix = s.has(ALTERNATE) ? (c == 'x' ? "0x" : "0") : "";
        StringBuilder sign = new StringBuilder();
        if (negative) sign.append(s.has(PARENS) ? '(' : '-');
        else if (s.has(PLUS)) sign.append('+');
        else if (s.has(SPACE)) sign.append(' ');
        String tail = negative && s.has(PARENS) ? ")" : "";
        int used = sign.length() + prefix.length() + tail.length();
        return sign + prefix + zeroPad(s, digits, used) + tail;
    }

    /** Digits padded with leading zeros to the width less `used` characters, when the '0' flag asks. */
    private static String zeroPad(Specifier s, String digits, int used) {
        if (!s.has(ZERO) || s.width == -1) return digits;
        StringBuilder sb = new StringBuilder();
        for (int k = digits.length() + used; k < s.width; k++) sb.append('0');
        return sb.append(digits).toString();
    }

    /**
     * A magnitude with its sign as the flags ask: '(' encloses negatives,
     * '+' and ' ' mark positives, ',' groups the integer digits in threes,
     * '0' pads with zeros between the sign and the digits.
     */
    private static String signed(Specifier s, boolean negative, String magnitude, boolean grouping) {
        if (grouping && s.has(GROUP)) {
            int dot = magnitude.indexOf('.');
            String whole = dot < 0 ? magnitude : magnitude.substring(0, dot);
            magnitude = group(whole) + (dot < 0 ? "" : magnitude.substring(dot));
        }
        String lead = "", trail = "";
        if (negative) {
            if (s.has(PARENS)) {
                lead = "(";
                trail = ")";
            } else {
                lead = "-";
            }
        } else if (s.has(PLUS)) {
            lead = "+";
        } else if (s.has(SPACE)) {
            lead = " ";
        }
        return lead + zeroPad(s, magnitude, lead.length() + trail.length()) + trail;
    }

    private static String group(String digits) {
        StringBuilder sb = new StringBuilder();
        int n = digits.length();
        for (int k = 0; k < n; k++) {
            if (k > 0 && (n - k) % 3 == 0) sb.append(',');
            sb.append(digits.charAt(k));
        }
        return sb.toString();
    }

    // ---- Floating point ----

    private static String floating(Specifier s, char c, Object arg) {
        double d;
        if (arg instanceof Double) d = ((Double) arg).doubleValue();
        else if (arg instanceof Float) d = ((Float) arg).floatValue();
        else throw new IllegalFormatConversionException(s.conversion, arg.getClass());
        if (Double.isNaN(d)) return "NaN";
        boolean negative = Double.doubleToRawLongBits(d) < 0; // -0.0 too (division by zero raises here)
        if (Double.isInfinite(d)) {
            if (negative) return s.has(PARENS) ? "(Infinity)" : "-Infinity";
            return s.has(PLUS) ? "+Infinity" : s.has(SPACE) ? " Infinity" : "Infinity";
        }
        double m = Math.abs(d);
        String text;
        switch (c) {
            case 'f':
                text = zub.sys.FloatText.fixed(m, s.precision < 0 ? 6 : s.precision);
                if (s.has(ALTERNATE) && s.precision == 0) text += ".";
                return signed(s, negative, text, true);
            case 'e':
                text = zub.sys.FloatText.scientific(m, s.precision < 0 ? 6 : s.precision);
                if (s.has(ALTERNATE) && s.precision == 0) text = text.substring(0, 1) + "." + text.substring(1);
                return signed(s, negative, text, false);
            case 'g': {
                int p = s.precision < 0 ? 6 : s.precision == 0 ? 1 : s.precision;
                int e = zub.sys.FloatText.exponent(m, p);
                if (m != 0 && (e < -4 || e >= p)) return signed(s, negative, zub.sys.FloatText.scientific(m, p - 1), false);
                return signed(s, negative, zub.sys.FloatText.fixed(m, p - 1 - e), true);
            }
            default:
                return signed(s, negative, hexFloat(m, s.precision), false);
        }
    }

    /** |d| in hexadecimal: 0x1.hhhp±e (subnormals 0x0.hhhp-1022), to `precision` hex digits (at least one) when given, rounded half even. */
    private static String hexFloat(double m, int precision) {
        if (precision == 0) precision = 1;
        if (m == 0) {
            StringBuilder z = new StringBuilder("0x0.0");
            for (int k = 1; k < precision; k++) z.append('0');
            return z.append("p0").toString();
        }
        long bits = Double.doubleToRawLongBits(m);
        int exponent = (int) (bits >>> 52) - 1023;
        long fraction = bits & 0xFFFFFFFFFFFFFL;
        boolean subnormal = exponent == -1023;
        if (subnormal && precision >= 0 && precision < 13) {
            // Java normalises a subnormal before rounding it to fewer digits.
            int shift = Long.numberOfLeadingZeros(fraction) - 11;
            fraction = (fraction << shift) & 0xFFFFFFFFFFFFFL;
            exponent = -1022 - shift;
            subnormal = false;
        } else if (subnormal) {
            exponent = -1022;
        }
        int lead = subnormal ? 0 : 1;
        if (precision >= 0 && precision < 13) {
            int drop = (13 - precision) * 4;
            long kept = fraction >>> drop;
            long rest = fraction & ((1L << drop) - 1);
            long half = 1L << (drop - 1);
            if (rest > half || (rest == half && (kept & 1) != 0)) kept++;
            if ((kept >>> (precision * 4)) != 0) {
                kept = 0;
                lead = 1;
                exponent++;
            }
            String h = Long.toHexString(kept);
            StringBuilder sb = new StringBuilder("0x").append(lead).append('.');
            for (int k = h.length(); k < precision; k++) sb.append('0');
            return sb.append(h).append('p').append(exponent).toString();
        }
        String h = Long.toHexString(fraction | (1L << 52)).substring(1);
        int end = h.length();
        while (end > 1 && h.charAt(end - 1) == '0') end--;
        StringBuilder sb = new StringBuilder("0x").append(lead).append('.').append(h, 0, end);
        for (int k = end; k < precision; k++) sb.append('0');
        return sb.append('p').append(exponent).toString();
    }

    public String toString() {
        return out.toString();
    }

    public StringBuilder out() {
        return out;
    }

    public void flush() {
    }

    public void close() {
    }
}
