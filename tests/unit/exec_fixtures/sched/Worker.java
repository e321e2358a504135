package sched;

import zub.sys.Handle;
import zub.sys.mThread;

/** An mThread whose body throws or ends, and a Handle for completion from another thread. */
public class Worker extends mThread {
    static Worker last;
    static Handle handle;
    final boolean fail;

    Worker(boolean fail) {
        this.fail = fail;
    }

    public void run() {
        if (fail) throw new IllegalStateException("body failed");
    }

    static void startOne(boolean fail) {
        last = new Worker(fail);
        last.start();
    }

    static String thrown() {
        return last.thrown == null ? "none" : last.thrown.getClass().getName() + ": " + last.thrown.getMessage();
    }

    static boolean finished() {
        return last.finished;
    }

    static Handle newHandle() {
        handle = new Handle();
        handle.state = 0x0F;
        return handle;
    }

    static int state() {
        return handle.state;
    }

    static Object returned() {
        return handle.returnValue;
    }
}
