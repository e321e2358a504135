/* Graphics of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Graphics {
    public zub.fx.ISurface surface;
    public zub.fx.Pen pen;
    public zub.fx.Brush brush;
    public zub.fx.Color color;
    public zub.fx.Color background;

    public static final int DRAW_OVER = 1;
    public static final int DRAW_AND = 2;
    public static final int DRAW_OR = 3;
    public static final int DRAW_XOR = 4;
    public static final int DRAW_ALPHA = 5;

    public native void _nativeCreate();

    public native void clearClip();

    public native void copyGraphics(zub.fx.Graphics a0, int a1, int a2, int a3, int a4, int a5, int a6);

    public native void drawCursor(int a0, int a1, int a2, int a3);

    public native void drawDots(int a0, int a1, int a2, int a3);

    public native void drawEllipse(int a0, int a1, int a2, int a3);

    public native void drawLine(int a0, int a1, int a2, int a3);

    public native void drawLineSegments(int[] a0, int[] a1, int a2, boolean a3, boolean a4);

    public native void drawRect(int a0, int a1, int a2, int a3);

    public native void drawText(zub.fx.FontMetrics a0, String[] a1, zub.fx.Rect a2, int a3, int a4, int a5, int a6);

    public native void drawText(String a0, int a1, int a2);

    public native void drawText(char[] a0, int a1, int a2, int a3, int a4);

    public native void fillEllipse(int a0, int a1, int a2, int a3);

    public native void fillRect(int a0, int a1, int a2, int a3);

    public native Object[] getArcPoints(int a0, int a1, int a2, int a3, float a4, float a5, int a6);

    public native zub.fx.Rect getClip(zub.fx.Rect a0);

    public native int getDrawOp();

    public native void getSize(zub.fx.FontMetrics a0, String[] a1, int a2, int a3, zub.fx.Dimension a4);

    public native void nativeDraw3DRect(zub.fx.Rect a0, int a1, boolean a2, zub.fx.Color a3, zub.fx.Color a4);

    public native void nativeDrawImage(zub.fx.Image a0, zub.fx.Image a1, zub.fx.Color a2, int a3, int a4, int a5, int a6);

    public native void nativeDrawImage(zub.fx.Image a0, zub.fx.Image a1, zub.fx.Color a2, zub.fx.Rect a3, zub.fx.Rect a4, int a5);

    public native void nativeFree();

    public native void nativeSetBrush(zub.fx.Brush a0);

    public native void nativeSetPen(zub.fx.Pen a0);

    public native void native_setColor(int a0, int a1, int a2);

    public native boolean scaleGraphics(zub.fx.Graphics a0, zub.fx.Rect a1, zub.fx.Rect a2);

    public native void setClip(int a0, int a1, int a2, int a3);

    public native void setDrawOp(int a0);

    public native void setFont(zub.fx.Font a0);

    public native void translate(int a0, int a1);
}
