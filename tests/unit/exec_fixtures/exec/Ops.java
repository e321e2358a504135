package exec;

/** Small static methods whose results the interpreter tests check one by one. */
public class Ops {
    static int shl(int a, int b) { return a << b; }
    static long lshl(long a, int b) { return a << b; }
    static int ushr(int a, int b) { return a >>> b; }
    static int shr(int a, int b) { return a >> b; }
    static int idiv(int a, int b) { return a / b; }
    static int irem(int a, int b) { return a % b; }
    static long ldiv(long a, long b) { return a / b; }
    static long lrem(long a, long b) { return a % b; }
    static float fdiv(float a, float b) { return a / b; }
    static float frem(float a, float b) { return a % b; }
    static double ddiv(double a, double b) { return a / b; }
    static double drem(double a, double b) { return a % b; }
    static int f2i(float f) { return (int) f; }
    static int d2i(double d) { return (int) d; }
    static long f2l(float f) { return (long) f; }
    static long d2l(double d) { return (long) d; }
    static int fcmpLess(float a, float b) { return a < b ? 1 : 0; }
    static int fcmpGreater(float a, float b) { return a > b ? 1 : 0; }
    static int dcmpLess(double a, double b) { return a < b ? 1 : 0; }
    // Every comparison at once, one bit each: <, <=, >, >=, ==, != (javac
    // picks fcmpg or fcmpl per operator).
    static int fcmpAll(float a, float b) {
        return (a < b ? 1 : 0) | (a <= b ? 2 : 0) | (a > b ? 4 : 0) | (a >= b ? 8 : 0) | (a == b ? 16 : 0) | (a != b ? 32 : 0);
    }
    static int dcmpAll(double a, double b) {
        return (a < b ? 1 : 0) | (a <= b ? 2 : 0) | (a > b ? 4 : 0) | (a >= b ? 8 : 0) | (a == b ? 16 : 0) | (a != b ? 32 : 0);
    }
    static long lmul(long a, long b) { return a * b + (a ^ b) - (a & b) + (a | b); }
    static int lcmp(long a, long b) { return a < b ? -1 : a == b ? 0 : 1; }
    static int i2bcs(int v) { return (byte) v + (char) v + (short) v; }

    static int table(int x) {
        switch (x) {
            case 1: return 10;
            case 2: return 20;
            case 3: return 30;
            default: return -1;
        }
    }

    static int sparse(int x) {
        switch (x) {
            case -1000: return 1;
            case 7: return 2;
            case 100000: return 3;
            case 2000000000: return 4;
            default: return 0;
        }
    }

    static Object literal() { return "shared literal"; }
    static int sameLiteralTwice() { Object a = literal(); Object b = literal(); return a == b ? 1 : 0; }

    static long arrays() {
        int[] ints = new int[10];
        for (int i = 0; i < ints.length; i++) ints[i] = i * i;
        long[] longs = {1L << 40, -5L};
        double[] doubles = {1.5, 2.25};
        byte[] bytes = {(byte) 200, 5};
        char[] chars = {'a', (char) 0xFFFF};
        short[] shorts = {(short) 40000};
        boolean[] flags = {true, false};
        int[][] grid = new int[3][4];
        grid[2][3] = 7;
        String[][] names = new String[2][];
        names[1] = new String[] {"x"};
        long sum = 0;
        for (int v : ints) sum += v;
        sum += longs[0] + longs[1] + (long) (doubles[0] + doubles[1]) + bytes[0] + bytes[1] + chars[1] + shorts[0];
        sum += flags[0] ? 1 : 0;
        sum += grid[2][3] + grid.length + grid[0].length + names[1].length;
        return sum;
    }

    static int arrayErrors() {
        int r = 0;
        int[] a = new int[2];
        try { a[2] = 1; } catch (ArrayIndexOutOfBoundsException e) { r += 1; }
        try { a[-1] = 1; } catch (ArrayIndexOutOfBoundsException e) { r += 2; }
        int[] n = null;
        try { r += n.length; } catch (NullPointerException e) { r += 4; }
        try { r += n[0]; } catch (NullPointerException e) { r += 8; }
        try { int[] bad = new int[-1]; r += bad.length; } catch (NegativeArraySizeException e) {
            if ("-1".equals(e.getMessage())) r += 16;
        }
        Object[] objs = new String[1];
        try { objs[0] = new Object(); } catch (ArrayStoreException e) { r += 32; }
        objs[0] = "fine";
        Object[][] nested = new Integer[1][1];
        try { nested[0] = new Object[1]; } catch (ArrayStoreException e) { r += 64; }
        return r;
    }

    static int divisionErrors() {
        int r = 0;
        try { idiv(1, 0); } catch (ArithmeticException e) { if ("/ by zero".equals(e.getMessage())) r += 1; }
        try { lrem(1, 0); } catch (ArithmeticException e) { r += 2; }
        try { fdiv(5.0f, 0.0f); } catch (ArithmeticException e) { r += 4; }
        try { drem(5.0, 0.0); } catch (ArithmeticException e) { r += 8; }
        try { ddiv(5.0, -0.0); } catch (ArithmeticException e) { r += 16; }
        return r;
    }

    static int casts() {
        int r = 0;
        Object ints = new int[3];
        int[] ok = (int[]) ints;
        r += ok.length;
        try { long[] l = (long[]) ints; r += l.length; } catch (ClassCastException e) {
            if ("class [I cannot be cast to class [J".equals(e.getMessage())) r += 10;
        }
        Object s = "text";
        try { Integer i = (Integer) s; r += i; } catch (ClassCastException e) {
            if ("class java.lang.String cannot be cast to class java.lang.Integer".equals(e.getMessage())) r += 100;
        }
        if (s instanceof CharSequence) r += 1000;
        if (!(ints instanceof Object[])) r += 10000;
        Object strings = new String[0];
        if (strings instanceof Object[]) r += 100000;
        if (strings instanceof CharSequence[]) r += 1000000;
        Object grid = new String[1][1];
        if (grid instanceof Object[][] && grid instanceof Object[] && !(grid instanceof Integer[][])) r += 10000000;
        return r;
    }

    static int athrowNull() {
        RuntimeException e = null;
        try {
            throw e;
        } catch (NullPointerException npe) {
            return 1;
        }
    }

    static int objects() {
        Shape[] shapes = {new Square(3), new Rect(2, 5), new Square(1)};
        int total = 0;
        for (Shape s : shapes) total += s.area();
        Base b = new Square(4);
        total += b.describe() * 1000;
        total += ((Rect) b).w * 100000;
        Counter c = new Counter();
        for (int i = 0; i < 5; i++) c.bump();
        total += Counter.total * 10000000;
        return total;
    }

    static int nested(int depth) {
        if (depth == 0) throw new IllegalStateException("deep");
        return nested(depth - 1) + 1;
    }

    static int catchAcrossFrames() {
        try {
            return nested(50);
        } catch (IllegalStateException e) {
            return "deep".equals(e.getMessage()) ? 7 : 0;
        } finally {
            Counter.total = 99;
        }
    }

    static int recurse(int n) { return recurse(n + 1) + 1; }

    static int overflow() {
        try {
            return recurse(0);
        } catch (StackOverflowError e) {
            return 1;
        }
    }

    static int hashOfArray() {
        int[] a = new int[1];
        Object o = a;
        return (o.hashCode() == a.hashCode() ? 1 : 0) + (a.equals(a) ? 2 : 0) + (a.clone() != a ? 4 : 0) + (((int[]) a.clone()).length == 1 ? 8 : 0);
    }

    static int longArgs(long a, int b, long c) { return (int) (a - c) + b; }
    static int callLongArgs() { return longArgs(1L << 33, 5, (1L << 33) - 10); }

    static native int userNative(int x);

    static int callUserNative() {
        try {
            return userNative(1);
        } catch (UnsatisfiedLinkError e) {
            return "userNative".equals(e.getMessage()) ? 1 : 0;
        }
    }
}
