/* Threads over the VM's coroutines.
 *
 * Every started thread runs in a coroutine of its own, and so does the
 * program's main(String[]): threads interleave at sleep, join, yield and
 * wait, and the VM switches them every few milliseconds in the program's own
 * code outside synchronized regions (never inside the class library's code,
 * so the state kept here needs no lock). Code that runs on the window
 * thread itself (event handlers of an application) has no coroutine and
 * cannot wait there: its sleeps block, and a join of a thread that has not
 * started running runs that thread to its end on the spot. */
package java.lang;

import java.util.ArrayList;
import zub.sys.Coroutine;
import zub.sys.Vm;

public class Thread implements Runnable {
    public static final int MIN_PRIORITY = 1;
    public static final int NORM_PRIORITY = 5;
    public static final int MAX_PRIORITY = 10;

    /** Receives exceptions that end a thread. */
    public interface UncaughtExceptionHandler {
        void uncaughtException(Thread t, Throwable e);
    }

    public enum State {
        NEW, RUNNABLE, BLOCKED, WAITING, TIMED_WAITING, TERMINATED
    }

    private static int threadCount;
    private static long idCount;
    private static Thread mainThread;
    /** The thread run on the window thread at the moment (one run on the spot). */
    private static Thread windowThreadCurrent;
    /** Threads started on the window thread that have not run yet, in start order. */
    private static final ArrayList<Thread> pending = new ArrayList<Thread>();
    /** Threads started and not yet ended, in start order. */
    private static final ArrayList<Thread> live = new ArrayList<Thread>();
    /** Threads waiting in Object.wait, in the order they began to wait. */
    private static final ArrayList<Thread> waiters = new ArrayList<Thread>();
    private static UncaughtExceptionHandler defaultHandler;

    private final Runnable target;
    private String name;
    private final long id;
    private int priority = NORM_PRIORITY;
    private boolean daemon;
    private boolean started;
    private boolean running;
    private boolean finished;
    private boolean interrupted;
    /** The coroutine the thread runs in (for main: the program's coroutine). */
    private Coroutine coroutine;
    /** The object whose wait this thread is in, or null. */
    private Object waitingOn;
    /** Set by notify for a thread in wait. */
    private boolean notified;
    private UncaughtExceptionHandler handler;
    java.util.HashMap<Object, Object> locals;

    /** The coroutine that runs a thread, so that currentThread can find it. */
    private static final class ThreadCoroutine extends Coroutine {
        final Thread thread;

        ThreadCoroutine(Thread t) {
            super(new Body(t), DEFAULT_STACK, FLAG_THREAD);
            thread = t;
        }
    }

    private static final class Body implements Runnable {
        private final Thread thread;

        Body(Thread t) {
            thread = t;
        }

        public void run() {
            thread.runBody();
        }
    }

    public Thread() {
        this(null, null);
    }

    public Thread(Runnable target) {
        this(target, null);
    }

    public Thread(String name) {
        this(null, name);
    }

    public Thread(Runnable target, String name) {
        this.target = target;
        this.name = name != null ? name : "Thread-" + threadCount++;
        this.id = ++idCount;
    }

    public Thread(Object group, Runnable target, String name) {
        this(target, name);
    }

    /** The thread object of the program's main(String[]). */
    private static Thread main() {
        if (mainThread == null) mainThread = new Thread(null, "main");
        return mainThread;
    }

    /** Marks the start of the program's main method, in the coroutine that runs it. */
    public static void enterMain() {
        Thread m = main();
        m.started = true;
        m.running = true;
        m.coroutine = Coroutine.getCurrent();
    }

    public static Thread currentThread() {
        Coroutine c = Coroutine.getCurrent();
        if (c instanceof ThreadCoroutine) return ((ThreadCoroutine) c).thread;
        if (c == null && windowThreadCurrent != null) return windowThreadCurrent;
        return main();
    }

    public void run() {
        if (target != null) target.run();
    }

    public synchronized void start() {
        if (started) throw new IllegalThreadStateException();
        started = true;
        live.add(this);
        if (Coroutine.getCurrent() == null) pending.add(this);
        try {
            coroutine = new ThreadCoroutine(this);
        } catch (Throwable noScheduler) {
            coroutine = null;
            if (!pending.contains(this)) pending.add(this);
        }
    }

    /** Runs the body once, whichever of its coroutine and the window thread gets to it first. */
    private void runBody() {
        if (running || finished) return;
        running = true;
        pending.remove(this);
        try {
            run();
        } catch (Throwable t) {
            dispatchUncaught(this, t);
        } finally {
            finished = true;
            running = false;
            live.remove(this);
        }
    }

    /** Runs a thread that has not started running, on the window thread, to its end. */
    private void runHere() {
        Thread saved = windowThreadCurrent;
        windowThreadCurrent = this;
        try {
            runBody();
        } finally {
            windowThreadCurrent = saved;
        }
    }

    /** Runs every thread started on the window thread that has not run yet. */
    public static void runPending() {
        while (!pending.isEmpty()) pending.get(0).runHere();
    }

    /**
     * Waits until every thread that is not a daemon has ended (the end of the
     * program's main). On the window thread the threads that have not run yet
     * run there instead.
     */
    public static void awaitOthers() {
        if (Coroutine.getCurrent() == null) {
            runPending();
            return;
        }
        for (;;) {
            Thread next = null;
            for (int i = 0; i < live.size() && next == null; i++) {
                Thread t = live.get(i);
                if (!t.daemon && t != mainThread && !t.finished) next = t;
            }
            if (next == null) return;
            try {
                next.join();
            } catch (InterruptedException e) {
                // main was interrupted: go on waiting for the rest
            }
        }
    }

    /**
     * An exception that ended a thread goes to its handler (its own, else the default
     * one), else it is printed. What the handler itself throws is reported in one
     * line and dropped: the program goes on.
     */
    public static void dispatchUncaught(Thread t, Throwable e) {
        UncaughtExceptionHandler h = t.getUncaughtExceptionHandler();
        if (h == null) {
            reportUncaught(t, e);
            return;
        }
        try {
            h.uncaughtException(t, e);
        } catch (Throwable fromHandler) {
            System.err.print("\nException: " + fromHandler.getClass().getName()
                    + " thrown from the UncaughtExceptionHandler in thread \"" + t.getName() + "\"\n");
        }
    }

    /** Prints an exception that ended a thread, as the standard format does. */
    public static void reportUncaught(Thread t, Throwable e) {
        System.err.print("Exception in thread \"" + t.getName() + "\" ");
        e.printStackTrace(System.err);
    }

    public final void join() throws InterruptedException {
        join(0);
    }

    /** The interrupt that ends a wait: clears the flag and throws. */
    private static InterruptedException interruptedNow(String message) {
        currentThread().interrupted = false;
        return message != null ? new InterruptedException(message) : new InterruptedException();
    }

    public final void join(long millis) throws InterruptedException {
        if (millis < 0) throw new IllegalArgumentException("timeout value is negative");
        if (!started || finished) return;
        if (Coroutine.getCurrent() == null) {
            // The window thread cannot wait for a coroutine; one not yet running runs here.
            if (!running) runHere();
            return;
        }
        if (coroutine == Coroutine.getCurrent()) return; // a thread never outlives waiting for itself
        if (currentThread().interrupted) throw interruptedNow(null);
        long deadline = millis == 0 ? 0 : System.currentTimeMillis() + millis;
        while (!finished) {
            int wait = -1;
            if (millis != 0) {
                long left = deadline - System.currentTimeMillis();
                if (left <= 0) return;
                wait = left > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) left;
            }
            int r = coroutine != null && coroutine.isRunning() ? Coroutine.join(coroutine, wait) : Coroutine.sleep(10);
            if (r < 0) throw interruptedNow(null);
        }
    }

    public final void join(long millis, int nanos) throws InterruptedException {
        join(millis);
    }

    public static void sleep(long millis) throws InterruptedException {
        if (millis < 0) throw new IllegalArgumentException("timeout value is negative");
        Thread me = currentThread();
        if (me.interrupted) throw interruptedNow("sleep interrupted");
        if (Coroutine.getCurrent() == null) {
            Vm.sleep(millis > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) millis);
            return;
        }
        long deadline = System.currentTimeMillis() + millis;
        for (;;) {
            long left = deadline - System.currentTimeMillis();
            int ms = left <= 0 ? 0 : left > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) left;
            int r = Coroutine.sleep(ms);
            if (r < 0) throw interruptedNow("sleep interrupted");
            // Woken before its time (by wakeup): a sleep lasts as long as asked.
            if (r > 0 || deadline - System.currentTimeMillis() <= 0) return;
        }
    }

    public static void sleep(long millis, int nanos) throws InterruptedException {
        sleep(millis);
    }

    public static void yield() {
        if (Coroutine.getCurrent() != null) Coroutine.sleep(0);
    }

    /** Object.wait: waits until notified, interrupted or (timeout > 0) the time has passed. */
    static void waitOn(Object monitor, long timeout) throws InterruptedException {
        Thread me = currentThread();
        if (me.interrupted) throw interruptedNow(null);
        if (Coroutine.getCurrent() == null) {
            // Nothing else can run while the window thread waits: it only pauses.
            Vm.sleep(timeout == 0 || timeout > Integer.MAX_VALUE ? 1 : (int) timeout);
            return;
        }
        me.waitingOn = monitor;
        me.notified = false;
        waiters.add(me);
        try {
            long deadline = timeout == 0 ? 0 : System.currentTimeMillis() + timeout;
            while (!me.notified) {
                int wait = -1;
                if (timeout != 0) {
                    long left = deadline - System.currentTimeMillis();
                    if (left <= 0) return;
                    wait = left > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) left;
                }
                if (Coroutine.sleep(wait) < 0) throw interruptedNow(null);
            }
        } finally {
            me.waitingOn = null;
            waiters.remove(me);
        }
    }

    /** Object.notify / notifyAll: wakes the first (or every) thread waiting on the monitor. */
    static void notifyOn(Object monitor, boolean all) {
        for (int i = 0; i < waiters.size(); i++) {
            Thread t = waiters.get(i);
            if (t.waitingOn != monitor || t.notified) continue;
            t.notified = true;
            if (t.coroutine != null) t.coroutine.wakeup();
            if (!all) return;
        }
    }

    public void interrupt() {
        interrupted = true;
        if (coroutine != null && coroutine.isRunning()) coroutine.interrupt();
    }

    public boolean isInterrupted() {
        return interrupted;
    }

    public static boolean interrupted() {
        Thread t = currentThread();
        boolean was = t.interrupted;
        t.interrupted = false;
        return was;
    }

    public final boolean isAlive() {
        return started && !finished;
    }

    public State getState() {
        if (!started) return State.NEW;
        if (finished) return State.TERMINATED;
        if (waitingOn != null) return State.WAITING;
        return State.RUNNABLE;
    }

    public final String getName() {
        return name;
    }

    public final void setName(String name) {
        this.name = name;
    }

    public long getId() {
        return id;
    }

    public final int getPriority() {
        return priority;
    }

    public final void setPriority(int p) {
        if (p < MIN_PRIORITY || p > MAX_PRIORITY) throw new IllegalArgumentException();
        priority = p;
    }

    public final boolean isDaemon() {
        return daemon;
    }

    public final void setDaemon(boolean on) {
        if (started) throw new IllegalThreadStateException();
        daemon = on;
    }

    public static boolean holdsLock(Object obj) {
        return true;
    }

    /**
     * The thread's frames, most recent first: for the current thread from this call
     * on, for another one where it waits; none for a thread not started or ended.
     */
    public StackTraceElement[] getStackTrace() {
        Throwable frames = new Throwable();
        if (this == currentThread()) return frames.getStackTrace();
        if (coroutine != null && running && coroutine.traceInto(frames)) return frames.getStackTrace();
        return new StackTraceElement[0];
    }

    public UncaughtExceptionHandler getUncaughtExceptionHandler() {
        return handler != null ? handler : defaultHandler;
    }

    public void setUncaughtExceptionHandler(UncaughtExceptionHandler h) {
        handler = h;
    }

    public static void setDefaultUncaughtExceptionHandler(UncaughtExceptionHandler h) {
        defaultHandler = h;
    }

    public static UncaughtExceptionHandler getDefaultUncaughtExceptionHandler() {
        return defaultHandler;
    }

    public String toString() {
        return "Thread[" + name + "," + priority + ",main]";
    }
}
