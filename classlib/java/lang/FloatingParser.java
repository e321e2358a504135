/* Reads decimal text into the nearest double or float (round half to even),
 * with exact big-number arithmetic: the grammar of Double.parseDouble. */
package java.lang;

final class FloatingParser {
    private FloatingParser() {
    }

    private static NumberFormatException bad(String s) {
        return new NumberFormatException("For input string: \"" + s + "\"");
    }

    /** IEEE bits of the text: a long for a double, or an int (in the low half) for a float. */
    static long parse(String in, boolean isFloat) {
        if (in == null) throw new NullPointerException();
        String s = in.trim();
        int len = s.length();
        if (len == 0) throw new NumberFormatException(in.length() == 0 ? "empty String" : "For input string: \"" + in + "\"");
        int i = 0;
        boolean negative = false;
        if (s.charAt(0) == '-' || s.charAt(0) == '+') {
            negative = s.charAt(0) == '-';
            i++;
        }
        if (s.startsWith("NaN", i) && i + 3 == len) return isFloat ? 0x7fc00000L : 0x7ff8000000000000L;
        if (s.startsWith("Infinity", i) && i + 8 == len) {
            if (isFloat) return negative ? 0xff800000L : 0x7f800000L;
            return negative ? 0xfff0000000000000L : 0x7ff0000000000000L;
        }
        // Decimal digits, point, exponent, optional type suffix.
        char last = s.charAt(len - 1);
        if (last == 'f' || last == 'F' || last == 'd' || last == 'D') len--;
        StringBuilder digits = new StringBuilder();
        int pointExp = 0;
        boolean sawDigit = false, sawPoint = false;
        for (; i < len; i++) {
            char c = s.charAt(i);
            if (c >= '0' && c <= '9') {
                sawDigit = true;
                if (digits.length() == 0 && c == '0') {
                    if (sawPoint) pointExp--;
                    continue;
                }
                if (digits.length() < 800) {
                    digits.append(c);
                    if (sawPoint) pointExp--;
                } else {
                    // Beyond 800 digits only whether any is non-zero matters.
                    if (c != '0' && digits.charAt(799) != '1') digits.setCharAt(799, (char) (digits.charAt(799) | 1));
                    if (!sawPoint) pointExp++;
                }
            } else if (c == '.' && !sawPoint) {
                sawPoint = true;
            } else {
                break;
            }
        }
        if (!sawDigit) throw bad(in);
        long exp = 0;
        if (i < len) {
            char c = s.charAt(i);
            if (c != 'e' && c != 'E') throw bad(in);
            i++;
            boolean expNeg = false;
            if (i < len && (s.charAt(i) == '-' || s.charAt(i) == '+')) {
                expNeg = s.charAt(i) == '-';
                i++;
            }
            if (i >= len) throw bad(in);
            for (; i < len; i++) {
                c = s.charAt(i);
                if (c < '0' || c > '9') throw bad(in);
                if (exp < 100000) exp = exp * 10 + (c - '0');
            }
            if (expNeg) exp = -exp;
        }
        long bits = digits.length() == 0 ? 0 : toBits(digits, exp + pointExp, isFloat);
        if (negative) bits |= isFloat ? 0x80000000L : 0x8000000000000000L;
        return bits;
    }

    /** value = digits x 10^exp10, digits without leading zeros. */
    private static long toBits(CharSequence digits, long exp10, boolean isFloat) {
        int precision = isFloat ? 24 : 53;
        int minExp = isFloat ? -149 : -1074; // exponent of the smallest subnormal's unit
        int maxBiased = isFloat ? 255 : 2047;
        int bias = isFloat ? 127 : 1023;
        long magnitude = exp10 + digits.length();
        if (magnitude > 330) return isFloat ? 0x7f800000L : 0x7ff0000000000000L;
        if (magnitude < -330) return 0;
        FloatingDecimal.Nat num = new FloatingDecimal.Nat(0);
        for (int i = 0; i < digits.length(); i++) {
            num.mulSmall(10);
            num.add(new FloatingDecimal.Nat(digits.charAt(i) - '0'));
        }
        FloatingDecimal.Nat den = new FloatingDecimal.Nat(1);
        if (exp10 >= 0) {
            num.mulPow10((int) exp10);
        } else {
            den.mulPow10((int) -exp10);
        }
        // Scale so that the quotient has exactly `precision` bits: num / den in [2^(p-1), 2^p).
        int k = bitLength(num) - bitLength(den) - precision;
        if (k < 0) {
            num.shiftLeft(-k);
        } else {
            den.shiftLeft(k);
        }
        FloatingDecimal.Nat low = new FloatingDecimal.Nat(den);
        low.shiftLeft(precision - 1);
        if (FloatingDecimal.Nat.compare(num, low) < 0) {
            num.shiftLeft(1);
            k--;
        }
        FloatingDecimal.Nat high = new FloatingDecimal.Nat(den);
        high.shiftLeft(precision);
        if (FloatingDecimal.Nat.compare(num, high) >= 0) {
            den.shiftLeft(1);
            k++;
        }
        // Subnormal range: fewer bits of quotient.
        if (k < minExp) {
            int shift = minExp - k;
            if (shift > precision + 2) return 0;
            den.shiftLeft(shift);
            k = minExp;
        }
        long q = 0;
        for (int bit = precision; bit >= 0; bit--) {
            FloatingDecimal.Nat t = new FloatingDecimal.Nat(den);
            t.shiftLeft(bit);
            if (FloatingDecimal.Nat.compare(num, t) >= 0) {
                num.sub(t);
                q |= 1L << bit;
            }
        }
        num.shiftLeft(1);
        int c = FloatingDecimal.Nat.compare(num, den);
        if (c > 0 || (c == 0 && (q & 1) == 1)) q++;
        if (q == (1L << precision)) {
            q >>= 1;
            k++;
        }
        long hidden = 1L << (precision - 1);
        if (q < hidden) return q; // subnormal (k == minExp)
        long biased = k + (precision - 1) + bias;
        if (biased >= maxBiased) return isFloat ? 0x7f800000L : 0x7ff0000000000000L;
        return (biased << (precision - 1)) | (q - hidden);
    }

    private static int bitLength(FloatingDecimal.Nat n) {
        if (n.n == 0) return 0;
        return n.n * 32 - Integer.numberOfLeadingZeros(n.w[n.n - 1]);
    }
}
