/* Threads over the VM's cooperative coroutines.
 *
 * Execution is cooperative: a thread runs until it sleeps, joins or ends.
 * The main(String[]) of a program runs on the window thread, where nothing
 * else can run until it returns; a thread started there is therefore run to
 * its end on the spot when the program first waits for it (join, or the end
 * of main), and its sleeps block. A thread started from a coroutine gets a
 * coroutine of its own and interleaves at sleeps and joins. */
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
    /** The thread run on the window thread at the moment (main, or one run on the spot). */
    private static Thread windowThreadCurrent;
    /** Threads started on the window thread that have not run yet, in start order. */
    private static final ArrayList<Thread> pending = new ArrayList<Thread>();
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
    private ThreadCoroutine coroutine;
    private UncaughtExceptionHandler handler;
    java.util.HashMap<Object, Object> locals;

    /** The coroutine that runs a thread, so that currentThread can find it. */
    private static final class ThreadCoroutine extends Coroutine {
        final Thread thread;

        ThreadCoroutine(Thread t) {
            super(new Body(t));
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

    /** Marks the start of the program's main method on the window thread. */
    public static void enterMain() {
        Thread m = main();
        m.started = true;
        m.running = true;
        windowThreadCurrent = m;
    }

    public static Thread currentThread() {
        Coroutine c = Coroutine.getCurrent();
        if (c instanceof ThreadCoroutine) return ((ThreadCoroutine) c).thread;
        if (windowThreadCurrent != null) return windowThreadCurrent;
        return main();
    }

    public void run() {
        if (target != null) target.run();
    }

    public synchronized void start() {
        if (started) throw new IllegalThreadStateException();
        started = true;
        if (Coroutine.getCurrent() == null) pending.add(this);
        try {
            coroutine = new ThreadCoroutine(this);
        } catch (Throwable noScheduler) {
            coroutine = null;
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
            UncaughtExceptionHandler h = getUncaughtExceptionHandler();
            if (h != null) {
                h.uncaughtException(this, t);
            } else {
                reportUncaught(this, t);
            }
        } finally {
            finished = true;
            running = false;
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

    /** Prints an exception that ended a thread, as the standard format does. */
    public static void reportUncaught(Thread t, Throwable e) {
        System.err.print("Exception in thread \"" + t.getName() + "\" ");
        e.printStackTrace(System.err);
    }

    public final void join() throws InterruptedException {
        join(0);
    }

    public final void join(long millis) throws InterruptedException {
        if (millis < 0) throw new IllegalArgumentException("timeout value is negative");
        if (!started || finished) return;
        if (!running) {
            if (Coroutine.getCurrent() == null) {
                runHere();
                return;
            }
        }
        long waited = 0;
        while (!finished && (millis == 0 || waited < millis)) {
            if (Coroutine.getCurrent() == null) return; // the window thread cannot wait for a running coroutine
            int r = coroutine != null && coroutine.isRunning()
                    ? Coroutine.join(coroutine, millis == 0 ? -1 : (int) (millis - waited))
                    : Coroutine.sleep(10);
            if (r < 0) throw new InterruptedException();
            waited += 10;
        }
    }

    public final void join(long millis, int nanos) throws InterruptedException {
        join(millis);
    }

    public static void sleep(long millis) throws InterruptedException {
        if (millis < 0) throw new IllegalArgumentException("timeout value is negative");
        Thread me = currentThread();
        if (me.interrupted) {
            me.interrupted = false;
            throw new InterruptedException("sleep interrupted");
        }
        int ms = millis > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) millis;
        if (Coroutine.getCurrent() != null) {
            if (Coroutine.sleep(ms) < 0) throw new InterruptedException("sleep interrupted");
        } else {
            Vm.sleep(ms);
        }
    }

    public static void sleep(long millis, int nanos) throws InterruptedException {
        sleep(millis);
    }

    public static void yield() {
        if (Coroutine.getCurrent() != null) Coroutine.sleep(0);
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

    public StackTraceElement[] getStackTrace() {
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
