/* The state of an operation that finishes later, possibly on another thread:
 * flag bits and a result, set by natives through setFlags. */
package zub.sys;

public class Handle {
    public static final int Stopped = 0x40000000;
    public static final int Success = 0x20000000;
    public static final int Failure = 0x10000000;
    public static final int Succeeded = Stopped | Success;
    public static final int Failed = Stopped | Failure;

    public int state;
    public Object returnValue;
    public Throwable error;

    /** Sets the bits of toSet and clears those of toClear. */
    public void setFlags(int toSet, int toClear) {
        state = (state & ~toClear) | toSet;
    }

    public boolean check(int flags) {
        return (state & flags) == flags;
    }

    /** Waits (sleeping the current coroutine when there is one) until the handle has stopped. */
    public boolean waitOn(int flags, int timeoutMillis) {
        int waited = 0;
        while ((state & Stopped) == 0 && (timeoutMillis < 0 || waited < timeoutMillis)) {
            if (Coroutine.getCurrent() != null) {
                Coroutine.sleep(10);
            } else {
                Vm.sleep(10);
            }
            waited += 10;
        }
        return check(flags);
    }
}
