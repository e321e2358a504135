// The reference for the big-number benchmark: java.math.BigInteger.modPow of
// 2048-bit base, exponent and modulus (random, the modulus odd), per call.
import java.math.BigInteger;
import java.util.Random;

public class ModPowBench {
    public static void main(String[] args) {
        Random rng = new Random(2);
        BigInteger m = new BigInteger(2048, rng).setBit(2047).setBit(0);
        BigInteger b = new BigInteger(2048, rng).setBit(2047);
        BigInteger e = new BigInteger(2048, rng).setBit(2047);
        for (int i = 0; i < 5; i++) b.modPow(e, m);  // warm-up
        int calls = 20;
        long start = System.nanoTime();
        BigInteger r = BigInteger.ZERO;
        for (int i = 0; i < calls; i++) r = r.add(b.modPow(e, m));
        double ms = (System.nanoTime() - start) / 1e6 / calls;
        System.out.printf("BigInteger.modPow, 2048-bit base, exponent and modulus: %.1f ms per call (%d bits)%n", ms,
                r.bitLength());
    }
}
