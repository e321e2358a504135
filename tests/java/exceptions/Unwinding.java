// Exceptions unwinding through many frames, through constructors and static methods, caught at
// different depths, and stack traces that name the frames.
public class Unwinding {
    static int deepest;

    static int dive(int n, int throwAt) {
        deepest = Math.max(deepest, n);
        if (n == throwAt) throw new IllegalStateException("at " + n);
        return dive(n + 1, throwAt) + 1;
    }

    static class Builder {
        Builder(int n) {
            if (n < 0) throw new IllegalArgumentException("negative " + n);
        }
    }

    static int catchAt(int n, int catchLevel) {
        if (n == 0) throw new ArithmeticException("bottom");
        try {
            return catchAt(n - 1, catchLevel);
        } catch (ArithmeticException e) {
            if (n == catchLevel) return -n;
            throw e;
        }
    }

    public static void main(String[] args) {
        try {
            dive(0, 500);
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage() + " deepest " + deepest);
            StackTraceElement[] trace = e.getStackTrace();
            System.out.println(trace.length > 10);
            System.out.println(trace[0].getMethodName() + " " + trace[trace.length - 1].getMethodName());
        }
        try {
            new Builder(-3);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        System.out.println(catchAt(20, 5) + " " + catchAt(20, 20));
        String result;
        try {
            result = String.valueOf(dive(0, 3));
        } catch (RuntimeException e) {
            result = "caught " + e.getMessage();
        } finally {
            deepest = -1;
        }
        System.out.println(result + " " + deepest);
    }
}

// expect: at 500 deepest 500
// expect: true
// expect: dive main
// expect: negative -3
// expect: -5 -20
// expect: caught at 3 -1
