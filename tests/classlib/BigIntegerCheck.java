// Runs the class library's BigInteger (copied into this package by classlib_bigint.sh) against
// java.math.BigInteger on random operands of many sizes and signs.
package zubcheck;

import java.util.Random;

public class BigIntegerCheck {
    static int failures = 0;
    static int checks = 0;

    static void check(String what, Object want, Object got) {
        checks++;
        if (!String.valueOf(want).equals(String.valueOf(got)) && failures++ < 20) {
            System.out.println("MISMATCH " + what + ": want " + want + ", got " + got);
        }
    }

    static String randomNumber(Random r) {
        int digits = 1 + r.nextInt(r.nextInt(4) == 0 ? 120 : 25);
        StringBuilder sb = new StringBuilder();
        if (r.nextBoolean()) sb.append('-');
        for (int i = 0; i < digits; i++) sb.append((char) ('0' + r.nextInt(10)));
        if (r.nextInt(8) == 0) return r.nextBoolean() ? "0" : "4294967296";
        return sb.toString();
    }

    public static void main(String[] args) {
        Random r = new Random(1234);
        for (int i = 0; i < 3000; i++) {
            String as = randomNumber(r), bs = randomNumber(r);
            java.math.BigInteger ja = new java.math.BigInteger(as), jb = new java.math.BigInteger(bs);
            BigInteger a = new BigInteger(as), b = new BigInteger(bs);
            String ctx = "(" + as + ", " + bs + ")";
            check("toString" + ctx, ja, a);
            check("add" + ctx, ja.add(jb), a.add(b));
            check("subtract" + ctx, ja.subtract(jb), a.subtract(b));
            check("multiply" + ctx, ja.multiply(jb), a.multiply(b));
            if (jb.signum() != 0) {
                check("divide" + ctx, ja.divide(jb), a.divide(b));
                check("remainder" + ctx, ja.remainder(jb), a.remainder(b));
            }
            if (jb.signum() > 0) check("mod" + ctx, ja.mod(jb), a.mod(b));
            check("compareTo" + ctx, ja.compareTo(jb), a.compareTo(b));
            check("equals" + ctx, ja.equals(jb), a.equals(b));
            check("hashCode" + ctx, ja.hashCode(), a.hashCode());
            check("gcd" + ctx, ja.gcd(jb), a.gcd(b));
            check("and" + ctx, ja.and(jb), a.and(b));
            check("or" + ctx, ja.or(jb), a.or(b));
            check("xor" + ctx, ja.xor(jb), a.xor(b));
            check("andNot" + ctx, ja.andNot(jb), a.andNot(b));
            check("not" + ctx, ja.not(), a.not());
            int sh = r.nextInt(100);
            check("shiftLeft" + ctx + sh, ja.shiftLeft(sh), a.shiftLeft(sh));
            check("shiftRight" + ctx + sh, ja.shiftRight(sh), a.shiftRight(sh));
            check("bitLength" + ctx, ja.bitLength(), a.bitLength());
            check("bitCount" + ctx, ja.bitCount(), a.bitCount());
            check("testBit" + ctx + sh, ja.testBit(sh), a.testBit(sh));
            check("getLowestSetBit" + ctx, ja.getLowestSetBit(), a.getLowestSetBit());
            check("intValue" + ctx, ja.intValue(), a.intValue());
            check("longValue" + ctx, ja.longValue(), a.longValue());
            check("doubleValue" + ctx, ja.doubleValue(), a.doubleValue());
            check("toString(16)" + ctx, ja.toString(16), a.toString(16));
            check("toString(7)" + ctx, ja.toString(7), a.toString(7));
            check("toByteArray" + ctx, java.util.Arrays.toString(ja.toByteArray()), java.util.Arrays.toString(a.toByteArray()));
            check("fromBytes" + ctx, new java.math.BigInteger(ja.toByteArray()), new BigInteger(ja.toByteArray()));
            check("pow" + ctx, ja.pow(i % 7), a.pow(i % 7));
            if (jb.signum() > 0) {
                java.math.BigInteger e = ja.abs();
                check("modPow" + ctx, e.modPow(jb.abs().mod(java.math.BigInteger.valueOf(1000)), jb), new BigInteger(e.toString()).modPow(new BigInteger(jb.abs().mod(java.math.BigInteger.valueOf(1000)).toString()), b));
            }
            if (ja.signum() >= 0) check("sqrt" + ctx, ja.sqrt(), a.sqrt());
            check("parse radix 36 " + ctx, new java.math.BigInteger(ja.toString(36), 36), new BigInteger(ja.toString(36), 36));
            long l = r.nextLong();
            check("valueOf(" + l + ")", java.math.BigInteger.valueOf(l), BigInteger.valueOf(l));
        }
        check("valueOf(MIN)", java.math.BigInteger.valueOf(Long.MIN_VALUE), BigInteger.valueOf(Long.MIN_VALUE));
        for (int n = 0; n < 2000; n++) {
            check("isProbablePrime(" + n + ")", java.math.BigInteger.valueOf(n).isProbablePrime(50), BigInteger.valueOf(n).isProbablePrime(50));
        }
        java.math.BigInteger mersenne = java.math.BigInteger.ONE.shiftLeft(127).subtract(java.math.BigInteger.ONE);
        check("M127 prime", mersenne.isProbablePrime(50), new BigInteger(mersenne.toString()).isProbablePrime(50));
        check("M127+2", mersenne.add(java.math.BigInteger.TWO).isProbablePrime(50), new BigInteger(mersenne.add(java.math.BigInteger.TWO).toString()).isProbablePrime(50));
        check("modInverse", java.math.BigInteger.valueOf(17).modInverse(java.math.BigInteger.valueOf(3120)), BigInteger.valueOf(17).modInverse(BigInteger.valueOf(3120)));
        java.math.BigInteger f = java.math.BigInteger.ONE;
        BigInteger g = BigInteger.ONE;
        for (int i = 2; i <= 300; i++) {
            f = f.multiply(java.math.BigInteger.valueOf(i));
            g = g.multiply(BigInteger.valueOf(i));
        }
        check("300!", f, g);
        check("300! / 299!", f.divide(f.divide(java.math.BigInteger.valueOf(300))), g.divide(g.divide(BigInteger.valueOf(300))));
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
