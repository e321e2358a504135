// A small paint program. The top of the window shows every kind of shape
// Graphics draws (lines in several pens, rectangles, filled rectangles,
// ellipses, arcs, a pie, polygons, a polyline, 3-D frames and text in two
// fonts); below it lies a canvas that follows the pen: pen down, moves and
// pen up draw line segments in the current colour and width. Keys: the digits
// choose the colour, + and - the pen width, C clears the canvas. Every key it
// handles and every stroke prints one line.
import zub.fx.Color;
import zub.fx.Font;
import zub.fx.Graphics;
import zub.fx.Pen;
import zub.fx.Rect;
import zub.ui.Control;
import zub.ui.KeyEvent;
import zub.ui.PenEvent;
import zub.ui.WindowEvent;
import zub.ui.mApp;

public class PaintApp extends mApp {
    static final int WIDTH = 320, HEIGHT = 240;
    static final int CANVAS_TOP = 120;
    static final int MAX_WIDTH = 9;

    static final String[] COLOUR_NAMES = {
        "black", "red", "green", "blue", "yellow", "magenta", "cyan", "orange", "gray", "white"
    };
    static final int[] COLOURS = {
        0x000000, 0xFF0000, 0x00A000, 0x0000FF, 0xFFD700, 0xFF00FF, 0x00C0C0, 0xFF8000, 0x808080, 0xFFFFFF
    };

    static Color colour(int rgb) {
        return new Color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }

    /** The drawing area: keeps every segment drawn so that it can paint them again. */
    static class Canvas extends Control {
        final PaintApp app;
        // Segment i runs from (x0[i], y0[i]) to (x1[i], y1[i]) in colour rgb[i] and pen width thick[i].
        int[] x0 = new int[64], y0 = new int[64], x1 = new int[64], y1 = new int[64];
        int[] rgb = new int[64], thick = new int[64];
        int count;
        int lastX, lastY, strokeSegments;
        boolean down;

        Canvas(PaintApp app, int x, int y, int width, int height) {
            this.app = app;
            setRect(x, y, width, height);
        }

        void add(int ax, int ay, int bx, int by) {
            if (count == x0.length) {
                x0 = grow(x0);
                y0 = grow(y0);
                x1 = grow(x1);
                y1 = grow(y1);
                rgb = grow(rgb);
                thick = grow(thick);
            }
            x0[count] = ax;
            y0[count] = ay;
            x1[count] = bx;
            y1[count] = by;
            rgb[count] = COLOURS[app.colour];
            thick[count] = app.penWidth;
            count++;
            strokeSegments++;
            // Draw just the new segment now rather than the whole canvas again.
            Graphics g = new Graphics(getWindow());
            try {
                g.translate(x, y);
                g.setClip(0, 0, width, height);
                drawSegment(g, count - 1);
            } finally {
                g.free();
            }
        }

        static int[] grow(int[] a) {
            int[] b = new int[a.length * 2];
            System.arraycopy(a, 0, b, 0, a.length);
            return b;
        }

        void drawSegment(Graphics g, int i) {
            g.setPen(new Pen(colour(rgb[i]), Pen.SOLID, thick[i]));
            g.drawLine(x0[i], y0[i], x1[i], y1[i]);
            // A line leaves out its last pixel; a stroke ends on it.
            g.drawLine(x1[i], y1[i], x1[i], y1[i]);
        }

        void clear() {
            count = 0;
            repaint();
        }

        public boolean onPenEvent(PenEvent e) {
            if (e.type == PenEvent.PEN_DOWN) {
                down = true;
                strokeSegments = 0;
                lastX = e.x;
                lastY = e.y;
            } else if (e.type == PenEvent.PEN_MOVE && down) {
                if (e.x != lastX || e.y != lastY) add(lastX, lastY, e.x, e.y);
                lastX = e.x;
                lastY = e.y;
            } else if (e.type == PenEvent.PEN_UP && down) {
                down = false;
                if (e.x != lastX || e.y != lastY) add(lastX, lastY, e.x, e.y);
                if (strokeSegments == 0) add(e.x, e.y, e.x, e.y);  // a tap leaves a dot
                app.say("stroke " + strokeSegments + (strokeSegments == 1 ? " segment " : " segments ")
                        + COLOUR_NAMES[app.colour]);
            }
            return true;
        }

        public void doPaint(Graphics g, Rect area) {
            g.setColor(255, 255, 255);
            g.fillRect(0, 0, width, height);
            for (int i = 0; i < count; i++) drawSegment(g, i);
            g.setColor(0, 0, 0);
            g.drawRect(0, 0, width, height);
        }
    }

    Canvas canvas;
    int colour;
    int penWidth = 1;

    void say(String line) {
        System.out.println(line);
    }

    public void onStart() {
        canvas = new Canvas(this, 4, CANVAS_TOP, WIDTH - 8, HEIGHT - CANVAS_TOP - 4);
        addChild(canvas);
        create(new Rect(0, 26, WIDTH, HEIGHT), "Paint", 0, 0);
        say("paint " + canvas.width + "x" + canvas.height);
    }

    /** The gallery of shapes, then the canvas. */
    public void doPaint(Graphics g, Rect area) {
        g.setColor(236, 236, 236);
        g.fillRect(0, 0, WIDTH, HEIGHT);
        drawGallery(g);
        super.doPaint(g, area);
    }

    void drawGallery(Graphics g) {
        // Lines: thin, wide, dashed and dotted.
        g.setColor(0, 0, 0);
        g.drawLine(6, 6, 56, 26);
        g.setPen(new Pen(colour(0xFF0000), Pen.SOLID, 3));
        g.drawLine(6, 16, 56, 36);
        g.setPen(new Pen(colour(0x0000FF), Pen.DASH, 1));
        g.drawLine(6, 42, 56, 42);
        g.setPen(new Pen(colour(0x008000), Pen.DOT, 1));
        g.drawLine(6, 48, 56, 48);

        // Rectangles: outline, filled, and outlined in one colour over a fill of another.
        g.setColor(0, 0, 0);
        g.drawRect(64, 6, 40, 24);
        g.setColor(0x40, 0x80, 0xFF);
        g.fillRect(110, 6, 40, 24);
        g.setColor(0xFF, 0xD7, 0);
        g.fillRect(64, 34, 40, 18);
        g.setColor(0xC0, 0, 0);
        g.drawRect(64, 34, 40, 18);

        // Ellipses: outline and filled.
        g.setColor(0, 0x80, 0);
        g.drawEllipse(156, 6, 44, 28);
        g.setColor(0xFF, 0, 0xFF);
        g.fillEllipse(206, 6, 28, 28);

        // An arc and a pie slice.
        g.setColor(0, 0, 0);
        g.drawArc(262, 22, 20, 14, 0, 225);
        g.setColor(0xFF, 0x80, 0);
        g.fillPie(292, 22, 16, 16, 30, 300);

        // Polygons: outlined triangle, filled star (self-intersecting), and an open polyline.
        g.setColor(0, 0, 0xC0);
        g.drawPolygon(new int[] {112, 150, 131}, new int[] {52, 52, 34}, 3);
        g.setColor(0xC0, 0, 0);
        g.fillPolygon(new int[] {178, 186, 160, 196, 170}, new int[] {38, 64, 48, 48, 64}, 5);
        g.setColor(0, 0x60, 0x60);
        g.drawPolyline(new int[] {206, 216, 226, 236, 246, 256}, new int[] {60, 42, 60, 42, 60, 42}, 6);

        // 3-D frames: raised and sunken, the first filled.
        g.setColor(0, 0, 0);
        g.draw3DRect(new Rect(262, 44, 50, 20), 5 | 0xF0000, false, colour(0xC0C0C0), null);
        g.draw3DRect(new Rect(6, 58, 50, 20), 10 | 0xF0000, false, null, null);

        // Text in two fonts.
        g.setFont(new Font("Sans Serif", Font.PLAIN, 13));
        g.setColor(0, 0, 0);
        g.drawText("Sans 13: paint with the pen", 64, 70);
        g.setFont(new Font("Serif", Font.BOLD | Font.ITALIC, 16));
        g.setColor(0, 0, 0xA0);
        g.drawText("Serif bold italic", 64, 88);

        // The current colour over the current pen width.
        g.setColor(0, 0, 0);
        g.drawRect(6, 86, 50, 28);
        int c = COLOURS[colour];
        g.setColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        g.fillRect(7, 87, 48, 12);
        g.setPen(new Pen(colour(c), Pen.SOLID, penWidth));
        g.drawLine(12, 106, 50, 106);
    }

    void repaintSwatch() {
        repaintArea(6, 86, 50, 28);
    }

    public boolean onKeyEvent(KeyEvent e) {
        if (e.type != KeyEvent.KEY_PRESS) return false;
        int k = e.key;
        if (k >= '0' && k <= '9') {
            colour = k - '0';
            say("colour " + COLOUR_NAMES[colour]);
            repaintSwatch();
        } else if (k == '+' || k == '-') {
            int w = Math.max(1, Math.min(MAX_WIDTH, penWidth + (k == '+' ? 1 : -1)));
            if (w != penWidth) {
                penWidth = w;
                repaintSwatch();
            }
            say("width " + penWidth);
        } else if (k == 'c' || k == 'C') {
            canvas.clear();
            say("clear");
        } else {
            return false;
        }
        return true;
    }

    public void onWindowEvent(WindowEvent e) {
        if (e.type == WindowEvent.CLOSE) {
            say("close");
            close();
        }
    }
}
