/* The application. Start-up constructs the main class when it is an mApp,
 * otherwise an mApp around the main class, whose main(String[]) it runs with
 * the program arguments before ending the process with the program's code.
 * The window procedure's upcalls are declared here (and in Window) so that the
 * VM finds them on this class. */
package zub.ui;

import zub.reflect.Method;
import zub.reflect.Reflect;
import zub.reflect.Wrapper;
import zub.sys.Coroutine;
import zub.sys.Vm;

public class mApp extends MainWindow {
    /** The running application object. */
    public static mApp mainApp;

    public mApp() {
        mainApp = this;
    }

    /**
     * Runs mainClass's public static void main(String[]) in a coroutine of its
     * own (so that the program can sleep and wait for its threads) and exits
     * with its code once main and the threads it started have ended.
     */
    public mApp(Class<?> mainClass) {
        mainApp = this;
        ProgramMain body = new ProgramMain(mainClass);
        try {
            new ProgramCoroutine(body);
        } catch (Throwable noScheduler) {
            body.run();
        }
    }

    /** The body of the program's coroutine. */
    private static final class ProgramMain implements Runnable {
        private final Class<?> mainClass;

        ProgramMain(Class<?> mainClass) {
            this.mainClass = mainClass;
        }

        public void run() {
            int code = 1;
            try {
                code = runMain(mainClass);
            } finally {
                // Whatever happens, the process ends with the program.
                System.exit(code);
            }
        }
    }

    /** The program's coroutine: its stack may grow far beyond an ordinary coroutine's. */
    private static final class ProgramCoroutine extends Coroutine {
        ProgramCoroutine(Runnable body) {
            super(body, 65536, FLAG_PROGRAM);
        }
    }

    private static int runMain(Class<?> mainClass) {
        String[] args = Vm.getProgramArguments();
        if (args == null) args = new String[0];
        Reflect r = new Reflect(mainClass);
        Method m = new Method();
        if (!r.nativeGetMethodConstructor("main", "([Ljava/lang/String;)V", Reflect.DECLARED, m, false)
                || (m.getModifiers() & 0x0009) != 0x0009) {
            System.err.println("Error: Main method not found in class " + mainClass.getName()
                    + ", please define the main method as:");
            System.err.println("   public static void main(String[] args)");
            return 1;
        }
        int code = 0;
        Thread.enterMain();
        try {
            Wrapper[] w = new Wrapper[] {new Wrapper().setObject(args)};
            m.nativeInvoke(null, w, new Wrapper());
        } catch (Throwable t) {
            Thread.dispatchUncaught(Thread.currentThread(), t);
            code = 1;
        }
        // Threads the program started and never waited for still run to their end.
        Thread.awaitOthers();
        return code;
    }

    /** Called once the application object exists. */
    public void onStart() {
    }

    /** Called when the application ends. */
    public void onExit() {
    }

    public void _postEvent(int type, int key, int x, int y, int modifiers, int time) {
        super._postEvent(type, key, x, y, modifiers, time);
    }

    public void _doPaint(int x, int y, int width, int height) {
        super._doPaint(x, y, width, height);
    }

    public boolean handleNativeMessage(int handle, int message, int wParam, int lParam) {
        return super.handleNativeMessage(handle, message, wParam, lParam);
    }

    public void _onTimerTick() {
        super._onTimerTick();
    }

    /** Ends the application with the code. */
    public static void exit(int code) {
        System.exit(code);
    }
}
