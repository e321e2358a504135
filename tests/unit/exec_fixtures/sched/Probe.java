package sched;

import zub.sys.Coroutine;

/** Coroutine bodies for the scheduler tests, kept in a static table so the test refers to them by index. */
public class Probe implements Runnable {
    static final int SLEEP = 0, JOIN = 1, JOIN_SELF = 2, JOIN_NULL = 3, DEEP = 4;

    static Probe[] probes = new Probe[64];
    static int count;

    int mode, arg, other;
    Coroutine co;
    int result = 99;
    boolean done;
    long begin, end;
    String message;

    public void run() {
        begin = System.currentTimeMillis();
        try {
            switch (mode) {
                case SLEEP:
                    result = Coroutine.sleep(arg);
                    break;
                case JOIN:
                    result = Coroutine.join(probes[other].co, arg);
                    break;
                case JOIN_SELF:
                    Coroutine.join(co, 10);
                    break;
                case JOIN_NULL:
                    Coroutine.join(null, 10);
                    break;
                case DEEP:
                    Coroutine.sleep(1);
                    result = depth(arg);
                    break;
            }
        } catch (RuntimeException e) {
            message = e.getClass().getName() + ": " + e.getMessage();
        } catch (StackOverflowError e) {
            message = e.getClass().getName();
        }
        end = System.currentTimeMillis();
        done = true;
    }

    static int depth(int n) {
        return n == 0 ? 0 : depth(n - 1) + 1;
    }

    /** Starts a coroutine running a probe; its index. */
    static int start(int mode, int arg, int other) {
        Probe p = new Probe();
        p.mode = mode;
        p.arg = arg;
        p.other = other;
        probes[count] = p;
        p.co = new Coroutine(p);
        return count++;
    }

    static boolean done(int i) {
        return probes[i].done;
    }

    static int result(int i) {
        return probes[i].result;
    }

    static int elapsed(int i) {
        return (int) (probes[i].end - probes[i].begin);
    }

    static String message(int i) {
        return probes[i].message;
    }

    static Coroutine coroutine(int i) {
        return probes[i].co;
    }

    static void wake(int i) {
        probes[i].co.wakeup();
    }

    static void interrupt(int i) {
        probes[i].co.interrupt();
    }

    static boolean running(int i) {
        return probes[i].co.isRunning();
    }

    /** A coroutine marked as the program's main one: its stack may grow far. */
    static final class ProgramCoroutine extends Coroutine {
        ProgramCoroutine(Runnable body) {
            super(body, 4096, FLAG_PROGRAM);
        }
    }

    /** Starts a probe recursing n deep, in an ordinary or a program coroutine. */
    static int startDeep(int n, boolean program) {
        Probe p = new Probe();
        p.mode = DEEP;
        p.arg = n;
        probes[count] = p;
        p.co = program ? new ProgramCoroutine(p) : new Coroutine(p);
        return count++;
    }

    /** What the Coroutine natives say outside a coroutine. */
    static String outside(int which) {
        try {
            if (which == 0) Coroutine.sleep(1); else Coroutine.join(probes[0].co, 1);
            return "none";
        } catch (RuntimeException e) {
            return e.getClass().getName() + ": " + e.getMessage();
        }
    }
}
