/* A sieve of Eratosthenes over a boolean[]: tight loops of array loads and
 * stores with bounds checks, run several times over the same array.
 * Argument: repetitions (default 30) of a sieve up to 2 000 000. */
public final class Sieve {
    static final int LIMIT = 2000000;

    public static void main(String[] args) {
        int reps = args.length > 0 ? Integer.parseInt(args[0]) : 30;
        boolean[] composite = new boolean[LIMIT + 1];
        long checksum = 0;
        int count = 0;
        for (int r = 0; r < reps; r++) {
            for (int i = 0; i <= LIMIT; i++) {
                composite[i] = false;
            }
            count = 0;
            long sum = 0;
            for (int i = 2; i <= LIMIT; i++) {
                if (!composite[i]) {
                    count++;
                    sum += i;
                    if (i <= LIMIT / i) {
                        for (int j = i * i; j <= LIMIT; j += i) {
                            composite[j] = true;
                        }
                    }
                }
            }
            checksum = checksum * 31 + count + sum;
        }
        System.out.println("primes " + count + " checksum " + checksum);
    }
}
