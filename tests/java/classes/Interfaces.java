// Interfaces: implementation through several interfaces, default methods, interface constants,
// interfaces extending interfaces, generic interfaces and Comparable.
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

public class Interfaces {
    interface Named {
        String PREFIX = "name:";

        String name();

        default String label() {
            return PREFIX + name();
        }
    }

    interface Sized {
        int size();
    }

    interface Thing extends Named, Sized {
        default String summary() {
            return label() + "/" + size();
        }
    }

    static class Box implements Thing, Comparable<Box> {
        private final String n;
        private final int s;

        Box(String n, int s) {
            this.n = n;
            this.s = s;
        }

        public String name() {
            return n;
        }

        public int size() {
            return s;
        }

        public int compareTo(Box o) {
            return Integer.compare(s, o.s);
        }

        public String toString() {
            return n;
        }
    }

    static class Loud extends Box {
        Loud(String n, int s) {
            super(n, s);
        }

        public String label() {
            return "LOUD " + name().toUpperCase();
        }
    }

    interface Transformer<A, B> {
        B apply(A a);
    }

    static <A, B> List<B> map(List<A> in, Transformer<A, B> f) {
        List<B> out = new ArrayList<B>();
        for (A a : in) out.add(f.apply(a));
        return out;
    }

    public static void main(String[] args) {
        List<Box> boxes = new ArrayList<Box>();
        boxes.add(new Box("b", 3));
        boxes.add(new Loud("a", 1));
        boxes.add(new Box("c", 2));
        for (Thing t : boxes) System.out.println(t.summary());
        Collections.sort(boxes);
        System.out.println(boxes);
        Named n = boxes.get(0);
        Sized s = boxes.get(2);
        System.out.println(n.label() + " " + s.size() + " " + Named.PREFIX + " " + (n instanceof Sized) + " " + (s instanceof Comparable));
        List<Integer> sizes = map(boxes, new Transformer<Box, Integer>() {
            public Integer apply(Box b) {
                return b.size() * 10;
            }
        });
        System.out.println(sizes);
        Runnable r = new Runnable() {
            public void run() {
                System.out.println("runnable ran");
            }
        };
        r.run();
    }
}

// expect: name:b/3
// expect: LOUD A/1
// expect: name:c/2
// expect: [a, c, b]
// expect: LOUD A 3 name: true true
// expect: [10, 20, 30]
// expect: runnable ran
