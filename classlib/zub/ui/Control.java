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

    public static final int Invisible = 4;

    public Control() {
    }

    /** Paints the children of control that meet the area, through each child's doPaint. */
    public static native void doPaintChildren(Control control, int options, Graphics g, Rect area);

    /** Paints this control's area (relative to the control); the default paints the children. */
    public void doPaint(Graphics g, Rect area) {
        if (children != null) doPaintChildren(this, modifiers, g, area);
    }

    public void addChild(Control c) {
        c.next = null;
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
}
