/* A piece of application code with its own interpreter stack, run by the
 * scheduler until it sleeps or joins. The VM reads and writes the fields in
 * the order declared here. */
package zub.sys;

import zub.reflect.Method;

public class Coroutine {
    /** The VM's record of the running coroutine; 0 before it starts and after it ends. */
    int context;
    /** What runs: a Runnable, or this coroutine itself to run runMethod on target. */
    Object runnable;
    Method runMethod;
    Object target;
    Object targetData;
    /** FLAG_MTHREAD: the coroutine runs an mThread; FLAG_PROGRAM: it runs the program's main. */
    protected int flags;
    /** The scheduler clock when the coroutine last slept. */
    int lastYield;

    public static final int DEFAULT_STACK = 16384;
    public static final int FLAG_MTHREAD = 2;
    /** The coroutine runs the program's main(String[]): its stack may grow far beyond the usual limit. */
    public static final int FLAG_PROGRAM = 4;
    /**
     * The coroutine runs a java.lang.Thread: its stack may grow to the thread stack
     * limit, and it gets time slices (it may be switched out at a backward branch or
     * a call once its slice is over). Other coroutines run until they sleep or join.
     */
    public static final int FLAG_THREAD = 8;

    /** Creates the scheduler entry with a stack of that many bytes. */
    private native void _nativeCreate(int stackBytes);

    /** Sleeps the current coroutine: 1 when the time passed, 0 when woken, -1 when interrupted. */
    public static native int sleep(int millis);

    /** Waits for another coroutine to end: 1 when it ended, 0 on time-out, -1 when interrupted. */
    public static native int join(Coroutine other, int millis);

    public static native Coroutine getCurrent();

    public static native int count();

    public native void wakeup();

    public native void interrupt();

    public Coroutine(Runnable r) {
        this(r, DEFAULT_STACK);
    }

    public Coroutine(Runnable r, int stackBytes) {
        this(r, stackBytes, 0);
    }

    protected Coroutine(Runnable r, int stackBytes, int flags) {
        runnable = r;
        this.flags = flags;
        _nativeCreate(stackBytes);
    }

    /** Runs method on target (null for a static method) with one argument. */
    public Coroutine(Method method, Object target, Object data, int stackBytes) {
        runnable = this;
        runMethod = method;
        this.target = target;
        targetData = data;
        _nativeCreate(stackBytes);
    }

    /**
     * Gives t the stack trace of this coroutine where it is suspended; false (t left
     * alone) when it has none: not started, running now or ended.
     */
    public native boolean traceInto(Throwable t);

    public boolean isRunning() {
        return context != 0;
    }

    public static boolean inCoroutine() {
        return getCurrent() != null;
    }
}
