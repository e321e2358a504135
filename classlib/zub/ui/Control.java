/* The base of everything drawn on screen. The first four fields are the
 * bounds (the VM writes them for windows); the child-painting walk of the VM
 * reads the sibling and child links, the modifiers and its two cache fields. */
package zub.ui;

import zub.fx.Graphics;
import zub.fx.Rect;

public class Control {
    public int x;
    public int y;
    public int width;
    public int height;
    /** The next sibling and the first child. */
    public Control next;
    public Control children;
    /** Bit Invisible (4) hides the control from painting. */
    public int modifiers;
    /** Where the child-painting walk keeps the resolved doPaint method and its class. */
    Object DoPaintMethod;
    Object MyClass;

    /** The control this one is a child of (null for a window or a control not added). */
    public Control parent;

    public static final int Invisible = 4;

    public Control() {
    }

    /** Paints the children of control that meet the area, through each child's doPaint. */
    public static native void doPaintChildren(Control control, int options, Graphics g, Rect area);

    /**
     * Paints this control's own area (relative to the control); the default paints nothing.
     * Children are not painted here: the walk of doPaintChildren paints them after their parent.
     */
    public void doPaint(Graphics g, Rect area) {
    }

    public void addChild(Control c) {
        c.next = null;
        c.parent = this;
        if (children == null) {
            children = c;
            return;
        }
        Control last = children;
        while (last.next != null) last = last.next;
        last.next = c;
    }

    public void setRect(int x, int y, int width, int height) {
        this.x = x;
        this.y = y;
        this.width = width;
        this.height = height;
    }

    public Rect getRect() {
        Rect r = new Rect();
        r.x = x;
        r.y = y;
        r.width = width;
        r.height = height;
        return r;
    }

    /** A pen event inside this control (coordinates relative to it); true when handled. */
    public boolean onPenEvent(PenEvent e) {
        return false;
    }

    /** A key event while this control has the focus; true when handled. */
    public boolean onKeyEvent(KeyEvent e) {
        return false;
    }

    /** The window this control is shown in, or null. */
    public Window getWindow() {
        Control c = this;
        while (c != null && !(c instanceof Window)) c = c.parent;
        return (Window) c;
    }

    /** Whether (x, y), relative to this control, lies inside it. */
    public boolean contains(int px, int py) {
        return px >= 0 && py >= 0 && px < width && py < height;
    }

    /** The visible child under (px, py) (relative to this control), deepest first; null when none. */
    public Control childAt(int px, int py) {
        Control found = null;
        for (Control c = children; c != null; c = c.next) {
            if ((c.modifiers & Invisible) != 0) continue;
            if (c.contains(px - c.x, py - c.y)) found = c;  // the last added is on top
        }
        if (found == null) return null;
        Control deeper = found.childAt(px - found.x, py - found.y);
        return deeper != null ? deeper : found;
    }

    /** Asks the window to paint this control again now. */
    public void repaint() {
        Window w = getWindow();
        if (w == null) return;
        int ax = 0, ay = 0;
        for (Control c = this; c != null && c != w; c = c.parent) {
            ax += c.x;
            ay += c.y;
        }
        if (this == w) w.repaintArea(0, 0, width, height);
        else w.repaintArea(ax, ay, width, height);
    }
}
