import java.util.HashSet;
import java.util.Set;

// Records as plain javac compiles them (toString, equals and hashCode made
// through ObjectMethods), nested private access between nest members,
// enhanced switch on strings and enums, var and text blocks.
public class Records {
    record Point(int x, int y) {
        Point {
            if (x < 0) throw new IllegalArgumentException("negative x");
        }
        int sum() { return x + y; }
    }
    record Mixed(boolean z, byte b, short s, char c, long l, float f, double d, String text, int[] arr) {}
    record Empty() {}
    record Pair<A, B>(A first, B second) {}

    enum Color { RED, GREEN, BLUE }

    private int hidden = 5;
    private static String secret() { return "secret"; }

    class Inner {
        int peek() { return hidden * 2; }
        void poke() { hidden = 99; }
    }
    static class Nested {
        private int mine = 3;
        private int twice() { return mine * 2; }
    }

    static String kind(String s) {
        return switch (s) {
            case "a", "b" -> "early";
            case "z" -> "late";
            default -> {
                String r = "other:" + s;
                yield r;
            }
        };
    }

    static int weight(Color c) {
        switch (c) {
            case RED -> { return 1; }
            case GREEN -> { return 2; }
            default -> { return 3; }
        }
    }

    public static void main(String[] args) {
        Point p = new Point(3, 4);
        System.out.println(p + " " + p.x() + " " + p.sum());
        System.out.println(p.equals(new Point(3, 4)) + " " + p.equals(new Point(4, 3)) + " " + p.equals(null)
                + " " + p.equals("x"));
        System.out.println(p.hashCode() == new Point(3, 4).hashCode());
        System.out.println(p.hashCode());
        Mixed m = new Mixed(true, (byte) 2, (short) 3, 'q', 1L << 33, 2.5f, -0.0, null, null);
        System.out.println(m);
        System.out.println(m.hashCode());
        System.out.println(m.equals(new Mixed(true, (byte) 2, (short) 3, 'q', 1L << 33, 2.5f, -0.0, null, null)));
        System.out.println(m.equals(new Mixed(true, (byte) 2, (short) 3, 'q', 1L << 33, 2.5f, 0.0, null, null)));
        Mixed nan1 = new Mixed(false, (byte) 0, (short) 0, 'a', 0, Float.NaN, Double.NaN, "t", null);
        Mixed nan2 = new Mixed(false, (byte) 0, (short) 0, 'a', 0, Float.NaN, Double.NaN, "t", null);
        System.out.println(nan1.equals(nan2) + " " + (nan1.hashCode() == nan2.hashCode()));
        System.out.println(new Empty() + " " + new Empty().equals(new Empty()) + " " + new Empty().hashCode());
        Pair<String, Integer> pair = new Pair<>("one", 1);
        System.out.println(pair + " " + pair.hashCode());
        Set<Point> set = new HashSet<>();
        set.add(new Point(1, 1));
        set.add(new Point(1, 1));
        set.add(new Point(1, 2));
        System.out.println(set.size());
        try {
            new Point(-1, 0);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }

        Records r = new Records();
        Inner in = r.new Inner();
        System.out.println(in.peek());
        in.poke();
        System.out.println(r.hidden + " " + secret());
        Nested n = new Nested();
        n.mine = 10;
        System.out.println(n.twice());

        for (String s : new String[] {"a", "b", "z", "q"}) System.out.println(kind(s));
        int total = 0;
        for (Color c : Color.values()) total += weight(c);
        System.out.println(total);
        var list = new java.util.ArrayList<String>();
        list.add("var works");
        for (var s : list) System.out.println(s);
        String block = """
            Text block
              indented "quotes"
            end\
            """;
        System.out.println(block);
        Object o = p;
        if (o instanceof Point q && q.x() == 3) System.out.println("pattern " + q.y());
    }
}
// expect: Point[x=3, y=4] 3 7
// expect: true false false false
// expect: true
// expect: 97
// expect: Mixed[z=true, b=2, s=3, c=q, l=8589934592, f=2.5, d=-0.0, text=null, arr=null]
// expect: -262758783
// expect: true
// expect: false
// expect: true true
// expect: Empty[] true 0
// expect: Pair[first=one, second=1] 3415643
// expect: 2
// expect: negative x
// expect: 10
// expect: 99 secret
// expect: 20
// expect: early
// expect: early
// expect: late
// expect: other:q
// expect: 6
// expect: var works
// expect: Text block
// expect:   indented "quotes"
// expect: end
// expect: pattern 4
