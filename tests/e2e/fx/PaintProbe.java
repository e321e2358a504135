// Paints a window through the class library: the window fills its
// background, then the child-painting walk has each control draw itself
// (frames, fills, an ellipse, a polygon, text) with the translation and clip
// moved to the control. tests/e2e/fx_window.sh takes a screenshot of it.
import zub.fx.Color;
import zub.fx.Font;
import zub.fx.Graphics;
import zub.fx.Rect;
import zub.ui.Control;
import zub.ui.mApp;

public class PaintProbe extends mApp {
    static class Box extends Control {
        final int kind;

        Box(int kind, int x, int y, int w, int h) {
            this.kind = kind;
            setRect(x, y, w, h);
        }

        public void doPaint(Graphics g, Rect area) {
            // Drawn larger than the control: the clip keeps it inside.
            g.setColor(kind == 0 ? new Color(255, 220, 0) : new Color(200, 230, 255));
            g.fillRect(-10, -10, width + 20, height + 20);
            g.draw3DRect(new Rect(0, 0, width, height), 5 | 0xF0000, false, null, null);
            g.setColor(Color.BLUE);
            if (kind == 0) {
                g.fillEllipse(4, 4, width - 8, height - 8);
            } else if (kind == 1) {
                g.fillPolygon(new int[] {4, width - 4, 4}, new int[] {4, height / 2, height - 4}, 3);
            } else {
                g.setFont(new Font("Sans Serif", Font.BOLD, 14));
                g.setColor(Color.BLACK);
                g.drawText("Zub", 6, 4);
            }
        }
    }

    public void onStart() {
        Rect r = new Rect(0, 26, 200, 150);
        addChild(new Box(0, 10, 10, 60, 40));
        addChild(new Box(1, 80, 10, 60, 40));
        addChild(new Box(2, 10, 60, 130, 30));
        addChild(new Box(0, 170, 100, 60, 60));  // partly outside the window
        create(r, "Probe", 0, 0);
    }

    public void doPaint(Graphics g, Rect area) {
        g.setColor(Color.WHITE);
        g.fillRect(area.x, area.y, area.width, area.height);
        super.doPaint(g, area);
    }
}
