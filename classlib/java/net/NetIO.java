/* How the java.net classes wait on the zub.net natives: a wait the native
 * handed to a worker thread sleeps the current coroutine until the worker
 * wakes it; without a coroutine (code on the window thread) the caller polls
 * in short sleeps. Deadlines are absolute times in milliseconds, -1 for none. */
package java.net;

import zub.sys.Coroutine;
import zub.sys.Vm;

final class NetIO {
    private NetIO() {
    }

    /** How long a polling caller sleeps between checks. */
    private static final int POLL_MILLIS = 5;

    static long deadline(int timeoutMillis) {
        return timeoutMillis > 0 ? System.currentTimeMillis() + timeoutMillis : -1;
    }

    /** The time left until the deadline: -1 without one, 0 once it has passed. */
    static int remaining(long deadline) {
        if (deadline < 0) return -1;
        long left = deadline - System.currentTimeMillis();
        if (left <= 0) return 0;
        return left > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) left;
    }

    /** Sleeps after a native's answer to a wait request: -1 means a worker will wake us. */
    static void pause(int answer, int waitMillis) {
        if (answer == -1) {
            Coroutine.sleep(waitMillis < 0 ? -1 : waitMillis);
            return;
        }
        int t = waitMillis >= 0 && waitMillis < POLL_MILLIS ? waitMillis : POLL_MILLIS;
        if (t <= 0) return;
        if (Coroutine.getCurrent() != null) Coroutine.sleep(t);
        else Vm.sleep(t);
    }

    /** Lets the other due coroutines run once; false (nothing done) without a coroutine. */
    static boolean yieldOnce() {
        if (Coroutine.getCurrent() == null) return false;
        Coroutine.sleep(0);
        return true;
    }

    static void checkPort(int port) {
        if (port < 0 || port > 0xFFFF) throw new IllegalArgumentException("port out of range:" + port);
    }
}
