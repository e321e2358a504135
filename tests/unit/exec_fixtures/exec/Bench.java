package exec;

/** A loop-heavy kernel for measuring the interpreter's cost per instruction. */
public class Bench {
    static int sieve(int n) {
        boolean[] composite = new boolean[n + 1];
        int count = 0;
        for (int i = 2; i <= n; i++) {
            if (!composite[i]) {
                count++;
                for (int j = i + i; j <= n; j += i) composite[j] = true;
            }
        }
        return count;
    }

    static int fib(int n) {
        return n < 2 ? n : fib(n - 1) + fib(n - 2);
    }

    static int loops(int rounds) {
        int[] data = new int[256];
        int acc = 0;
        for (int r = 0; r < rounds; r++) {
            for (int i = 0; i < data.length; i++) {
                data[i] = data[i] * 31 + i ^ r;
                acc += data[i] >>> 3;
            }
        }
        return acc + sieve(100000);
    }
}
