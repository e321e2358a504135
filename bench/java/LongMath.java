/* long arithmetic: a xorshift generator, modular exponentiation with long
 * multiply, divide and remainder, shifts and mixed int/long conversions.
 * Argument: hundreds of thousands of iterations (default 35). */
public final class LongMath {
    static final long MOD = 1000000007L;

    static long modPow(long base, long exp, long mod) {
        long result = 1;
        base %= mod;
        while (exp > 0) {
            if ((exp & 1) != 0) {
                result = result * base % mod;
            }
            base = base * base % mod;
            exp >>>= 1;
        }
        return result;
    }

    public static void main(String[] args) {
        int hundredThousands = args.length > 0 ? Integer.parseInt(args[0]) : 35;
        int n = hundredThousands * 100000;
        long x = 0x9E3779B97F4A7C15L;
        long acc = 0;
        for (int i = 1; i <= n; i++) {
            x ^= x << 13;
            x ^= x >>> 7;
            x ^= x << 17;
            acc += modPow(x >>> 34, (i & 1023) + 65537, MOD);
            acc ^= x / i;
            acc += x % 1009 + (int) (x >> 40) + (acc >>> 61);
        }
        System.out.println("long checksum " + acc + " " + x);
    }
}
