/* Decimal text of float and double values: the shortest digit string that
 * reads back as the same value (Steele-White/Burger-Dybvig digit generation
 * over exact big-number arithmetic), laid out the way Double.toString and
 * Float.toString lay it out, plus the rounded fixed-point form that
 * String.format's %f uses. Works on raw bits only, so it needs no natives. */
package java.lang;

public final class FloatingDecimal {
    private FloatingDecimal() {
    }

    /** Unsigned big number, little-endian 32-bit words. */
    static final class Nat {
        int[] w;
        int n;

        Nat(long v) {
            w = new int[4];
            w[0] = (int) v;
            w[1] = (int) (v >>> 32);
            n = 2;
            trim();
        }

        Nat(Nat o) {
            w = new int[o.w.length];
            System.arraycopy(o.w, 0, w, 0, o.n);
            n = o.n;
        }

        private void trim() {
            while (n > 0 && w[n - 1] == 0) n--;
        }

        private void ensure(int size) {
            if (w.length < size) {
                int[] nw = new int[size + 4];
                System.arraycopy(w, 0, nw, 0, n);
                w = nw;
            }
        }

        void mulSmall(int m) {
            long carry = 0;
            for (int i = 0; i < n; i++) {
                long p = (w[i] & 0xFFFFFFFFL) * m + carry;
                w[i] = (int) p;
                carry = p >>> 32;
            }
            if (carry != 0) {
                ensure(n + 1);
                w[n++] = (int) carry;
            }
        }

        void mulPow10(int k) {
            for (; k >= 9; k -= 9) mulSmall(1000000000);
            int m = 1;
            for (; k > 0; k--) m *= 10;
            if (m != 1) mulSmall(m);
        }

        void shiftLeft(int bits) {
            if (n == 0 || bits == 0) return;
            int words = bits >>> 5, b = bits & 31;
            ensure(n + words + 1);
            if (b == 0) {
                for (int i = n - 1; i >= 0; i--) w[i + words] = w[i];
            } else {
                w[n + words] = 0;
                for (int i = n - 1; i >= 0; i--) {
                    w[i + words + 1] |= w[i] >>> (32 - b);
                    w[i + words] = w[i] << b;
                }
            }
            for (int i = 0; i < words; i++) w[i] = 0;
            n = n + words + 1;
            trim();
        }

        static int compare(Nat a, Nat b) {
            if (a.n != b.n) return a.n < b.n ? -1 : 1;
            for (int i = a.n - 1; i >= 0; i--) {
                if (a.w[i] != b.w[i]) {
                    return (a.w[i] & 0xFFFFFFFFL) < (b.w[i] & 0xFFFFFFFFL) ? -1 : 1;
                }
            }
            return 0;
        }

        /** compare(a + b, c) without building the sum. */
        static int compareSum(Nat a, Nat b, Nat c) {
            Nat s = new Nat(a);
            s.add(b);
            return compare(s, c);
        }

        void add(Nat o) {
            int len = Math.max(n, o.n);
            ensure(len + 1);
            long carry = 0;
            for (int i = 0; i < len; i++) {
                long s = (i < n ? w[i] & 0xFFFFFFFFL : 0) + (i < o.n ? o.w[i] & 0xFFFFFFFFL : 0) + carry;
                w[i] = (int) s;
                carry = s >>> 32;
            }
            n = len;
            if (carry != 0) w[n++] = (int) carry;
        }

        /** this -= o; requires this >= o. */
        void sub(Nat o) {
            long borrow = 0;
            for (int i = 0; i < n; i++) {
                long d = (w[i] & 0xFFFFFFFFL) - (i < o.n ? o.w[i] & 0xFFFFFFFFL : 0) - borrow;
                w[i] = (int) d;
                borrow = d < 0 ? 1 : 0;
            }
            trim();
        }

        /** Quotient digit of this / s (known to be below 10); leaves the remainder. */
        int divDigit(Nat s) {
            int d = 0;
            while (compare(this, s) >= 0) {
                sub(s);
                d++;
            }
            return d;
        }
    }

    /** Decimal digits of a positive finite value: value = 0.d1d2...dn x 10^exp. */
    static final class Digits {
        final char[] d = new char[40];
        int count;
        int exp;
    }

    /**
     * Digits of mantissa f (> 0) times 2^e. fixedCount = 0 gives the
     * shortest digits that read back as the value (evenMantissa decides
     * whether the rounding interval's ends belong to it); fixedCount > 0 gives
     * that many digits, correctly rounded (half to even).
     */
    static Digits digits(long f, int e, boolean lowerGapSmaller, int fixedCount) {
        boolean even = (f & 1) == 0;
        Nat r, s, mPlus, mMinus;
        if (e >= 0) {
            r = new Nat(f);
            r.shiftLeft(e + (lowerGapSmaller ? 2 : 1));
            s = new Nat(lowerGapSmaller ? 4 : 2);
            mPlus = new Nat(1);
            mPlus.shiftLeft(e + (lowerGapSmaller ? 1 : 0));
            mMinus = new Nat(1);
            mMinus.shiftLeft(e);
        } else {
            r = new Nat(f);
            r.shiftLeft(lowerGapSmaller ? 2 : 1);
            s = new Nat(1);
            s.shiftLeft(-e + (lowerGapSmaller ? 2 : 1));
            mPlus = new Nat(lowerGapSmaller ? 2 : 1);
            mMinus = new Nat(1);
        }
        int bitLength = 64 - Long.numberOfLeadingZeros(f);
        int k = (int) Math.ceil((e + bitLength - 1) * 0.30102999566398114 - 1e-10);
        if (k >= 0) {
            s.mulPow10(k);
        } else {
            r.mulPow10(-k);
            mPlus.mulPow10(-k);
            mMinus.mulPow10(-k);
        }
        // The estimate may be one too small: fix it so the first digit is non-zero.
        int c = fixedCount > 0 ? Nat.compare(r, s) : Nat.compareSum(r, mPlus, s);
        if (fixedCount > 0 ? c >= 0 : (even ? c >= 0 : c > 0)) {
            k++;
        } else {
            r.mulSmall(10);
            mPlus.mulSmall(10);
            mMinus.mulSmall(10);
        }
        Digits out = new Digits();
        out.exp = k;
        while (true) {
            int digit = r.divDigit(s);
            if (fixedCount > 0) {
                if (out.count + 1 == fixedCount) {
                    Nat twice = new Nat(r);
                    twice.mulSmall(2);
                    int t = Nat.compare(twice, s);
                    if (t > 0 || (t == 0 && (digit & 1) == 1)) digit++;
                    out.d[out.count++] = (char) ('0' + digit);
                    break;
                }
                out.d[out.count++] = (char) ('0' + digit);
                r.mulSmall(10);
                continue;
            }
            int low = Nat.compare(r, mMinus);
            int high = Nat.compareSum(r, mPlus, s);
            boolean tc1 = even ? low <= 0 : low < 0;
            boolean tc2 = even ? high >= 0 : high > 0;
            if (!tc1 && !tc2) {
                out.d[out.count++] = (char) ('0' + digit);
                r.mulSmall(10);
                mPlus.mulSmall(10);
                mMinus.mulSmall(10);
                continue;
            }
            if (tc1 && tc2) {
                // Both neighbours read back as the value: take the nearer, the even one on a tie.
                Nat twice = new Nat(r);
                twice.mulSmall(2);
                int c2 = Nat.compare(twice, s);
                if (c2 > 0 || (c2 == 0 && (digit & 1) == 1)) digit++;
            } else if (tc2) {
                digit++;
            }
            out.d[out.count++] = (char) ('0' + digit);
            break;
        }
        carryOut(out);
        return out;
    }

    /** A digit that rounded up to 10 carries into the digits before it. */
    private static void carryOut(Digits out) {
        int i = out.count - 1;
        while (i >= 0 && out.d[i] > '9') {
            out.d[i] = '0';
            if (i == 0) {
                System.arraycopy(out.d, 0, out.d, 1, out.count);
                out.d[0] = '1';
                out.count++;
                out.exp++;
                break;
            }
            out.d[i - 1]++;
            i--;
        }
        while (out.count > 1 && out.d[out.count - 1] == '0') out.count--;
    }

    static Digits doubleDigits(long bits, int fixedCount) {
        int be = (int) ((bits >>> 52) & 0x7FF);
        long f = bits & 0xFFFFFFFFFFFFFL;
        int e;
        boolean lowerGapSmaller = false;
        if (be == 0) {
            e = -1074;
        } else {
            lowerGapSmaller = f == 0 && be > 1;
            f |= 1L << 52;
            e = be - 1075;
        }
        Digits d = digits(f, e, lowerGapSmaller, fixedCount);
        // A single shortest digit is replaced by the two closest digits
        // (so the smallest values print as 4.9E-324, not 5.0E-324).
        if (fixedCount == 0 && d.count == 1) d = digits(f, e, lowerGapSmaller, 2);
        return d;
    }

    static Digits floatDigits(int bits, int fixedCount) {
        int be = (bits >>> 23) & 0xFF;
        long f = bits & 0x7FFFFF;
        int e;
        boolean lowerGapSmaller = false;
        if (be == 0) {
            e = -149;
        } else {
            lowerGapSmaller = f == 0 && be > 1;
            f |= 1L << 23;
            e = be - 150;
        }
        Digits d = digits(f, e, lowerGapSmaller, fixedCount);
        if (fixedCount == 0 && d.count == 1) d = digits(f, e, lowerGapSmaller, 2);
        return d;
    }

    static String toJavaString(long bits) {
        if ((bits & 0x7FF0000000000000L) == 0x7FF0000000000000L) {
            if ((bits & 0xFFFFFFFFFFFFFL) != 0) return "NaN";
            return bits < 0 ? "-Infinity" : "Infinity";
        }
        boolean negative = bits < 0;
        if ((bits & 0x7FFFFFFFFFFFFFFFL) == 0) return negative ? "-0.0" : "0.0";
        return layout(negative, doubleDigits(bits, 0));
    }

    static String toJavaString(int bits) {
        if ((bits & 0x7F800000) == 0x7F800000) {
            if ((bits & 0x7FFFFF) != 0) return "NaN";
            return bits < 0 ? "-Infinity" : "Infinity";
        }
        boolean negative = bits < 0;
        if ((bits & 0x7FFFFFFF) == 0) return negative ? "-0.0" : "0.0";
        return layout(negative, floatDigits(bits, 0));
    }

    /** Plain notation for 10^-3 <= |v| < 10^7, computerized scientific otherwise. */
    private static String layout(boolean negative, Digits d) {
        char[] buf = new char[64];
        int p = 0;
        if (negative) buf[p++] = '-';
        int exp10 = d.exp; // value = 0.digits x 10^exp
        if (exp10 >= -2 && exp10 <= 7) {
            if (exp10 <= 0) {
                buf[p++] = '0';
                buf[p++] = '.';
                for (int i = exp10; i < 0; i++) buf[p++] = '0';
                for (int i = 0; i < d.count; i++) buf[p++] = d.d[i];
            } else {
                int i = 0;
                for (; i < exp10; i++) buf[p++] = i < d.count ? d.d[i] : '0';
                buf[p++] = '.';
                if (i >= d.count) {
                    buf[p++] = '0';
                } else {
                    for (; i < d.count; i++) buf[p++] = d.d[i];
                }
            }
        } else {
            buf[p++] = d.d[0];
            buf[p++] = '.';
            if (d.count == 1) {
                buf[p++] = '0';
            } else {
                for (int i = 1; i < d.count; i++) buf[p++] = d.d[i];
            }
            buf[p++] = 'E';
            int e = exp10 - 1;
            if (e < 0) {
                buf[p++] = '-';
                e = -e;
            }
            if (e >= 100) buf[p++] = (char) ('0' + e / 100);
            if (e >= 10) buf[p++] = (char) ('0' + (e / 10) % 10);
            buf[p++] = (char) ('0' + e % 10);
        }
        return new String(buf, 0, p);
    }

    /**
     * Fixed-point text with exactly `decimals` fraction digits: the shortest
     * digits of the value rounded half up at that position (the way %f
     * rounds), without a sign for zero magnitudes rounded from negatives kept.
     */
    public static String toFixed(long bits, int decimals) {
        if ((bits & 0x7FF0000000000000L) == 0x7FF0000000000000L) return toJavaString(bits);
        boolean negative = bits < 0;
        StringBuilder sb = new StringBuilder();
        if (negative) sb.append('-');
        if ((bits & 0x7FFFFFFFFFFFFFFFL) == 0) {
            sb.append('0');
            if (decimals > 0) {
                sb.append('.');
                for (int i = 0; i < decimals; i++) sb.append('0');
            }
            return sb.toString();
        }
        Digits d = doubleDigits(bits, 0);
        // Digits as an integer string scaled: value = 0.d x 10^exp.
        int intLen = d.exp; // digits before the point (may be <= 0)
        int keep = intLen + decimals; // number of leading digits kept
        char[] digs = new char[Math.max(keep, 0) + 2];
        int count = 0;
        boolean roundUp = false;
        if (keep >= 0) {
            for (int i = 0; i < keep; i++) digs[count++] = i < d.count ? d.d[i] : '0';
            roundUp = keep < d.count && d.d[keep] >= '5';
        }
        // Propagate the rounding carry.
        int extra = 0;
        if (roundUp) {
            int i = count - 1;
            while (i >= 0 && digs[i] == '9') {
                digs[i] = '0';
                i--;
            }
            if (i >= 0) {
                digs[i]++;
            } else {
                extra = 1;
            }
        }
        int integerDigits = intLen + extra;
        StringBuilder num = new StringBuilder();
        if (extra == 1) num.append('1');
        num.append(digs, 0, count);
        // num holds (integerDigits + decimals) digits when keep >= 0.
        String all = num.toString();
        int total = integerDigits + decimals;
        while (all.length() < total) all = "0" + all;
        int ip = all.length() - decimals;
        if (ip <= 0) {
            sb.append('0');
        } else {
            sb.append(all, 0, ip);
        }
        if (decimals > 0) {
            sb.append('.');
            String frac = ip < 0 ? zeros(-ip) + all : all.substring(ip);
            sb.append(frac, 0, decimals);
        }
        return sb.toString();
    }

    /**
     * The shortest digits of |value| (not zero, finite) rounded half up to n
     * significant digits, into out; returns exp with |value| ~ 0.d1..dn x 10^exp.
     */
    private static int roundedDigits(long bits, int n, char[] out) {
        Digits d = doubleDigits(bits & 0x7FFFFFFFFFFFFFFFL, 0);
        int exp = d.exp;
        for (int i = 0; i < n; i++) out[i] = i < d.count ? d.d[i] : '0';
        if (n < d.count && d.d[n] >= '5') {
            int i = n - 1;
            while (i >= 0 && out[i] == '9') {
                out[i] = '0';
                i--;
            }
            if (i >= 0) {
                out[i]++;
            } else {
                out[0] = '1';
                exp++;
            }
        }
        return exp;
    }

    /** |value| (finite) as d.ddd with `decimals` fraction digits and an exponent of at least two digits: "1.50e+03". */
    public static String toScientific(long bits, int decimals) {
        StringBuilder sb = new StringBuilder();
        char[] digs = new char[decimals + 1];
        int e = 0;
        if ((bits & 0x7FFFFFFFFFFFFFFFL) == 0) {
            for (int i = 0; i <= decimals; i++) digs[i] = '0';
        } else {
            e = roundedDigits(bits, decimals + 1, digs) - 1;
        }
        sb.append(digs[0]);
        if (decimals > 0) sb.append('.').append(digs, 1, decimals);
        sb.append(e < 0 ? "e-" : "e+");
        int a = Math.abs(e);
        if (a < 10) sb.append('0');
        return sb.append(a).toString();
    }

    /** The power of ten of the leading digit of |value| once rounded to `significant` digits (0 for zero). */
    public static int scientificExponent(long bits, int significant) {
        if ((bits & 0x7FFFFFFFFFFFFFFFL) == 0) return 0;
        return roundedDigits(bits, significant, new char[significant]) - 1;
    }

    private static String zeros(int n) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < n; i++) sb.append('0');
        return sb.toString();
    }
}
