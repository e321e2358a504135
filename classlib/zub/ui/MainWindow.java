/* The application's first window; its native exit ends the process. */
package zub.ui;

public class MainWindow extends Window {
    /** Records where this class's native word lies. */
    public native void _nativeCreate();

    public native void _setTimerInterval(int millis);

    /** Ends the VM and the process with the code (running the application's onExit). */
    public native void nativeExit(int code);

    /** Window's constructor calls _nativeCreate, which for a main window is the one above. */
    public MainWindow() {
    }

    /** Closing the main window ends the application. */
    public void close() {
        closeWindow();
        nativeExit(0);
    }

    /** Ends the process with the code through the running application, or through a bare main window. */
    public static void exitProcess(int code) {
        MainWindow w = mApp.mainApp;
        if (w == null) w = new MainWindow();
        w.nativeExit(code);
    }
}
