/* A coroutine-backed thread of the class library, told by the scheduler when
 * its body threw or ended. */
package zub.sys;

public class mThread implements Runnable {
    protected Coroutine coroutine;
    private final Runnable body;
    protected Throwable thrown;
    protected boolean finished;

    public mThread() {
        body = null;
    }

    public mThread(Runnable body) {
        this.body = body;
    }

    public void run() {
        if (body != null) body.run();
    }

    public void start() {
        if (coroutine == null) coroutine = new Coroutine(this, Coroutine.DEFAULT_STACK, Coroutine.FLAG_MTHREAD);
    }

    /** Called by the scheduler when the body left with an exception. */
    protected void exceptionThrown(Throwable t) {
        thrown = t;
    }

    /** Called by the scheduler when the body has ended. */
    protected void ended() {
        finished = true;
    }

    public boolean isAlive() {
        return coroutine != null && !finished;
    }
}
