/* The running VM: exit with shutdown hooks, memory figures. */
package java.lang;

import zub.sys.Vm;
import zub.sys.VmConstants;

public class Runtime {
    private static final Runtime RUNTIME = new Runtime();
    private final java.util.ArrayList<Thread> hooks = new java.util.ArrayList<Thread>();
    private boolean exiting;

    private Runtime() {
    }

    public static Runtime getRuntime() {
        return RUNTIME;
    }

    /** Runs the shutdown hooks once, flushes the standard streams and ends the process. */
    public void exit(int status) {
        if (!exiting) {
            exiting = true;
            for (int i = 0; i < hooks.size(); i++) {
                try {
                    hooks.get(i).run();
                } catch (Throwable t) {
                    Thread.reportUncaught(hooks.get(i), t);
                }
            }
        }
        System.out.flush();
        System.err.flush();
        zub.ui.MainWindow.exitProcess(status);
    }

    public void halt(int status) {
        zub.ui.MainWindow.exitProcess(status);
    }

    public void addShutdownHook(Thread hook) {
        if (hooks.contains(hook)) throw new IllegalArgumentException("Hook previously registered");
        hooks.add(hook);
    }

    public boolean removeShutdownHook(Thread hook) {
        return hooks.remove(hook);
    }

    public int availableProcessors() {
        return 1;
    }

    public long freeMemory() {
        return Math.max(0, totalMemory() - Vm.getUsedMemory(false));
    }

    /** The object heap's current size. */
    public long totalMemory() {
        return Vm.getParameter(VmConstants.HEAP_SIZE_KB) * 1024L;
    }

    /** The most the object heap may grow to (-Xmx). */
    public long maxMemory() {
        return Vm.getParameter(VmConstants.HEAP_MAX_KB) * 1024L;
    }

    public void gc() {
        Vm.gc();
    }
}
