// Formatted numbers through the core natives of zub's own classes: Double and
// Long field formats, Convert parsing and formatting, the numbered math
// operations, array copies and the utility natives. Runs on zub only (the
// classes are zub's), with the expected output inline.
import zub.sys.Convert;
import java.math.BigInteger;
import zub.math.MPN;
import zub.util.Utils;

public class CoreNatives {
    static String d(double v, int width, int decimals, int options) {
        return new zub.sys.Double(v).toString(width, decimals, options);
    }

    // Two's-complement words of a value, least significant first, with room for the sign.
    static int[] words(BigInteger v) {
        int n = v.bitLength() / 32 + 1;
        int[] w = new int[n];
        for (int i = 0; i < n; i++) w[i] = v.shiftRight(32 * i).intValue();
        return w;
    }

    static MPN mpn(BigInteger v) {
        int[] w = words(v);
        return new MPN(w, w.length);
    }

    static BigInteger value(int[] w, int length) {
        BigInteger v = BigInteger.valueOf(w[length - 1]);
        for (int i = length - 2; i >= 0; i--) v = v.shiftLeft(32).or(BigInteger.valueOf(w[i] & 0xFFFFFFFFL));
        return v;
    }

    static zub.math.BigInteger big(BigInteger v) {
        zub.math.BigInteger b = new zub.math.BigInteger();
        b.words = words(v);
        b.ival = b.words.length;
        return b;
    }

    static String mpnOp(BigInteger a, BigInteger b, BigInteger c, int op) {
        MPN ma = mpn(a), mb = mpn(b), mc = mpn(c), md = new MPN();
        try {
            MPN.test(ma, mb, mc, md, op);
        } catch (ArithmeticException e) {
            return e.getMessage();
        }
        if (op == 0) return value(mc.words, mc.length).toString();
        if (op == 1) return value(mc.words, mc.length) + " " + value(md.words, md.length);
        return value(md.words, md.length).toString();
    }

    static boolean probablePrime(BigInteger n, int certainty, zub.math.BigInteger[] small) {
        BigInteger nMinusOne = n.subtract(BigInteger.ONE);
        int s = nMinusOne.getLowestSetBit();
        return big(n).nativeIsProbablePrime(big(nMinusOne), big(nMinusOne.shiftRight(s)), s, n.bitLength(), small, certainty);
    }

    // The native big-number operations on values the JDK computed independently.
    static void bigNumbers() {
        BigInteger f = BigInteger.ONE;
        for (int i = 2; i <= 50; i++) f = f.multiply(BigInteger.valueOf(i));
        BigInteger three50 = BigInteger.valueOf(3).pow(50);
        System.out.println(mpnOp(BigInteger.TWO.pow(100).add(BigInteger.valueOf(12345)), three50.negate(), BigInteger.ZERO, 0));
        // expect: -910043815000214977332758536396707290548635468694382529
        System.out.println(mpnOp(f, new BigInteger("123456789012345678901234567890"), BigInteger.ZERO, 1));
        // expect: 246354157151065776734572858214657778 115214994664767688579942451580
        System.out.println(mpnOp(f.negate(), three50, BigInteger.ZERO, 1));
        // expect: -42365480504408644737071776887582812323528 -544784589598300150881528
        System.out.println(mpnOp(BigInteger.valueOf(-7), BigInteger.TWO, BigInteger.ZERO, 1) + " / " + mpnOp(BigInteger.valueOf(7), BigInteger.valueOf(-2), BigInteger.ZERO, 1));
        // expect: -3 -1 / -3 1
        BigInteger p = BigInteger.TWO.pow(127).subtract(BigInteger.ONE);
        System.out.println(mpnOp(BigInteger.valueOf(3), BigInteger.valueOf(1000), p, 2));
        // expect: 154345368912201178109425541818297590387
        System.out.println(mpnOp(BigInteger.ZERO, BigInteger.ZERO, BigInteger.valueOf(7), 2) + " " + mpnOp(BigInteger.valueOf(3), BigInteger.valueOf(5), BigInteger.valueOf(7), 2));
        // expect: 1 5
        System.out.println(mpnOp(BigInteger.TEN, BigInteger.ONE, BigInteger.ZERO, 2) + ", " + mpnOp(BigInteger.TEN, BigInteger.ONE.negate(), BigInteger.valueOf(7), 2));
        // expect: non-positive modulo, negative exponent
        MPN base = mpn(f);
        base.native_modPow(mpn(BigInteger.valueOf(65537)), mpn(p));
        System.out.println(value(base.words, base.length));
        // expect: 18278288910881546702215514515622567512
        int[] product = new int[4];
        MPN.nativeMul(product, new int[] {-1, -1}, 2, new int[] {-1, -1}, 2);
        System.out.println(value(new int[] {product[0], product[1], product[2], product[3], 0}, 5));
        // expect: 340282366920938463426481119284349108225

        zub.math.BigInteger[] small = new zub.math.BigInteger[356];
        for (int v = 2; v < 256; v++)
            if (BigInteger.valueOf(v).isProbablePrime(20)) small[v + 100] = new zub.math.BigInteger(v);
        System.out.println(new zub.math.BigInteger(251).nativeCheckPrimes(small) + " " + new zub.math.BigInteger(253).nativeCheckPrimes(small)
                + " " + new zub.math.BigInteger(257).nativeCheckPrimes(small) + " " + big(f.add(BigInteger.ONE)).nativeCheckPrimes(small));
        // expect: 1 -1 0 -1
        System.out.println(probablePrime(p, 50, small) + " " + probablePrime(p.add(BigInteger.TWO), 50, small) + " " + probablePrime(BigInteger.valueOf(1).shiftLeft(521).subtract(BigInteger.ONE), 100, small)
                + " " + probablePrime(BigInteger.valueOf(561), 10, small));
        // expect: true false true false
    }

    public static void main(String[] args) {
        bigNumbers();
        System.out.println(d(1.2345, 0, 2, 0) + " " + d(1.2345, 0, 2, zub.sys.Double.TRUNCATE));
        // expect: 1.24 1.23
        System.out.println("[" + d(-3.0, 6, 1, 0) + "] [" + d(-3.0, 6, 1, zub.sys.Double.ZERO_FILL) + "]");
        // expect: [  -3.0] [-003.0]
        System.out.println(d(2.0E20, 0, 2, 0) + " " + d(0.002, 0, 2, 0) + " " + d(12345.0, 3, 0, 0));
        // expect: 2.00e+20 2.00e-3 ###
        System.out.println(d(2.5, 0, -3, 0) + " " + d(0.0, 0, 0, zub.sys.Double.AT_LEAST_ONE_DECIMAL));
        // expect: 2.5 0.0
        System.out.println(d(0.0 / 0.0, 2, 0, 0) + " " + d(1.0 / 0.0, 0, 0, 0));
        // expect: ## +Inf
        zub.sys.Long l = new zub.sys.Long(255);
        System.out.println(l.toString(4, zub.sys.Long.HEX | zub.sys.Long.ZERO_FILL));
        // expect: 00FF
        l.value = -42;
        System.out.println("[" + l.toString(5, 0) + "]");
        // expect: [  -42]
        l.fromString("-9223372036854775808");
        System.out.println(l.value == Long.MIN_VALUE);
        // expect: true

        char[] digits = "-2147483648".toCharArray();
        System.out.println(Convert.parseInt(digits, 0, digits.length, 10));
        // expect: -2147483648
        try {
            char[] big = "21000000000000000000".toCharArray();
            Convert.parseLong(big, 0, big.length, 10);
        } catch (NumberFormatException e) {
            System.out.println("overflow: " + e.getMessage());
            // expect: overflow: 21000000000000000000
        }
        char[] hex = "FF".toCharArray();
        System.out.println(Convert.parseInt(hex, 0, 2, 16));
        // expect: 255
        char[] lenient = "  1,234.5e2".toCharArray();
        System.out.println(Convert.toDouble(lenient, 0, lenient.length) == 123450.0);
        // expect: true
        char[] out = new char[24];
        int n = Convert.formatLong(Long.MIN_VALUE, out, 0, 10, 0);
        System.out.println(new String(out, 0, n));
        // expect: -9223372036854775808
        n = Convert.formatInt(-1, out, 0, 16, 1);
        System.out.println(new String(out, 0, n));
        // expect: ffffffff
        System.out.println(Convert.toString(1.0 / 3) + " " + Convert.toString(1e20) + " " + Convert.toString(-0.25f));
        // expect: 0.333333333333 1.0e+20 -0.25000

        System.out.println(zub.sys.Math.calculate(zub.sys.Math.ROUND, 2.5, 0) + " " + zub.sys.Math.calculate(zub.sys.Math.ROUND, -2.5, 0));
        // expect: 3.0 -2.0
        System.out.println(zub.sys.Math.calculate(zub.sys.Math.TORADIANS, 270, 0) == -java.lang.Math.PI / 2);
        // expect: true
        // calculate flushes sin(pi) to 0; Math.sin gives Java's value.
        System.out.println(zub.sys.Math.calculate(zub.sys.Math.SIN, java.lang.Math.PI, 0) + " "
                + java.lang.Math.sin(java.lang.Math.PI) + " " + java.lang.Math.sqrt(2.25));
        // expect: 0.0 1.2246467991473532E-16 1.5

        int[] a = {0, 1, 2, 3, 4, 5, 6, 7};
        System.arraycopy(a, 0, a, 2, 5);
        StringBuilder sb = new StringBuilder();
        for (int x : a) sb.append(x);
        System.out.println(sb);
        // expect: 01012347
        int[] s = {3, 1, 2};
        Utils.sort(s, 3, null, true);
        System.out.println(s[0] + "" + s[1] + s[2]);
        // expect: 321
        byte[] crlf = {'a', 'b', '\r', '\n', 'c'};
        System.out.println(Utils.findCRLF(crlf, 0, 5) + " " + Utils.makeHashCode(new byte[] {1, 2}, 0, 2));
        // expect: 3 194
    }
}
