/* Recursive calls: the naive doubly recursive Fibonacci function, so the time is
 * almost all invocation, return and a little int arithmetic.
 * Argument: n (default 37). */
public final class Fib {
    static int fib(int n) {
        return n < 2 ? n : fib(n - 1) + fib(n - 2);
    }

    public static void main(String[] args) {
        int n = args.length > 0 ? Integer.parseInt(args[0]) : 37;
        System.out.println("fib(" + n + ") = " + fib(n));
    }
}
