// Math and StrictMath: StrictMath gives Java's reference results bit for bit
// (checked over many arguments through a checksum of the result bits), Math
// gives the documented values at the edges and stays within one ulp of
// StrictMath, and Random.nextGaussian follows the JDK's sequence.
import java.util.Random;

public class MathFunctions {
    static final String[] NAMES = {"sin", "cos", "tan", "asin", "acos", "atan", "exp", "log", "log10", "log1p", "expm1",
            "sinh", "cosh", "tanh", "cbrt", "sqrt", "atan2", "hypot", "pow", "IEEEremainder"};

    static double strict(int f, double x, double y) {
        switch (f) {
            case 0: return StrictMath.sin(x);
            case 1: return StrictMath.cos(x);
            case 2: return StrictMath.tan(x);
            case 3: return StrictMath.asin(x);
            case 4: return StrictMath.acos(x);
            case 5: return StrictMath.atan(x);
            case 6: return StrictMath.exp(x);
            case 7: return StrictMath.log(x);
            case 8: return StrictMath.log10(x);
            case 9: return StrictMath.log1p(x);
            case 10: return StrictMath.expm1(x);
            case 11: return StrictMath.sinh(x);
            case 12: return StrictMath.cosh(x);
            case 13: return StrictMath.tanh(x);
            case 14: return StrictMath.cbrt(x);
            case 15: return StrictMath.sqrt(x);
            case 16: return StrictMath.atan2(x, y);
            case 17: return StrictMath.hypot(x, y);
            case 18: return StrictMath.pow(x, y);
            default: return StrictMath.IEEEremainder(x, y);
        }
    }

    static double loose(int f, double x) {
        switch (f) {
            case 0: return Math.sin(x);
            case 1: return Math.cos(x);
            case 2: return Math.tan(x);
            case 3: return Math.asin(x);
            case 4: return Math.acos(x);
            case 5: return Math.atan(x);
            case 6: return Math.exp(x);
            default: return Math.log(x);
        }
    }

    /** An argument of one of several kinds: special values, any bit pattern, and ranges of each scale. */
    static double argument(Random r, int i) {
        double[] special = {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, -2.0, 3.0, Math.PI, Math.PI / 2, 1e-20, 1e300, 1e-310, 22.0,
                709.78, -745.1, 0.975, Double.NaN, Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, Double.MIN_VALUE,
                Double.MAX_VALUE, 1e22, -0.2929, 0.4142};
        switch (i % 5) {
            case 0: return special[r.nextInt(special.length)];
            case 1: return Double.longBitsToDouble(r.nextLong());
            case 2: return (r.nextDouble() * 2 - 1) * Math.pow(2, r.nextInt(120) - 60);
            case 3: return (r.nextDouble() * 2 - 1) * 800;
            default: return (r.nextDouble() * 2 - 1) * 4;
        }
    }

    public static void main(String[] args) {
        System.out.println(Math.sin(1e-20) + " " + Math.sin(Math.PI) + " " + Math.cos(Math.PI / 2) + " " + Math.tan(Math.PI / 2));
        // expect: 1.0E-20 1.2246467991473532E-16 6.123233995736766E-17 1.633123935319537E16
        System.out.println(Math.hypot(1e200, 1e200) + " " + Math.hypot(3e-200, 4e-200) + " " + Math.hypot(3, 4));
        // expect: 1.414213562373095E200 5.0E-200 5.0
        System.out.println(Math.log10(1000) + " " + Math.log10(2) + " " + Math.log10(1e-300) + " " + Math.cosh(1) + " "
                + Math.sinh(-2) + " " + Math.tanh(0.5));
        // expect: 3.0 0.3010299956639812 -300.0 1.543080634815244 -3.626860407847019 0.46211715726000974
        System.out.println(StrictMath.log(3) + " " + StrictMath.exp(1) + " " + StrictMath.pow(2, 0.5) + " "
                + StrictMath.cbrt(27) + " " + StrictMath.atan2(1, -1) + " " + StrictMath.sin(1e22));
        // expect: 1.0986122886681096 2.7182818284590455 1.4142135623730951 3.0 2.356194490192345 -0.8522008497671888
        System.out.println(Math.pow(1, Double.NaN) + " " + Math.pow(-1, Double.POSITIVE_INFINITY) + " "
                + Math.pow(-8, 1.0 / 3) + " " + Math.pow(-2, 3) + " " + StrictMath.pow(-0.0, -1));
        // expect: NaN NaN NaN -8.0 -Infinity
        System.out.println(StrictMath.IEEEremainder(5, 3) + " " + StrictMath.IEEEremainder(7, 2) + " "
                + Math.toRadians(180) + " " + Math.toDegrees(1));
        // expect: -1.0 -1.0 3.141592653589793 57.29577951308232

        // Every StrictMath function over many arguments: a checksum of the result bits.
        Random r = new Random(2024);
        StringBuilder sums = new StringBuilder();
        for (int f = 0; f < NAMES.length; f++) {
            long sum = 0;
            for (int i = 0; i < 600; i++) {
                double z = strict(f, argument(r, i), argument(r, i / 5));
                sum = sum * 31 + (z != z ? 0x7ff8000000000000L : Double.doubleToRawLongBits(z));
            }
            sums.append(NAMES[f]).append('=').append(Long.toHexString(sum & 0xFFFFFFFFL)).append(f % 5 == 4 ? "\n" : " ");
        }
        System.out.print(sums);
        // expect: sin=482cee1a cos=1038ed80 tan=fca26410 asin=b6586f7d acos=dd83eca6
        // expect: atan=1c7a1011 exp=4db5417f log=98ea202c log10=bdfd1b8b log1p=f9d0e73f
        // expect: expm1=487472cd sinh=2337cc40 cosh=53ee36b3 tanh=e5377b00 cbrt=5226ed62
        // expect: sqrt=9706d0c9 atan2=e0204974 hypot=8c3e5862 pow=3b20e795 IEEEremainder=6fabc5be

        // Math within one ulp of StrictMath.
        int far = 0;
        for (int f = 0; f < 8; f++) {
            for (int i = 0; i < 400; i++) {
                double x = argument(r, i);
                double a = loose(f, x), b = strict(f, x, 0);
                if (a != b && !(a != a && b != b) && Math.abs(a - b) > Math.ulp(b)) far++;
            }
        }
        System.out.println("more than one ulp away: " + far);
        // expect: more than one ulp away: 0

        Random g = new Random(42);
        StringBuilder gauss = new StringBuilder();
        double total = 0;
        for (int i = 0; i < 40; i++) {
            double v = g.nextGaussian();
            total += v;
            if (i >= 17 && i < 21) gauss.append(v).append(' ');
        }
        System.out.println(gauss + "" + total);
        // expect: 0.5507215382743629 -1.2035510019650835 0.3210160806416416 1.5511476388671834 -3.4942214135859544
    }
}
