/* printf-style formatting: %[index$][flags][width][.precision]conversion with
 * the conversions b B c d o x X e E f s S h n % and the flags - 0 + space , # (. */
package java.util;

public final class Formatter implements java.io.Closeable, java.io.Flushable {
    private final StringBuilder out;

    public Formatter() {
        out = new StringBuilder();
    }

    public Formatter(StringBuilder sb) {
        out = sb;
    }

    public Formatter(Locale l) {
        this();
    }

    public Formatter format(String format, Object... args) {
        if (args == null) args = new Object[] {null};
        int ordinary = 0;
        int i = 0;
        int n = format.length();
        while (i < n) {
            char ch = format.charAt(i);
            if (ch != '%') {
                out.append(ch);
                i++;
                continue;
            }
            int start = i++;
            if (i >= n) throw new UnknownFormatConversionException("Conversion = '%'");
            // argument index
            int argIndex = -1;
            int j = i;
            while (j < n && Character.isDigit(format.charAt(j))) j++;
            if (j < n && format.charAt(j) == '$' && j > i) {
                argIndex = Integer.parseInt(format.substring(i, j)) - 1;
                i = j + 1;
            }
            String flags = "";
            while (i < n && "-#+ 0,(".indexOf(format.charAt(i)) >= 0) flags += format.charAt(i++);
            int width = -1;
            j = i;
            while (i < n && Character.isDigit(format.charAt(i))) i++;
            if (i > j) width = Integer.parseInt(format.substring(j, i));
            int precision = -1;
            if (i < n && format.charAt(i) == '.') {
                i++;
                j = i;
                while (i < n && Character.isDigit(format.charAt(i))) i++;
                precision = Integer.parseInt(format.substring(j, i));
            }
            if (i >= n) throw new UnknownFormatConversionException("Conversion = '" + format.substring(start) + "'");
            char conv = format.charAt(i++);
            if (conv == 'n') {
                out.append('\n');
                continue;
            }
            if (conv == '%') {
                pad("%", flags, width);
                continue;
            }
            Object arg;
            if (argIndex >= 0) {
                if (argIndex >= args.length) throw new MissingFormatArgumentException("Format specifier '" + format.substring(start, i) + "'");
                arg = args[argIndex];
            } else {
                if (ordinary >= args.length) throw new MissingFormatArgumentException("Format specifier '" + format.substring(start, i) + "'");
                arg = args[ordinary++];
            }
            String s = convert(conv, arg, flags, precision);
            if (Character.isUpperCase(conv) && conv != 'X' && conv != 'E') s = s.toUpperCase();
            pad(s, flags, width);
        }
        return this;
    }

    private void pad(String s, String flags, int width) {
        if (width <= s.length()) {
            out.append(s);
            return;
        }
        int fill = width - s.length();
        if (flags.indexOf('-') >= 0) {
            out.append(s);
            for (int k = 0; k < fill; k++) out.append(' ');
        } else if (flags.indexOf('0') >= 0) {
            int signEnd = 0;
            if (s.startsWith("-") || s.startsWith("+") || s.startsWith(" ")) signEnd = 1;
            if (s.startsWith("0x", signEnd) || s.startsWith("0X", signEnd)) signEnd += 2;
            out.append(s, 0, signEnd);
            for (int k = 0; k < fill; k++) out.append('0');
            out.append(s, signEnd, s.length());
        } else {
            for (int k = 0; k < fill; k++) out.append(' ');
            out.append(s);
        }
    }

    private static String bad(char conv, Object arg) {
        throw new IllegalFormatConversionException(conv + " != " + arg.getClass().getName());
    }

    private static String convert(char conv, Object arg, String flags, int precision) {
        switch (Character.toLowerCase(conv)) {
            case 'b': {
                String s = arg == null ? "false" : (arg instanceof Boolean ? arg.toString() : "true");
                return precision >= 0 && precision < s.length() ? s.substring(0, precision) : s;
            }
            case 's': {
                String s = String.valueOf(arg);
                return precision >= 0 && precision < s.length() ? s.substring(0, precision) : s;
            }
            case 'h':
                return arg == null ? "null" : Integer.toHexString(arg.hashCode());
            case 'c':
                if (arg == null) return "null";
                if (arg instanceof Character) return arg.toString();
                if (arg instanceof Integer || arg instanceof Byte || arg instanceof Short) {
                    return new String(Character.toChars(((Number) arg).intValue()));
                }
                return bad(conv, arg);
            case 'd': {
                if (arg == null) return "null";
                if (!(arg instanceof Integer || arg instanceof Long || arg instanceof Short || arg instanceof Byte)) return bad(conv, arg);
                long v = ((Number) arg).longValue();
                String digits = Long.toString(Math.abs(v));
                if (v == Long.MIN_VALUE) digits = "9223372036854775808";
                if (flags.indexOf(',') >= 0) digits = group(digits);
                return sign(v < 0, digits, flags);
            }
            case 'o':
            case 'x': {
                if (arg == null) return "null";
                long v;
                if (arg instanceof Integer) v = ((Integer) arg).intValue() & 0xFFFFFFFFL;
                else if (arg instanceof Long) v = ((Long) arg).longValue();
                else if (arg instanceof Short) v = ((Short) arg).shortValue() & 0xFFFFL;
                else if (arg instanceof Byte) v = ((Byte) arg).byteValue() & 0xFFL;
                else return bad(conv, arg);
                boolean hex = Character.toLowerCase(conv) == 'x';
                String s = hex ? Long.toHexString(v) : Long.toOctalString(v);
                if (flags.indexOf('#') >= 0) s = (hex ? "0x" : "0") + s;
                return conv == 'X' ? s.toUpperCase() : s;
            }
            case 'f':
            case 'e': {
                if (arg == null) return "null";
                double d;
                if (arg instanceof Double || arg instanceof Float) d = ((Number) arg).doubleValue();
                else return bad(conv, arg);
                if (Double.isNaN(d)) return "NaN";
                if (Double.isInfinite(d)) return sign(d < 0, "Infinity", flags);
                int p = precision < 0 ? 6 : precision;
                String s;
                if (Character.toLowerCase(conv) == 'f') {
                    s = zub.sys.FloatText.fixed(Math.abs(d), p);
                    if (flags.indexOf(',') >= 0) {
                        int dot = s.indexOf('.');
                        s = group(dot < 0 ? s : s.substring(0, dot)) + (dot < 0 ? "" : s.substring(dot));
                    }
                } else {
                    s = zub.sys.FloatText.scientific(Math.abs(d), p);
                    if (conv == 'E') s = s.toUpperCase();
                }
                boolean negative = d < 0 || (d == 0 && 1 / d < 0);
                return sign(negative, s, flags);
            }
            default:
                throw new UnknownFormatConversionException("Conversion = '" + conv + "'");
        }
    }

    private static String sign(boolean negative, String digits, String flags) {
        if (negative) return flags.indexOf('(') >= 0 ? "(" + digits + ")" : "-" + digits;
        if (flags.indexOf('+') >= 0) return "+" + digits;
        if (flags.indexOf(' ') >= 0) return " " + digits;
        return digits;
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
