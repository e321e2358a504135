/* A program started by the VM: its exit code, waiting for its end, ending it.
 * The VM keeps the program's process in nativeObject; no streams are
 * connected to it (the program shares the VM's standard streams). */
package zub.sys;

public class nativeProcess {
    public int nativeObject;

    static final int EXEC = 0;
    static final int CHECK_EXIT = 1;
    static final int GET_ERROR = 2;
    static final int GET_INPUT = 3;
    static final int GET_OUTPUT = 4;
    static final int FINALIZE = 5;
    static final int DESTROY = 6;

    public native Object processOperation(int operation, Object a, Object b);

    public nativeProcess() {
    }

    /** Starts the program with the argument text (split into arguments, never given to a shell). */
    public static nativeProcess start(String program, String arguments) throws zub.io.IOException {
        nativeProcess p = new nativeProcess();
        Object failure = p.processOperation(EXEC, new String[] {program, arguments}, null);
        if (failure != null) throw new zub.io.IOException(failure + program);
        return p;
    }

    /** The exit code; IllegalThreadStateException while the program runs. */
    public int exitValue() {
        Long code = (Long) processOperation(CHECK_EXIT, new Long(), null);
        if (code == null) throw new IllegalThreadStateException("process has not exited");
        return (int) code.value;
    }

    /** Waits for the program's end (polling every 100 ms) and gives its exit code. */
    public int waitFor() throws InterruptedException {
        Long code = new Long();
        while (processOperation(CHECK_EXIT, code, null) == null) {
            Thread.sleep(100);
        }
        return (int) code.value;
    }

    public boolean isAlive() {
        return processOperation(CHECK_EXIT, new Long(), null) == null;
    }

    /** Ends the program (it reports exit code 1). */
    public void destroy() {
        processOperation(DESTROY, null, null);
    }

    protected void finalize() {
        processOperation(FINALIZE, null, null);
    }
}
