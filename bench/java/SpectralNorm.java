/* double arithmetic and nested loops: the spectral norm of the infinite matrix
 * A(i,j) = 1/((i+j)(i+j+1)/2+i+1), by ten rounds of the power method on an
 * n-sized section, printed with nine decimals rounded with integer arithmetic.
 * Argument: n (default 1200). */
public final class SpectralNorm {
    static double a(int i, int j) {
        return 1.0 / ((i + j) * (i + j + 1) / 2 + i + 1);
    }

    static void times(double[] v, double[] out) {
        int n = v.length;
        for (int i = 0; i < n; i++) {
            double s = 0;
            for (int j = 0; j < n; j++) {
                s += a(i, j) * v[j];
            }
            out[i] = s;
        }
    }

    static void timesTransposed(double[] v, double[] out) {
        int n = v.length;
        for (int i = 0; i < n; i++) {
            double s = 0;
            for (int j = 0; j < n; j++) {
                s += a(j, i) * v[j];
            }
            out[i] = s;
        }
    }

    static void timesAtA(double[] v, double[] out, double[] tmp) {
        times(v, tmp);
        timesTransposed(tmp, out);
    }

    /* Nine decimals, rounded half away from zero, formatted with integers only. */
    static String fixed9(double v) {
        long scaled = (long) (v * 1e9 + (v < 0 ? -0.5 : 0.5));
        String sign = scaled < 0 ? "-" : "";
        long a = Math.abs(scaled);
        String frac = Long.toString(a % 1000000000L);
        while (frac.length() < 9) {
            frac = "0" + frac;
        }
        return sign + (a / 1000000000L) + "." + frac;
    }

    public static void main(String[] args) {
        int n = args.length > 0 ? Integer.parseInt(args[0]) : 1200;
        double[] u = new double[n], v = new double[n], tmp = new double[n];
        for (int i = 0; i < n; i++) {
            u[i] = 1;
        }
        for (int i = 0; i < 10; i++) {
            timesAtA(u, v, tmp);
            timesAtA(v, u, tmp);
        }
        double vBv = 0, vv = 0;
        for (int i = 0; i < n; i++) {
            vBv += u[i] * v[i];
            vv += v[i] * v[i];
        }
        System.out.println("spectral norm " + fixed9(Math.sqrt(vBv / vv)));
    }
}
