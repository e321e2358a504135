// The same call and field instructions run many times with changing
// receivers and operands: every result must follow the receiver of that
// execution, not the one a previous execution saw.
import java.util.ArrayList;
import java.util.List;

public class CallSites {
    interface Shape { int area(); }
    static class Square implements Shape {
        int side;
        Square(int s) { side = s; }
        public int area() { return side * side; }
        public String toString() { return "Square" + side; }
    }
    static class Rect implements Shape {
        int w, h;
        Rect(int w, int h) { this.w = w; this.h = h; }
        public int area() { return w * h; }
    }
    static class Cube extends Square {
        Cube(int s) { super(s); }
        public int area() { return 6 * super.area(); }
        public String toString() { return "Cube" + side; }
    }
    static long counter;
    static final String GREETING = "hello";

    static int areaOf(Shape s) { return s.area(); }        // one interface call site
    static int areaOf(Square s) { return s.area(); }       // one virtual call site
    static String nameOf(Object o) { return o.toString(); } // Object method, arrays included
    static int sideOf(Square s) { return s.side; }          // one field site

    public static void main(String[] args) {
        Shape[] shapes = { new Square(2), new Rect(2, 3), new Cube(1), new Square(3) };
        int total = 0;
        for (int round = 0; round < 3; round++)
            for (Shape s : shapes) total += areaOf(s);
        System.out.println("interface " + total);

        Square[] squares = { new Square(1), new Cube(2), new Square(4), new Cube(1) };
        total = 0;
        for (int round = 0; round < 3; round++)
            for (Square s : squares) total += areaOf(s) + sideOf(s);
        System.out.println("virtual " + total);

        Object[] things = { new Square(5), new int[0], "text", new Cube(3), new Object[0] };
        StringBuilder sb = new StringBuilder();
        for (int round = 0; round < 2; round++)
            for (Object o : things) {
                String n = nameOf(o);
                sb.append(n.startsWith("[") ? "array" : n).append(' ');
            }
        System.out.println(sb.toString().trim());

        // A receiver that turns null after the call has been cached.
        Square[] maybe = { new Square(2), new Square(3), null };
        for (Square s : maybe) {
            try {
                System.out.println("side " + sideOf(s) + " area " + areaOf(s));
            } catch (NullPointerException e) {
                System.out.println("null receiver");
            }
        }

        // Static fields and constants through the same instructions.
        for (int i = 0; i < 5; i++) counter += GREETING.length() + 1000000007L;
        System.out.println("counter " + counter);

        List<Object> list = new ArrayList<>();
        for (int i = 0; i < 4; i++) list.add(i % 2 == 0 ? (Object) Integer.valueOf(i) : (Object) ("s" + i));
        int hash = 0;
        for (Object o : list) hash = hash * 31 + o.hashCode();
        System.out.println("hash " + hash);
    }
}
// expect: interface 75
// expect: virtual 165
// expect: Square5 array text Cube3 array Square5 array text Cube3 array
// expect: side 2 area 4
// expect: side 3 area 9
// expect: null receiver
// expect: counter 5000000060
// expect: hash 3476732
