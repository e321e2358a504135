/* Nested loops over arrays: multiplies square matrices of double[][] and of
 * int[][]. The doubles hold small integers, so every product and sum is exact
 * and the checksum is the same on every VM.
 * Argument: repetitions (default 50) of both multiplications of 120x120. */
public final class MatMul {
    static final int N = 120;

    static void mulDouble(double[][] a, double[][] b, double[][] c) {
        for (int i = 0; i < N; i++) {
            double[] ai = a[i];
            double[] ci = c[i];
            for (int j = 0; j < N; j++) {
                double s = 0;
                for (int k = 0; k < N; k++) {
                    s += ai[k] * b[k][j];
                }
                ci[j] = s;
            }
        }
    }

    static void mulInt(int[][] a, int[][] b, int[][] c) {
        for (int i = 0; i < N; i++) {
            int[] ai = a[i];
            int[] ci = c[i];
            for (int k = 0; k < N; k++) {
                int aik = ai[k];
                int[] bk = b[k];
                for (int j = 0; j < N; j++) {
                    ci[j] += aik * bk[j];
                }
            }
        }
    }

    public static void main(String[] args) {
        int reps = args.length > 0 ? Integer.parseInt(args[0]) : 50;
        double[][] da = new double[N][N], db = new double[N][N], dc = new double[N][N];
        int[][] ia = new int[N][N], ib = new int[N][N], ic = new int[N][N];
        for (int i = 0; i < N; i++) {
            for (int j = 0; j < N; j++) {
                da[i][j] = (i * j) % 7 - 3;
                db[i][j] = (i + 2 * j) % 5 - 2;
                ia[i][j] = (i ^ j) % 11 - 5;
                ib[i][j] = (3 * i + j) % 9 - 4;
            }
        }
        long checksum = 0;
        for (int r = 0; r < reps; r++) {
            mulDouble(da, db, dc);
            for (int i = 0; i < N; i++) {
                ic[i] = new int[N];
            }
            mulInt(ia, ib, ic);
            long sum = 0;
            for (int i = 0; i < N; i++) {
                for (int j = 0; j < N; j++) {
                    sum += (long) dc[i][j] * (i + 1) + (long) ic[i][j] * (j + 1);
                }
            }
            checksum = checksum * 17 + sum;
            // Feed the result back so each repetition computes something new.
            da[r % N][(r * 7) % N] += 1;
            ia[(r * 3) % N][r % N] -= 1;
        }
        System.out.println("matmul checksum " + checksum);
    }
}
