/* Virtual and interface calls in a loop: four classes behind an abstract class
 * and four behind an interface, called in turn so no call site sees only one
 * receiver class; plus static, private and final calls.
 * Argument: millions of iterations (default 10). */
public final class Calls {
    abstract static class Shape {
        abstract int area();

        int scaled(int k) {
            return area() * k;
        }
    }

    static final class Square extends Shape {
        final int side;
        Square(int side) { this.side = side; }
        int area() { return side * side; }
    }

    static final class Rect extends Shape {
        final int w, h;
        Rect(int w, int h) { this.w = w; this.h = h; }
        int area() { return w * h; }
    }

    static final class Tri extends Shape {
        final int b, h;
        Tri(int b, int h) { this.b = b; this.h = h; }
        int area() { return (b * h) >> 1; }
        int scaled(int k) { return super.scaled(k) + 1; }
    }

    static final class Dot extends Shape {
        int area() { return 0; }
    }

    interface Op {
        int apply(int x);
    }

    static final class Add implements Op {
        final int k;
        Add(int k) { this.k = k; }
        public int apply(int x) { return x + k; }
    }

    static final class Mul implements Op {
        public int apply(int x) { return x * 3; }
    }

    static final class Xor implements Op {
        public int apply(int x) { return x ^ 0x5a5a; }
    }

    static final class Neg implements Op {
        public int apply(int x) { return -x; }
    }

    static int twice(int x) {
        return x << 1;
    }

    private int counter;

    private void bump(int by) {
        counter += by;
    }

    final int read() {
        return counter;
    }

    public static void main(String[] args) {
        int millions = args.length > 0 ? Integer.parseInt(args[0]) : 10;
        int n = millions * 1000000;
        Shape[] shapes = { new Square(3), new Rect(2, 5), new Tri(4, 7), new Dot() };
        Op[] ops = { new Add(7), new Mul(), new Xor(), new Neg() };
        Calls self = new Calls();
        int acc = 0;
        for (int i = 0; i < n; i++) {
            Shape s = shapes[i & 3];
            Op op = ops[(i >> 1) & 3];
            acc += s.area();
            acc = op.apply(acc);
            acc += s.scaled(i & 7);
            acc += twice(i);
            self.bump(acc & 15);
        }
        System.out.println("calls checksum " + acc + " " + self.read());
    }
}
