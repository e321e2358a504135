// Inner, local, anonymous and static nested classes: access to outer fields and captured
// locals, outer.this, inner instances of other outers, iterators as inner classes.
import java.util.Iterator;

public class InnerClasses {
    private int counter = 100;
    private static String secret = "static-secret";

    class Inner {
        int id = ++counter;

        String show() {
            return "inner " + id + " of " + InnerClasses.this.counter;
        }
    }

    static class Nested {
        String show() {
            return "nested sees " + secret;
        }
    }

    class Range implements Iterable<Integer> {
        final int lo, hi;

        Range(int lo, int hi) {
            this.lo = lo;
            this.hi = hi;
        }

        public Iterator<Integer> iterator() {
            return new Iterator<Integer>() {
                int next = lo;

                public boolean hasNext() {
                    return next < hi;
                }

                public Integer next() {
                    counter++;
                    return next++;
                }
            };
        }
    }

    interface Counter {
        int next();
    }

    Counter makeCounter(final int start, final int step) {
        class Stepper implements Counter {
            int value = start;

            public int next() {
                int v = value;
                value += step;
                return v;
            }
        }
        return new Stepper();
    }

    public static void main(String[] args) {
        InnerClasses outer = new InnerClasses();
        InnerClasses.Inner a = outer.new Inner();
        InnerClasses.Inner b = outer.new Inner();
        System.out.println(a.show() + "; " + b.show());
        InnerClasses other = new InnerClasses();
        other.counter = 5;
        System.out.println(other.new Inner().show());
        System.out.println(new Nested().show());
        StringBuilder sb = new StringBuilder();
        for (int i : outer.new Range(3, 7)) sb.append(i).append(' ');
        System.out.println(sb.toString().trim() + " counter=" + outer.counter);
        Counter c = outer.makeCounter(10, 5);
        System.out.println(c.next() + " " + c.next() + " " + c.next());
        final String greeting = "hi";
        Object anon = new Object() {
            public String toString() {
                return greeting + " from anonymous";
            }
        };
        System.out.println(anon);
        System.out.println(a.getClass().getName() + " " + new Nested().getClass().getName());
    }
}

// expect: inner 101 of 102; inner 102 of 102
// expect: inner 6 of 6
// expect: nested sees static-secret
// expect: 3 4 5 6 counter=106
// expect: 10 15 20
// expect: hi from anonymous
// expect: InnerClasses$Inner InnerClasses$Nested
