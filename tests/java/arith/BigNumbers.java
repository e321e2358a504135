// java.math.BigInteger: factorials, Fibonacci numbers, powers, division, modular arithmetic,
// bit operations and conversions.
import java.math.BigInteger;

public class BigNumbers {
    public static void main(String[] args) {
        BigInteger f = BigInteger.ONE;
        for (int i = 2; i <= 50; i++) f = f.multiply(BigInteger.valueOf(i));
        System.out.println(f);
        BigInteger a = BigInteger.ZERO, b = BigInteger.ONE;
        for (int i = 0; i < 200; i++) {
            BigInteger t = a.add(b);
            a = b;
            b = t;
        }
        System.out.println(a + " " + a.bitLength());
        BigInteger two100 = BigInteger.TWO.pow(100);
        System.out.println(two100 + " " + two100.toString(16) + " " + two100.negate().shiftRight(98));
        BigInteger[] qr = f.divideAndRemainder(new BigInteger("123456789012345678901234567890"));
        System.out.println(qr[0] + " " + qr[1]);
        BigInteger p = new BigInteger("170141183460469231731687303715884105727");
        System.out.println(p.isProbablePrime(50) + " " + p.add(BigInteger.TWO).isProbablePrime(50) + " " + BigInteger.valueOf(3).modPow(BigInteger.valueOf(1000), p));
        System.out.println(BigInteger.valueOf(-12345).and(BigInteger.valueOf(0xFF)) + " " + BigInteger.valueOf(-1).shiftLeft(70) + " " + new BigInteger("-ff", 16)
                + " " + BigInteger.valueOf(48).gcd(BigInteger.valueOf(-180)) + " " + BigInteger.valueOf(7).compareTo(BigInteger.TEN) + " " + f.longValue());
        System.out.println(new BigInteger("99999999999999999999").sqrt() + " " + BigInteger.valueOf(10).modInverse(BigInteger.valueOf(17)) + " " + f.hashCode());
    }
}

// expect: 30414093201713378043612608166064768844377641568960512000000000000
// expect: 280571172992510140037611932413038677189525 138
// expect: 1267650600228229401496703205376 10000000000000000000000000 -4
// expect: 246354157151065776734572858214657778 115214994664767688579942451580
// expect: true false 154345368912201178109425541818297590387
// expect: 199 -1180591620717411303424 -255 12 -1 -3258495067890909184
// expect: 9999999999 12 743210128
