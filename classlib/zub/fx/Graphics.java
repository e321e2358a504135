/* A drawing context bound to one surface: a window, an image or a printer job
 * (which has nothing to draw on, so drawing there does nothing). It keeps the
 * colour, pen, brush, font, clip, translation and draw operation. Drawing on
 * a Graphics after free() throws IllegalStateException. */
package zub.fx;

public class Graphics {
    public zub.fx.ISurface surface;
    public zub.fx.Pen pen;
    public zub.fx.Brush brush;
    public zub.fx.Color color;
    public zub.fx.Color background;
    /** The current font (the native side names it too; this keeps it alive). */
    public zub.fx.Font font;

    public static final int DRAW_OVER = 1;
    public static final int DRAW_AND = 2;
    public static final int DRAW_OR = 3;
    public static final int DRAW_XOR = 4;
    public static final int DRAW_ALPHA = 5;

    /** Text block alignment of drawText(String[], ...). */
    public static final int ALIGN_LEFT = 1;
    public static final int ALIGN_RIGHT = 2;
    public static final int ALIGN_CENTER = 0;
    /** Block position flags of drawText(String[], ...). */
    public static final int POSITION_LEFT = 1;
    public static final int POSITION_RIGHT = 2;
    public static final int POSITION_TOP = 4;
    public static final int POSITION_BOTTOM = 8;

    /** A Graphics to be bound later: set surface, then call _nativeCreate(). */
    public Graphics() {
        this.color = Color.BLACK;
    }

    public Graphics(ISurface surface) {
        this.surface = surface;
        this.color = Color.BLACK;
        _nativeCreate();
    }

    public native void _nativeCreate();

    /** Releases the native resources; the Graphics cannot draw afterwards. */
    public void free() {
        nativeFree();
    }

    public native void nativeFree();

    // ---- state ----

    /** Sets the colour of text, and a solid pen and brush of that colour. */
    public void setColor(Color c) {
        if (c == null) c = Color.BLACK;
        color = c;
        pen = null;
        brush = null;
        native_setColor(c.red, c.green, c.blue);
    }

    public void setColor(int red, int green, int blue) {
        setColor(new Color(red, green, blue));
    }

    public Color getColor() {
        return color;
    }

    public void setBackColor(Color c) {
        background = c;
    }

    public Color getBackColor() {
        return background;
    }

    /** The pen outlines shapes; null draws no outline. */
    public void setPen(Pen p) {
        pen = p;
        nativeSetPen(p);
    }

    /** The brush fills shapes; null fills nothing. */
    public void setBrush(Brush b) {
        brush = b;
        nativeSetBrush(b);
    }

    public native void native_setColor(int a0, int a1, int a2);

    public native void nativeSetPen(zub.fx.Pen a0);

    public native void nativeSetBrush(zub.fx.Brush a0);

    public native void setFont(zub.fx.Font a0);

    public Font getFont() {
        return font;
    }

    public FontMetrics getFontMetrics(Font f) {
        return new FontMetrics(f, surface);
    }

    public FontMetrics getFontMetrics() {
        return new FontMetrics(font, surface);
    }

    public native void setDrawOp(int a0);

    public native int getDrawOp();

    /** Moves the origin by dx, dy. */
    public native void translate(int a0, int a1);

    /** Clips drawing to a rectangle, fixed on the surface where the origin is now. */
    public native void setClip(int a0, int a1, int a2, int a3);

    public void setClip(Rect r) {
        setClip(r.x, r.y, r.width, r.height);
    }

    public native void clearClip();

    /** The clip relative to the origin in dest (null: none, or not one rectangle). */
    public native zub.fx.Rect getClip(zub.fx.Rect a0);

    // ---- shapes ----

    public native void drawLine(int a0, int a1, int a2, int a3);

    public native void drawDots(int a0, int a1, int a2, int a3);

    /** The outline of a rectangle (the pen only). */
    public native void drawRect(int a0, int a1, int a2, int a3);

    /** A rectangle filled with the brush and outlined with the pen. */
    public native void fillRect(int a0, int a1, int a2, int a3);

    public native void drawEllipse(int a0, int a1, int a2, int a3);

    public native void fillEllipse(int a0, int a1, int a2, int a3);

    public native void drawCursor(int a0, int a1, int a2, int a3);

    /** Points from x[i], y[i]: a polygon when closed, else a polyline; filled with the brush when filled. */
    public native void drawLineSegments(int[] a0, int[] a1, int a2, boolean a3, boolean a4);

    public void drawPolygon(int[] x, int[] y, int count) {
        drawLineSegments(x, y, count, true, false);
    }

    public void fillPolygon(int[] x, int[] y, int count) {
        drawLineSegments(x, y, count, true, true);
    }

    public void drawPolyline(int[] x, int[] y, int count) {
        drawLineSegments(x, y, count, false, false);
    }

    /** The points of an elliptic arc (degrees, counter-clockwise from 3 o'clock): {int[] x, int[] y}. */
    public native Object[] getArcPoints(int a0, int a1, int a2, int a3, float a4, float a5, int a6);

    /** An elliptic arc around cx, cy with radii rx, ry from one angle to another (degrees). */
    public void drawArc(int cx, int cy, int rx, int ry, float start, float end) {
        Object[] p = getArcPoints(cx, cy, rx, ry, start, end, 0);
        if (p == null) return;
        int[] x = (int[]) p[0];
        int[] y = (int[]) p[1];
        drawLineSegments(x, y, x.length, false, false);
        // A polyline leaves out its last point; an arc ends on it.
        int last = x.length - 1;
        drawLine(x[last], y[last], x[last], y[last]);
    }

    /** A pie slice: the arc closed through the centre, filled with the brush. */
    public void fillPie(int cx, int cy, int rx, int ry, float start, float end) {
        Object[] p = getArcPoints(cx, cy, rx, ry, start, end, 1);
        if (p == null) return;
        int[] x = (int[]) p[0];
        int[] y = (int[]) p[1];
        x[0] = cx;
        y[0] = cy;
        drawLineSegments(x, y, x.length, true, true);
    }

    public native void nativeDraw3DRect(zub.fx.Rect a0, int a1, boolean a2, zub.fx.Color a3, zub.fx.Color a4);

    /** A 3-D frame (style: edge bits | side bits), filled with fill when not null. */
    public void draw3DRect(Rect r, int style, boolean flat, Color fill, Color border) {
        nativeDraw3DRect(r, style, flat, fill, border);
    }

    // ---- text ----

    public native void drawText(String a0, int a1, int a2);

    public native void drawText(char[] a0, int a1, int a2, int a3, int a4);

    /** Lines start .. end - 1 placed in r (position flags) and aligned (ALIGN_*). */
    public native void drawText(zub.fx.FontMetrics a0, String[] a1, zub.fx.Rect a2, int a3, int a4, int a5, int a6);

    public void drawText(String[] lines, Rect r, int alignment, int position) {
        drawText(getFontMetrics(), lines, r, alignment, position, 0, lines.length);
    }

    /** The size of lines start .. end - 1 as a block. */
    public native void getSize(zub.fx.FontMetrics a0, String[] a1, int a2, int a3, zub.fx.Dimension a4);

    // ---- images and copies ----

    public native void nativeDrawImage(zub.fx.Image a0, zub.fx.Image a1, zub.fx.Color a2, int a3, int a4, int a5, int a6);

    public native void nativeDrawImage(zub.fx.Image a0, zub.fx.Image a1, zub.fx.Color a2, zub.fx.Rect a3, zub.fx.Rect a4, int a5);

    public void drawImage(Image image, int x, int y) {
        nativeDrawImage(image, null, null, x, y, image.width, image.height);
    }

    /** The image's top-left width x height area at x, y. */
    public void drawImage(Image image, int x, int y, int width, int height) {
        nativeDrawImage(image, null, null, x, y, width, height);
    }

    /** The source area of the image scaled into the destination rectangle. */
    public void drawImage(Image image, Rect source, Rect destination) {
        nativeDrawImage(image, null, null, source, destination, 0);
    }

    public native void copyGraphics(zub.fx.Graphics a0, int a1, int a2, int a3, int a4, int a5, int a6);

    /** Copies width x height from x, y of source to dx, dy here, with the draw operation. */
    public void copyRect(Graphics source, int x, int y, int width, int height, int dx, int dy) {
        copyGraphics(source, x, y, width, height, dx, dy);
    }

    public native boolean scaleGraphics(zub.fx.Graphics a0, zub.fx.Rect a1, zub.fx.Rect a2);
}
