// A program that draws into an image through the class library's Graphics
// and compares the pixels it reads back with the picture below (each row one
// expected line: . white, # black, r red, g green, b blue, c cyan, ? other).
// Lines with their end points, rectangles, ellipses, polygons of 0, 1, 2 and
// many points, an arc, clip and translation, the exclusive-or draw
// operation, images plain, scaled and with alpha, and a freed Graphics.
import zub.fx.Color;
import zub.fx.Graphics;
import zub.fx.Image;
import zub.fx.Rect;

public class DrawOnImage {
    static char letter(int argb) {
        switch (argb & 0xFFFFFF) {
            case 0xFFFFFF: return '.';
            case 0x000000: return '#';
            case 0xFF0000: return 'r';
            case 0x00FF00: return 'g';
            case 0x0000FF: return 'b';
            case 0x00FFFF: return 'c';
            default: return '?';
        }
    }

    static void print(Image img) {
        int[] px = img.getPixels(0, 0, img.width, img.height);
        for (int y = 0; y < img.height; y++) {
            StringBuilder sb = new StringBuilder();
            for (int x = 0; x < img.width; x++) sb.append(letter(px[y * img.width + x]));
            System.out.println(sb);
        }
    }

    public static void main(String[] args) {
        Image img = new Image(40, 20);
        Graphics g = new Graphics(img);
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, 40, 20);
        g.setColor(Color.BLACK);
        g.drawLine(0, 0, 5, 0);             // both end points
        g.drawDots(7, 0, 13, 0);
        g.drawRect(0, 2, 6, 4);
        g.setColor(Color.RED);
        g.fillRect(8, 2, 5, 4);
        g.setColor(Color.BLUE);
        g.fillEllipse(14, 1, 7, 7);
        g.setColor(Color.GREEN);
        int[] xs = {23, 29, 23};
        int[] ys = {1, 7, 7};
        g.fillPolygon(xs, ys, 0);           // nothing
        g.fillPolygon(xs, ys, 1);           // nothing
        g.fillPolygon(xs, ys, 3);
        g.setColor(Color.BLACK);
        g.drawArc(35, 4, 3, 3, 0, 180);     // the upper half
        // Clip and translation: a fill of everything shows only in the clip.
        g.translate(1, 9);
        g.setClip(0, 0, 6, 3);
        g.setColor(Color.BLUE);
        g.fillRect(-50, -50, 200, 200);
        g.clearClip();
        g.translate(-1, -9);
        // Exclusive or: a black bar over red and white.
        g.setColor(Color.RED);
        g.fillRect(8, 9, 6, 3);
        g.setDrawOp(Graphics.DRAW_XOR);
        g.setColor(Color.BLACK);
        g.fillRect(10, 10, 6, 1);
        g.setDrawOp(Graphics.DRAW_OVER);
        // Images: a 2 x 2 picture plain, scaled to 4 x 4, and with alpha 255/0.
        Image pic = new Image(2, 2);
        Graphics gp = new Graphics(pic);
        gp.setColor(Color.RED);
        gp.fillRect(0, 0, 2, 2);
        gp.setColor(Color.BLUE);
        gp.drawLine(0, 0, 0, 0);
        g.drawImage(pic, 18, 9);
        g.drawImage(pic, new Rect(0, 0, 2, 2), new Rect(21, 9, 4, 4));
        pic.alphaChannel = new byte[] {(byte) 255, 0, 0, (byte) 255};
        g.setDrawOp(Graphics.DRAW_ALPHA);
        g.drawImage(pic, 26, 9, 100, 100); // more than the picture holds: only its 2 x 2
        g.setDrawOp(Graphics.DRAW_OVER);
        gp.free();
        // Text blocks and 3-D frames leave no expected pixels here; a frame's outline does.
        g.setColor(Color.BLACK);
        g.draw3DRect(new Rect(30, 13, 8, 5), 16 | 0xF0000, false, null, null);
        print(img);
        // expect: ######.#.#.#.#..........................
        // expect: ................bbb....g..........###...
        // expect: ######..rrrrr..bbbbb...gg........#...#..
        // expect: #....#..rrrrr.bbbbbbb..ggg......#.....#.
        // expect: #....#..rrrrr.bbbbbbb..gggg.....#.....#.
        // expect: ######..rrrrr.bbbbbbb..ggggg............
        // expect: ...............bbbbb...gggggg...........
        // expect: ................bbb....ggggggg..........
        // expect: ........................................
        // expect: .bbbbbb.rrrrrr....br.bbrr.b.............
        // expect: .bbbbbb.rrcccc##..rr.bbrr..r............
        // expect: .bbbbbb.rrrrrr.......rrrr...............
        // expect: .....................rrrr...............
        // expect: ..............................########..
        // expect: ..............................#......#..
        // expect: ..............................#......#..
        // expect: ..............................#......#..
        // expect: ..............................########..
        // expect: ........................................
        // expect: ........................................
        g.free();
        try {
            g.fillRect(0, 0, 1, 1);
        } catch (IllegalStateException e) {
            System.out.println("after free: " + e.getMessage());
        }
        // expect: after free: Graphics already freed
    }
}
