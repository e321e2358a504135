package exec;

/** A coroutine body that suspends twice and then recurses deeply. */
public class Coro {
    static native void pause();

    static int depth(int n) {
        return n == 0 ? 0 : depth(n - 1) + 1;
    }

    static int steps(int n) {
        int a = 1;
        pause();
        a += 10;
        pause();
        a += 100;
        return a + depth(n);
    }
}
