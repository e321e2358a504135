/* Arbitrary-precision integers in plain code: a sign and a magnitude of
 * 32-bit words, least significant first, without leading zero words (zero
 * has no words). Schoolbook multiplication, Knuth's long division, and the
 * two's-complement view for the bitwise operations, as BigInteger defines them. */
package java.math;

public class BigInteger extends Number implements Comparable<BigInteger> {
    private final int signum;
    private final int[] mag;

    public static final BigInteger ZERO = new BigInteger(0, new int[0]);
    public static final BigInteger ONE = valueOf(1);
    public static final BigInteger TWO = valueOf(2);
    public static final BigInteger TEN = valueOf(10);

    private static final long MASK = 0xFFFFFFFFL;

    private BigInteger(int signum, int[] mag) {
        int n = mag.length;
        while (n > 0 && mag[n - 1] == 0) n--;
        if (n != mag.length) {
            int[] m = new int[n];
            System.arraycopy(mag, 0, m, 0, n);
            mag = m;
        }
        this.mag = mag;
        this.signum = n == 0 ? 0 : signum;
    }

    public BigInteger(String val) {
        this(val, 10);
    }

    public BigInteger(String val, int radix) {
        if (radix < Character.MIN_RADIX || radix > Character.MAX_RADIX) throw new NumberFormatException("Radix out of range");
        int len = val.length();
        int i = 0;
        int sign = 1;
        if (len > 0 && (val.charAt(0) == '-' || val.charAt(0) == '+')) {
            sign = val.charAt(0) == '-' ? -1 : 1;
            i = 1;
        }
        if (i >= len) throw new NumberFormatException(len == 0 ? "Zero length BigInteger" : "Zero length BigInteger");
        int[] m = new int[0];
        // Digits in chunks that fit an int: m = m * radix^k + chunk.
        int chunk = 1;
        long pow = radix;
        while (pow * radix <= Integer.MAX_VALUE) {
            pow *= radix;
            chunk++;
        }
        while (i < len) {
            int k = Math.min(chunk, len - i);
            int value = 0;
            int mult = 1;
            for (int j = 0; j < k; j++) {
                char c = val.charAt(i + j);
                int d = Character.digit(c, radix);
                if (d < 0) throw new NumberFormatException("For input string: \"" + val + "\"" + (radix == 10 ? "" : " under radix " + radix));
                value = value * radix + d;
                mult *= radix;
            }
            m = mulAddSmall(m, mult, value);
            i += k;
        }
        int[] norm = trim(m);
        this.mag = norm;
        this.signum = norm.length == 0 ? 0 : sign;
    }

    public BigInteger(byte[] val) {
        if (val.length == 0) throw new NumberFormatException("Zero length BigInteger");
        boolean negative = val[0] < 0;
        int[] words = new int[(val.length + 3) / 4];
        for (int i = 0; i < val.length; i++) {
            int b = negative ? ~val[val.length - 1 - i] & 0xFF : val[val.length - 1 - i] & 0xFF;
            words[i / 4] |= b << (8 * (i % 4));
        }
        if (negative) {
            int[] m = addMag(words, new int[] {1});
            int[] t = trim(m);
            this.mag = t;
            this.signum = -1;
        } else {
            int[] t = trim(words);
            this.mag = t;
            this.signum = t.length == 0 ? 0 : 1;
        }
    }

    public BigInteger(int numBits, java.util.Random rnd) {
        if (numBits < 0) throw new IllegalArgumentException("numBits must be non-negative");
        int[] m = new int[(numBits + 31) / 32];
        for (int i = 0; i < m.length; i++) m[i] = rnd.nextInt();
        if (numBits % 32 != 0 && m.length > 0) m[m.length - 1] &= (1 << (numBits % 32)) - 1;
        int[] t = trim(m);
        this.mag = t;
        this.signum = t.length == 0 ? 0 : 1;
    }

    public static BigInteger valueOf(long val) {
        if (val == 0) return ZERO == null ? new BigInteger(0, new int[0]) : ZERO;
        int sign = val < 0 ? -1 : 1;
        long a = val < 0 ? -val : val; // MIN_VALUE stays negative but its bits are the magnitude
        return new BigInteger(sign, new int[] {(int) a, (int) (a >>> 32)});
    }

    private static int[] trim(int[] m) {
        int n = m.length;
        while (n > 0 && m[n - 1] == 0) n--;
        if (n == m.length) return m;
        int[] r = new int[n];
        System.arraycopy(m, 0, r, 0, n);
        return r;
    }

    // ---- magnitude arithmetic (unsigned, little-endian) ----

    private static int compareMag(int[] a, int[] b) {
        if (a.length != b.length) return a.length < b.length ? -1 : 1;
        for (int i = a.length - 1; i >= 0; i--) {
            if (a[i] != b[i]) return (a[i] & MASK) < (b[i] & MASK) ? -1 : 1;
        }
        return 0;
    }

    private static int[] addMag(int[] a, int[] b) {
        if (a.length < b.length) {
            int[] t = a;
            a = b;
            b = t;
        }
        int[] r = new int[a.length + 1];
        long carry = 0;
        for (int i = 0; i < a.length; i++) {
            long s = (a[i] & MASK) + (i < b.length ? b[i] & MASK : 0) + carry;
            r[i] = (int) s;
            carry = s >>> 32;
        }
        r[a.length] = (int) carry;
        return trim(r);
    }

    /** a - b for a >= b. */
    private static int[] subMag(int[] a, int[] b) {
        int[] r = new int[a.length];
        long borrow = 0;
        for (int i = 0; i < a.length; i++) {
            long d = (a[i] & MASK) - (i < b.length ? b[i] & MASK : 0) - borrow;
            r[i] = (int) d;
            borrow = d < 0 ? 1 : 0;
        }
        return trim(r);
    }

    private static int[] mulMag(int[] a, int[] b) {
        if (a.length == 0 || b.length == 0) return new int[0];
        int[] r = new int[a.length + b.length];
        for (int i = 0; i < a.length; i++) {
            long carry = 0;
            long ai = a[i] & MASK;
            for (int j = 0; j < b.length; j++) {
                long t = ai * (b[j] & MASK) + (r[i + j] & MASK) + carry;
                r[i + j] = (int) t;
                carry = t >>> 32;
            }
            r[i + b.length] = (int) carry;
        }
        return trim(r);
    }

    private static int[] mulAddSmall(int[] a, int mul, int add) {
        int[] r = new int[a.length + 1];
        long carry = add & MASK;
        for (int i = 0; i < a.length; i++) {
            long t = (a[i] & MASK) * (mul & MASK) + carry;
            r[i] = (int) t;
            carry = t >>> 32;
        }
        r[a.length] = (int) carry;
        return trim(r);
    }

    /** Quotient and remainder of a by the one-word divisor d; the remainder goes to rem[0]. */
    private static int[] divSmall(int[] a, int d, long[] rem) {
        int[] q = new int[a.length];
        long r = 0;
        long dl = d & MASK;
        for (int i = a.length - 1; i >= 0; i--) {
            long cur = (r << 32) | (a[i] & MASK);
            // cur may pass 2^63 when the divisor has its top bit set: divide unsigned.
            q[i] = (int) Long.divideUnsigned(cur, dl);
            r = Long.remainderUnsigned(cur, dl);
        }
        rem[0] = r;
        return trim(q);
    }

    private static int[] shiftLeftMag(int[] a, int n) {
        if (a.length == 0) return a;
        int words = n >>> 5, bits = n & 31;
        int[] r = new int[a.length + words + 1];
        for (int i = 0; i < a.length; i++) {
            long v = (a[i] & MASK) << bits;
            r[i + words] |= (int) v;
            r[i + words + 1] |= (int) (v >>> 32);
        }
        return trim(r);
    }

    private static int[] shiftRightMag(int[] a, int n) {
        int words = n >>> 5, bits = n & 31;
        if (words >= a.length) return new int[0];
        int[] r = new int[a.length - words];
        for (int i = 0; i < r.length; i++) {
            long v = (a[i + words] & MASK) >>> bits;
            if (bits != 0 && i + words + 1 < a.length) v |= ((a[i + words + 1] & MASK) << (32 - bits)) & MASK;
            r[i] = (int) v;
        }
        return trim(r);
    }

    /** Knuth's algorithm D: quotient of a by b (b has at least two words); the remainder goes to rem[0]. */
    private static int[] divMag(int[] a, int[] b, int[][] rem) {
        if (compareMag(a, b) < 0) {
            rem[0] = a;
            return new int[0];
        }
        if (b.length == 1) {
            long[] r = new long[1];
            int[] q = divSmall(a, b[0], r);
            rem[0] = r[0] == 0 ? new int[0] : new int[] {(int) r[0]};
            return q;
        }
        int s = Integer.numberOfLeadingZeros(b[b.length - 1]);
        int[] v = shiftLeftMag(b, s);
        int[] u0 = shiftLeftMag(a, s);
        int n = v.length;
        int m = a.length - b.length;
        int[] u = new int[a.length + 1 + 1];
        System.arraycopy(u0, 0, u, 0, u0.length);
        int[] q = new int[m + 1];
        long vTop = v[n - 1] & MASK, vNext = v[n - 2] & MASK;
        for (int j = m; j >= 0; j--) {
            long num = ((u[j + n] & MASK) << 32) | (u[j + n - 1] & MASK);
            long qhat, rhat;
            if (Long.compareUnsigned(u[j + n] & MASK, vTop) >= 0) {
                qhat = MASK;
                rhat = num - qhat * vTop;
            } else {
                qhat = Long.divideUnsigned(num, vTop);
                rhat = Long.remainderUnsigned(num, vTop);
            }
            while (rhat <= MASK && Long.compareUnsigned(qhat * vNext, (rhat << 32) | (u[j + n - 2] & MASK)) > 0) {
                qhat--;
                rhat += vTop;
            }
            // Multiply and subtract.
            long borrow = 0, carry = 0;
            for (int i = 0; i < n; i++) {
                long p = qhat * (v[i] & MASK) + carry;
                carry = p >>> 32;
                long t = (u[i + j] & MASK) - (p & MASK) - borrow;
                u[i + j] = (int) t;
                borrow = t < 0 ? 1 : 0;
            }
            long t = (u[j + n] & MASK) - carry - borrow;
            u[j + n] = (int) t;
            if (t < 0) {
                // Added back: qhat was one too large.
                qhat--;
                long c = 0;
                for (int i = 0; i < n; i++) {
                    long sum = (u[i + j] & MASK) + (v[i] & MASK) + c;
                    u[i + j] = (int) sum;
                    c = sum >>> 32;
                }
                u[j + n] = (int) ((u[j + n] & MASK) + c);
            }
            q[j] = (int) qhat;
        }
        int[] r = new int[n];
        System.arraycopy(u, 0, r, 0, n);
        rem[0] = shiftRightMag(trim(r), s);
        return trim(q);
    }

    // ---- arithmetic ----

    public BigInteger add(BigInteger val) {
        if (val.signum == 0) return this;
        if (signum == 0) return val;
        if (val.signum == signum) return new BigInteger(signum, addMag(mag, val.mag));
        int c = compareMag(mag, val.mag);
        if (c == 0) return ZERO;
        return c > 0 ? new BigInteger(signum, subMag(mag, val.mag)) : new BigInteger(val.signum, subMag(val.mag, mag));
    }

    public BigInteger subtract(BigInteger val) {
        return add(val.negate());
    }

    public BigInteger multiply(BigInteger val) {
        if (signum == 0 || val.signum == 0) return ZERO;
        return new BigInteger(signum * val.signum, mulMag(mag, val.mag));
    }

    public BigInteger divide(BigInteger val) {
        return divideAndRemainder(val)[0];
    }

    public BigInteger remainder(BigInteger val) {
        return divideAndRemainder(val)[1];
    }

    /** Quotient truncated towards zero, and the remainder with the dividend's sign. */
    public BigInteger[] divideAndRemainder(BigInteger val) {
        if (val.signum == 0) throw new ArithmeticException("BigInteger divide by zero");
        int[][] rem = new int[1][];
        int[] q = divMag(mag, val.mag, rem);
        return new BigInteger[] {new BigInteger(signum * val.signum, q), new BigInteger(signum, rem[0])};
    }

    public BigInteger mod(BigInteger m) {
        if (m.signum <= 0) throw new ArithmeticException("BigInteger: modulus not positive");
        BigInteger r = remainder(m);
        return r.signum < 0 ? r.add(m) : r;
    }

    public BigInteger pow(int exponent) {
        if (exponent < 0) throw new ArithmeticException("Negative exponent");
        BigInteger result = ONE, base = this;
        while (exponent != 0) {
            if ((exponent & 1) != 0) result = result.multiply(base);
            exponent >>>= 1;
            if (exponent != 0) base = base.multiply(base);
        }
        return result;
    }

    public BigInteger modPow(BigInteger exponent, BigInteger m) {
        if (m.signum <= 0) throw new ArithmeticException("BigInteger: modulus not positive");
        if (exponent.signum < 0) return modInverse(m).modPow(exponent.negate(), m);
        if (m.equals(ONE)) return ZERO;
        BigInteger result = ONE, base = mod(m);
        for (int i = 0, n = exponent.bitLength(); i < n; i++) {
            if (exponent.testBit(i)) result = result.multiply(base).mod(m);
            base = base.multiply(base).mod(m);
        }
        return result;
    }

    public BigInteger modInverse(BigInteger m) {
        if (m.signum <= 0) throw new ArithmeticException("BigInteger: modulus not positive");
        BigInteger a = mod(m), b = m, x0 = ONE, x1 = ZERO;
        while (b.signum != 0) {
            BigInteger[] qr = a.divideAndRemainder(b);
            BigInteger t = x0.subtract(qr[0].multiply(x1));
            x0 = x1;
            x1 = t;
            a = b;
            b = qr[1];
        }
        if (!a.equals(ONE)) throw new ArithmeticException("BigInteger not invertible.");
        return x0.mod(m);
    }

    public BigInteger gcd(BigInteger val) {
        BigInteger a = abs(), b = val.abs();
        while (b.signum != 0) {
            BigInteger t = a.remainder(b);
            a = b;
            b = t;
        }
        return a;
    }

    public BigInteger abs() {
        return signum < 0 ? negate() : this;
    }

    public BigInteger negate() {
        return signum == 0 ? this : new BigInteger(-signum, mag);
    }

    public int signum() {
        return signum;
    }

    public BigInteger min(BigInteger val) {
        return compareTo(val) <= 0 ? this : val;
    }

    public BigInteger max(BigInteger val) {
        return compareTo(val) >= 0 ? this : val;
    }

    public BigInteger sqrt() {
        if (signum < 0) throw new ArithmeticException("Negative BigInteger");
        if (signum == 0) return ZERO;
        BigInteger x = ONE.shiftLeft((bitLength() + 1) / 2);
        while (true) {
            BigInteger y = x.add(divide(x)).shiftRight(1);
            if (y.compareTo(x) >= 0) return x;
            x = y;
        }
    }

    // ---- bits ----

    public int bitLength() {
        if (mag.length == 0) return 0;
        int len = mag.length * 32 - Integer.numberOfLeadingZeros(mag[mag.length - 1]);
        if (signum < 0) {
            // A negative power of two needs one bit less in two's complement.
            boolean pow2 = Integer.bitCount(mag[mag.length - 1]) == 1;
            for (int i = 0; i < mag.length - 1 && pow2; i++) pow2 = mag[i] == 0;
            if (pow2) len--;
        }
        return len;
    }

    public int bitCount() {
        int[] t = twos(mag.length + 1);
        int c = 0;
        for (int w : t) c += Integer.bitCount(signum < 0 ? ~w : w);
        return c;
    }

    public int getLowestSetBit() {
        if (signum == 0) return -1;
        int i = 0;
        while (mag[i] == 0) i++;
        return i * 32 + Integer.numberOfTrailingZeros(mag[i]);
    }

    /** The two's-complement words of this number, `len` words long, least significant first. */
    private int[] twos(int len) {
        int[] r = new int[len];
        System.arraycopy(mag, 0, r, 0, Math.min(len, mag.length));
        if (signum < 0) {
            long carry = 1;
            for (int i = 0; i < len; i++) {
                long t = (~r[i] & MASK) + carry;
                r[i] = (int) t;
                carry = t >>> 32;
            }
        }
        return r;
    }

    private static BigInteger fromTwos(int[] t) {
        boolean negative = t.length > 0 && t[t.length - 1] < 0;
        if (!negative) return new BigInteger(1, t);
        int[] m = new int[t.length];
        long carry = 1;
        for (int i = 0; i < t.length; i++) {
            long v = (~t[i] & MASK) + carry;
            m[i] = (int) v;
            carry = v >>> 32;
        }
        return new BigInteger(-1, m);
    }

    public boolean testBit(int n) {
        if (n < 0) throw new ArithmeticException("Negative bit address");
        int[] t = twos(Math.max(mag.length, n / 32 + 1) + 1);
        return (t[n >>> 5] & (1 << (n & 31))) != 0;
    }

    public BigInteger setBit(int n) {
        return or(ONE.shiftLeft(n));
    }

    public BigInteger clearBit(int n) {
        return andNot(ONE.shiftLeft(n));
    }

    public BigInteger flipBit(int n) {
        return xor(ONE.shiftLeft(n));
    }

    public BigInteger shiftLeft(int n) {
        if (n < 0) return shiftRight(-n);
        if (signum == 0 || n == 0) return this;
        return new BigInteger(signum, shiftLeftMag(mag, n));
    }

    /** Arithmetic shift: rounds towards negative infinity. */
    public BigInteger shiftRight(int n) {
        if (n < 0) return shiftLeft(-n);
        if (signum == 0 || n == 0) return this;
        if (signum > 0) return new BigInteger(1, shiftRightMag(mag, n));
        return new BigInteger(1, shiftRightMag(subMag(mag, new int[] {1}), n)).add(ONE).negate();
    }

    private BigInteger bitwise(BigInteger val, int op) {
        int len = Math.max(mag.length, val.mag.length) + 1;
        int[] a = twos(len), b = val.twos(len), r = new int[len];
        for (int i = 0; i < len; i++) {
            switch (op) {
                case 0: r[i] = a[i] & b[i]; break;
                case 1: r[i] = a[i] | b[i]; break;
                case 2: r[i] = a[i] ^ b[i]; break;
                default: r[i] = a[i] & ~b[i]; break;
            }
        }
        return fromTwos(r);
    }

    public BigInteger and(BigInteger val) {
        return bitwise(val, 0);
    }

    public BigInteger or(BigInteger val) {
        return bitwise(val, 1);
    }

    public BigInteger xor(BigInteger val) {
        return bitwise(val, 2);
    }

    public BigInteger andNot(BigInteger val) {
        return bitwise(val, 3);
    }

    public BigInteger not() {
        return negate().subtract(ONE);
    }

    // ---- primes ----

    public boolean isProbablePrime(int certainty) {
        if (certainty <= 0) return true;
        BigInteger n = abs();
        if (n.compareTo(TWO) < 0) return false;
        int[] small = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
        for (int p : small) {
            BigInteger bp = valueOf(p);
            if (n.equals(bp)) return true;
            if (n.remainder(bp).signum == 0) return false;
        }
        BigInteger nMinus1 = n.subtract(ONE);
        int s = nMinus1.getLowestSetBit();
        BigInteger d = nMinus1.shiftRight(s);
        int rounds = Math.min(50, (certainty + 1) / 2);
        for (int i = 0; i < rounds; i++) {
            BigInteger a = valueOf(small[i % small.length] + (i / small.length) * 53);
            BigInteger x = a.modPow(d, n);
            if (x.equals(ONE) || x.equals(nMinus1)) continue;
            boolean composite = true;
            for (int r = 1; r < s && composite; r++) {
                x = x.multiply(x).mod(n);
                if (x.equals(nMinus1)) composite = false;
            }
            if (composite) return false;
        }
        return true;
    }

    public BigInteger nextProbablePrime() {
        if (signum < 0) throw new ArithmeticException("start < 0: " + this);
        BigInteger c = add(ONE);
        if (c.compareTo(TWO) <= 0) return TWO;
        if (!c.testBit(0)) c = c.add(ONE);
        while (!c.isProbablePrime(100)) c = c.add(TWO);
        return c;
    }

    public static BigInteger probablePrime(int bitLength, java.util.Random rnd) {
        while (true) {
            BigInteger c = new BigInteger(bitLength, rnd).setBit(bitLength - 1);
            if (c.isProbablePrime(100)) return c;
        }
    }

    // ---- comparison, conversion ----

    public int compareTo(BigInteger val) {
        if (signum != val.signum) return signum < val.signum ? -1 : 1;
        int c = compareMag(mag, val.mag);
        return signum >= 0 ? c : -c;
    }

    public boolean equals(Object x) {
        if (x == this) return true;
        if (!(x instanceof BigInteger)) return false;
        BigInteger b = (BigInteger) x;
        return b.signum == signum && compareMag(mag, b.mag) == 0;
    }

    /** The hash of the magnitude words, most significant first, times the sign. */
    public int hashCode() {
        int h = 0;
        for (int i = mag.length - 1; i >= 0; i--) h = (int) (31 * h + (mag[i] & MASK));
        return h * signum;
    }

    public String toString() {
        return toString(10);
    }

    public String toString(int radix) {
        if (signum == 0) return "0";
        if (radix < Character.MIN_RADIX || radix > Character.MAX_RADIX) radix = 10;
        int chunk = 1;
        long pow = radix;
        while (pow * radix <= Integer.MAX_VALUE) {
            pow *= radix;
            chunk++;
        }
        StringBuilder sb = new StringBuilder();
        int[] m = mag;
        long[] rem = new long[1];
        while (m.length > 0) {
            m = divSmall(m, (int) pow, rem);
            String digits = Long.toString(rem[0], radix);
            sb.insert(0, digits);
            if (m.length > 0) {
                for (int k = digits.length(); k < chunk; k++) sb.insert(0, '0');
            }
        }
        if (signum < 0) sb.insert(0, '-');
        return sb.toString();
    }

    public byte[] toByteArray() {
        int byteLen = bitLength() / 8 + 1;
        int[] t = twos((byteLen + 3) / 4 + 1);
        byte[] r = new byte[byteLen];
        for (int i = 0; i < byteLen; i++) r[byteLen - 1 - i] = (byte) (t[i / 4] >>> (8 * (i % 4)));
        return r;
    }

    public int intValue() {
        return twos(2)[0];
    }

    public long longValue() {
        int[] t = twos(3);
        return (t[0] & MASK) | ((long) t[1] << 32);
    }

    public float floatValue() {
        return Float.parseFloat(toString());
    }

    public double doubleValue() {
        return Double.parseDouble(toString());
    }

    public int intValueExact() {
        if (bitLength() > 31) throw new ArithmeticException("BigInteger out of int range");
        return intValue();
    }

    public long longValueExact() {
        if (bitLength() > 63) throw new ArithmeticException("BigInteger out of long range");
        return longValue();
    }
}
