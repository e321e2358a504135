/* Exceptions thrown and caught in a loop: a checked exception thrown a few
 * frames down and caught by the caller, a runtime exception from a failed array
 * index, and finally blocks on the way out.
 * Argument: hundreds of thousands of iterations (default 4). */
public final class Exceptions {
    static final class BenchException extends Exception {
        final int code;

        BenchException(int code) {
            super("code");
            this.code = code;
        }
    }

    static int cleanups;

    static int descend(int depth, int k) throws BenchException {
        if (depth == 0) {
            if ((k & 3) != 0) {
                throw new BenchException(k);
            }
            return k;
        }
        try {
            return descend(depth - 1, k) + 1;
        } finally {
            if ((depth & 1) == 0) {
                cleanups++;
            }
        }
    }

    public static void main(String[] args) {
        int hundredThousands = args.length > 0 ? Integer.parseInt(args[0]) : 4;
        int n = hundredThousands * 100000;
        int[] small = new int[10];
        long sum = 0;
        int caught = 0;
        for (int i = 0; i < n; i++) {
            try {
                sum += descend(6, i);
            } catch (BenchException e) {
                sum += e.code;
                caught++;
            }
            try {
                small[i % 12] = i;
            } catch (ArrayIndexOutOfBoundsException e) {
                caught++;
            }
        }
        System.out.println("exceptions caught " + caught + " sum " + sum + " cleanups " + cleanups);
    }
}
