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

    /** The control key events go to (null: the window itself). */
    public Control focus;
    /** The control that received the pen-down and gets the pen until it is lifted. */
    private Control penTarget;

    public Window() {
        _nativeCreate();
    }

    /** Opens the window: rect null (or -1 coordinates) for the default place and size. */
    public boolean create(Rect rect, String title, int flagsToSet, int flagsToClear) {
        createNativeWindow(rect, title, flagsToSet, flagsToClear, null);
        return nativeGetNativeWindow() != 0;
    }

    /** Gives key events to c (null: the window). */
    public void setFocus(Control c) {
        focus = c;
    }

    /** Starts a native text input over the window; false when it could not start. */
    public boolean startTextInput(TextInputParameters p) {
        return _nativeTextInput(p);
    }

    /** Closes the native window (a main window also ends the application). */
    public void close() {
        closeWindow();
    }

    // Upcalls from the VM's window procedure.

    /**
     * An input event: pen events go to the control under the pen (the one that
     * got the pen-down keeps the pen until it is lifted), key events to the
     * control with the focus, window events to onWindowEvent.
     */
    public void _postEvent(int type, int key, int x, int y, int modifiers, int time) {
        if (type >= PenEvent.PEN_DOWN && type <= PenEvent.PEN_MOVED_OFF) {
            Control target = penTarget;
            if (target == null || type == PenEvent.PEN_DOWN) {
                target = childAt(x, y);
                if (target == null) target = this;
            }
            if (type == PenEvent.PEN_DOWN) penTarget = target;
            if (type == PenEvent.PEN_UP || type == PenEvent.PEN_MOVED_OFF) penTarget = null;
            int ox = 0, oy = 0;
            for (Control c = target; c != null && c != this; c = c.parent) {
                ox += c.x;
                oy += c.y;
            }
            PenEvent e = new PenEvent(type, target, x - ox, y - oy, modifiers, time);
            if (!target.onPenEvent(e) && target != this) {
                e.x = x;
                e.y = y;
                onPenEvent(e);
            }
        } else if (type == KeyEvent.KEY_PRESS || type == KeyEvent.KEY_RELEASE) {
            Control target = focus != null ? focus : this;
            KeyEvent e = new KeyEvent(type, target, key, modifiers, time);
            if (!target.onKeyEvent(e) && target != this) onKeyEvent(e);
        } else {
            onWindowEvent(new WindowEvent(type, this, modifiers));
        }
    }

    /** A window event (close, activation...); closing closes the window by default. */
    public void onWindowEvent(WindowEvent e) {
        if (e.type == WindowEvent.CLOSE) close();
    }

    /** A change or the end of a native text input. */
    public void onTextEvent(TextEvent e) {
    }

    /** The native text input reports (type, end flags, the text, the time). */
    public void _textEvent(int type, int flags, Object text, int time) {
        onTextEvent(new TextEvent(type, this, flags, (String) text, time));
    }

    /** Repaint of an area of the window. */
    public void _doPaint(int x, int y, int width, int height) {
        paintArea(x, y, width, height);
    }

    /** Paints an area of the window now, through doPaint. */
    public void repaintArea(int x, int y, int width, int height) {
        paintArea(x, y, width, height);
    }

    private static boolean noGraphics;

    private void paintArea(int x, int y, int width, int height) {
        if (noGraphics || nativeGetNativeWindow() == 0) return;
        zub.fx.Graphics g;
        try {
            g = new zub.fx.Graphics();
            g.surface = this;
            g._nativeCreate();
        } catch (LinkageError noDrawing) {
            noGraphics = true;  // a VM without the drawing natives: nothing to paint with
            return;
        }
        Rect area = new Rect();
        area.x = x;
        area.y = y;
        area.width = width;
        area.height = height;
        try {
            g.setClip(x, y, width, height);
            doPaint(g, area);
        } finally {
            g.nativeFree();
        }
    }

    /** Paints the window's controls: the root of the walk that paints each child, then its children. */
    public void doPaint(zub.fx.Graphics g, Rect area) {
        if (children != null) doPaintChildren(this, modifiers, g, area);
    }

    /** A native message this window asked for with wantToHandle; true when handled. */
    public boolean handleNativeMessage(int handle, int message, int wParam, int lParam) {
        return false;
    }

    /** The window's timer ticked. */
    public void _onTimerTick() {
    }

    public void appResized(int width, int height, int sizeType) {
        this.width = width;
        this.height = height;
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
