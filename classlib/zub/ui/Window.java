/* A native window. The VM adds three native words behind the declared
 * fields (handle, flags, wanted messages) and turns the window's messages
 * into the upcalls below. */
package zub.ui;

import zub.fx.ISurface;
import zub.fx.Rect;

public class Window extends Control implements ISurface, WindowConstants {
    public native void _nativeCreate();

    public native boolean _nativeTextInput(TextInputParameters p);

    public native void captureAppKeys(int capture, Window window);

    public native boolean closeWindow();

    /** Creates the native window (rect may be null; flags to set and clear; creation data or null). */
    public native boolean createNativeWindow(Rect rect, String title, int flagsToSet, int flagsToClear, Object creationData);

    public native boolean doSpecialOperation(int operation, Object data);

    public native Object nativeGetGuiInfo(int info, Object source, Object destination, int options);

    public native Object nativeGetInfo(int info, Object source, Object destination, int options);

    public native long nativeGetNativeWindow();

    public native boolean nativeSetInfo(int info, Object source, Object destination, int options);

    public native void releaseMouseCapture();

    public native boolean wantToHandle(int message);

    public native boolean windowToFront();

    public Window() {
        _nativeCreate();
    }

    // Upcalls from the VM's window procedure.

    /** An input event: type, key, coordinates, modifiers and time stamp. */
    public void _postEvent(int type, int key, int x, int y, int modifiers, int time) {
    }

    /** Repaint of an area of the window. */
    public void _doPaint(int x, int y, int width, int height) {
    }

    /** A native message this window asked for with wantToHandle; true when handled. */
    public boolean handleNativeMessage(int handle, int message, int wParam, int lParam) {
        return false;
    }

    /** The window's timer ticked. */
    public void _onTimerTick() {
    }

    public void appResized(int width, int height, int sizeType) {
    }

    public void iconPressed() {
    }

    public void callBack(Object data) {
    }

    /** The taskbar notification icon of a window. */
    public static class TaskBarIconInfo {
        public Object nativeIcon;
        public String tip;
    }
}
