// The class library's Graphics without pixels: state that survives on any
// surface, arc points, the clip read back, a printer job that draws nothing,
// a Graphics used after free(), and line measuring for the text layout.
import zub.fx.Color;
import zub.fx.Font;
import zub.fx.FontMetrics;
import zub.fx.Graphics;
import zub.fx.Rect;
import zub.fx.print.PrinterJob;
import zub.ui.DisplayLine;
import zub.ui.DisplayLineSpecs;
import zub.ui.formatted.TextPosition;

public class GraphicsLibrary {
    static String points(Object[] p) {
        if (p == null) return "null";
        int[] x = (int[]) p[0];
        int[] y = (int[]) p[1];
        return x.length + " points from " + x[0] + "," + y[0] + " to " + x[x.length - 1] + "," + y[y.length - 1];
    }

    static DisplayLineSpecs specs(String text, int width) {
        DisplayLineSpecs s = new DisplayLineSpecs();
        s.source = text.toCharArray();
        s.length = text.length();
        s.displayWidth = width;
        s.tabWidth = 32;
        s.fixedWidth = 8;
        return s;
    }

    public static void main(String[] args) {
        Graphics g = new Graphics(new PrinterJob());
        g.setColor(Color.RED);
        g.fillRect(0, 0, 10, 10);
        g.drawText("nothing to draw on", 0, 0);
        g.drawText(new String[] {"a", "b"}, new Rect(0, 0, 40, 40), Graphics.ALIGN_LEFT, 0);
        g.drawArc(20, 20, 10, 5, 0, 90);
        g.setDrawOp(Graphics.DRAW_XOR);
        System.out.println("drawOp " + g.getDrawOp());
        // expect: drawOp 4
        g.translate(2, 3);
        g.setClip(5, 5, 10, 10);
        Rect r = g.getClip(new Rect());
        System.out.println("clip " + r);
        // expect: clip Rect[5,5,10,10]
        g.translate(1, 1);
        System.out.println("clip " + g.getClip(r));
        // expect: clip Rect[4,4,10,10]

        System.out.println(points(g.getArcPoints(50, 50, 10, 10, 0, 360, 0)));
        // expect: 60 points from 60,50 to 60,50
        System.out.println(points(g.getArcPoints(50, 50, 10, 10, 0, 90, 0)));
        // expect: 16 points from 60,50 to 50,40
        System.out.println(points(g.getArcPoints(50, 50, 10, 10, -90, 0, 0)));
        // expect: 16 points from 50,60 to 60,50
        System.out.println(points(g.getArcPoints(50, 50, 0, 0, 0, 360, 0)));
        // expect: 4 points from 50,50 to 50,50
        System.out.println(points(g.getArcPoints(50, 50, 10, 10, Float.NaN, 90, 0)));
        // expect: null

        FontMetrics fm = new FontMetrics(new Font("Serif", Font.BOLD, 12), new PrinterJob());
        System.out.println("printer metrics " + fm.ascent + " " + fm.descent + " " + fm.leading);
        // expect: printer metrics 0 0 0
        System.out.println("printer fonts " + Font.listFonts(new PrinterJob()).length);
        // expect: printer fonts 0
        try {
            Font.listFonts(null);
        } catch (NullPointerException e) {
            System.out.println("listFonts(null): NullPointerException");
        }
        // expect: listFonts(null): NullPointerException

        g.free();
        try {
            g.drawLine(0, 0, 5, 5);
            System.out.println("drawn after free");
        } catch (IllegalStateException e) {
            System.out.println("after free: " + e.getMessage());
        }
        // expect: after free: Graphics already freed
        try {
            g.setColor(Color.BLUE);
        } catch (IllegalStateException e) {
            System.out.println("setColor after free: " + e.getMessage());
        }
        // expect: setColor after free: Graphics already freed
        g.free();
        System.out.println("freed twice");
        // expect: freed twice

        DisplayLineSpecs s = specs("ab cd", 30);
        System.out.println(s.calculate(0) + " " + s.displayLength);
        // expect: true 3
        s = specs("ab\tcd", 30);
        System.out.println(s.calculate(0) + " " + s.displayLength + " " + s.widthOfWidest + " " + s.widthOfAll);
        // expect: true 3 32 32
        s = specs("abcdefghij", 30);
        System.out.println(s.calculate(0) + " " + s.displayLength + " " + s.widthOfAll);
        // expect: true 10 80
        s = specs("ab\ncd", 100);
        System.out.println(s.calculate(0) + " " + s.displayLength + " flags " + s.flags);
        // expect: true 2 flags 1
        s = specs("abc\tz", 100);
        System.out.println(s.calculate(0) + " " + s.widthOfFirst + " " + s.widthOfAll);
        // expect: true 32 40
        s = specs("", 100);
        System.out.println(s.calculate(0));
        // expect: false
        s = specs("abc", 100);
        s.start = 2;
        System.out.println("past the text " + s.calculate(0));
        // expect: past the text false

        DisplayLine first = new DisplayLine();
        first.line = "abc";
        first.flags = 1;
        first.width = 30;
        DisplayLine second = new DisplayLine();
        second.line = "de";
        second.width = 20;
        first.next = second;
        System.out.println("widest " + s.getWidth(first, null, 0) + " " + s.getWidth(null, null, 0));
        // expect: widest 30 0
        TextPosition p = new TextPosition();
        p.line = first;
        System.out.println(p.nativeFindCharacter(3) + " " + p.lineIndex + " " + p.characterIndex);
        // expect: true 0 0
        System.out.println(p.nativeFindCharacter(5) + " " + p.lineIndex + " " + p.characterIndex);
        // expect: true 1 4
        System.out.println(p.nativeFindCharacter(9) + " " + p.lineIndex + " " + p.characterIndex);
        // expect: false 2 6
    }
}
