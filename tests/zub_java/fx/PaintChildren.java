// The child-painting walk: children in sibling order, each that meets the
// area painting itself with the area and clip relative to it; invisible and
// outside children skipped; the caller's clip respected; an exception stops
// the walk; the area rectangle is given back as it was.
import zub.fx.Graphics;
import zub.fx.Rect;
import zub.ui.Control;

public class PaintChildren {
    static boolean failing;

    static String text(Rect r) {
        return r == null ? "none" : r.x + "," + r.y + "," + r.width + "," + r.height;
    }

    static class Box extends Control {
        final String name;

        Box(String name, int x, int y, int w, int h) {
            this.name = name;
            setRect(x, y, w, h);
        }

        // The walk itself goes on into the children: this draws only the box.
        public void doPaint(Graphics g, Rect area) {
            System.out.println(name + " area " + text(area) + " clip " + text(g.getClip(new Rect())));
            if (failing && name.equals("a")) throw new IllegalArgumentException("paint of " + name + " failed");
        }
    }

    public static void main(String[] args) {
        Box root = new Box("root", 0, 0, 100, 100);
        Box a = new Box("a", 10, 10, 30, 30);
        a.addChild(new Box("a1", 5, 5, 10, 10));
        root.addChild(a);
        root.addChild(new Box("b", 50, 50, 100, 100));
        Box hidden = new Box("hidden", 0, 0, 50, 50);
        hidden.modifiers = Control.Invisible;
        root.addChild(hidden);
        root.addChild(new Box("far", 200, 200, 10, 10));
        Graphics g = new Graphics(null);
        Rect area = new Rect(0, 0, 100, 100);
        Control.doPaintChildren(root, 0, g, area);
        // expect: a area 0,0,30,30 clip 0,0,30,30
        // expect: a1 area 0,0,10,10 clip 0,0,10,10
        // expect: b area 0,0,50,50 clip 0,0,50,50
        System.out.println("after " + text(area) + " clip " + text(g.getClip(new Rect())));
        // expect: after 0,0,100,100 clip 50,50,50,50

        System.out.println("clipped");
        g.setClip(0, 0, 20, 20);
        Control.doPaintChildren(root, 0, g, area);
        // expect: clipped
        // expect: a area 0,0,10,10 clip 0,0,10,10
        // expect: a1 area 0,0,5,5 clip 0,0,5,5

        System.out.println("translated");
        g.clearClip();
        g.translate(5, 7);
        Control.doPaintChildren(root, 0, g, new Rect(0, 0, 45, 45));
        g.translate(-5, -7);
        // expect: translated
        // expect: a area 0,0,30,30 clip 0,0,30,30
        // expect: a1 area 0,0,10,10 clip 0,0,10,10

        System.out.println("hidden parent");
        Control.doPaintChildren(root, Control.Invisible, g, area);
        // expect: hidden parent

        // The clip is left as the last child set it: the next walk starts without one.
        g.clearClip();
        failing = true;
        try {
            Control.doPaintChildren(root, 0, g, area);
        } catch (IllegalArgumentException e) {
            System.out.println("stopped: " + e.getMessage());
        }
        // expect: a area 0,0,30,30 clip 0,0,30,30
        // expect: stopped: paint of a failed
        // A control that keeps the default doPaint paints nothing itself; its children are
        // painted once, by the walk.
        failing = false;
        g.clearClip();
        Control plain = new Control();
        plain.setRect(0, 0, 60, 60);
        plain.addChild(new Box("inner", 1, 1, 5, 5));
        Box top = new Box("top", 0, 0, 100, 100);
        top.addChild(plain);
        Control.doPaintChildren(top, 0, g, area);
        // expect: inner area 0,0,5,5 clip 0,0,5,5

        g.free();
        Control.doPaintChildren(root, 0, g, area);
        System.out.println("freed: nothing painted");
        // expect: freed: nothing painted
    }
}
