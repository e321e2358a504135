import java.util.*;
import java.util.function.*;

// The functional interfaces' own default and static methods, written with anonymous classes.
public class FunctionDefaults {
    static final Function<Integer, Integer> PLUS1 = new Function<Integer, Integer>() {
        public Integer apply(Integer x) { return x + 1; }
    };
    static final Function<Integer, Integer> TIMES2 = new Function<Integer, Integer>() {
        public Integer apply(Integer x) { return x * 2; }
    };
    static final Predicate<String> LONG = new Predicate<String>() {
        public boolean test(String s) { return s.length() > 3; }
    };
    static final Predicate<String> STARTS_A = new Predicate<String>() {
        public boolean test(String s) { return s.startsWith("a"); }
    };

    public static void main(String[] args) {
        System.out.println(PLUS1.andThen(TIMES2).apply(5) + " " + PLUS1.compose(TIMES2).apply(5) + " "
                           + Function.<String>identity().apply("same"));
        String[] words = {"ab", "abcd", "bcde", "b"};
        StringBuilder sb = new StringBuilder();
        for (String w : words) {
            sb.append(w).append(':').append(LONG.and(STARTS_A).test(w) ? 1 : 0)
              .append(LONG.or(STARTS_A).test(w) ? 1 : 0).append(LONG.negate().test(w) ? 1 : 0)
              .append(Predicate.isEqual("b").test(w) ? 1 : 0).append(' ');
        }
        System.out.println(sb.toString().trim());
        System.out.println(Predicate.isEqual(null).test(null) + " " + Predicate.not(LONG).test("abc"));

        final List<String> log = new ArrayList<String>();
        Consumer<String> first = new Consumer<String>() {
            public void accept(String s) { log.add("1" + s); }
        };
        Consumer<String> second = new Consumer<String>() {
            public void accept(String s) { log.add("2" + s); }
        };
        first.andThen(second).accept("x");
        BiConsumer<String, Integer> bc = new BiConsumer<String, Integer>() {
            public void accept(String s, Integer i) { log.add(s + i); }
        };
        bc.andThen(bc).accept("y", 7);
        System.out.println(log);

        BiFunction<Integer, Integer, Integer> add = new BiFunction<Integer, Integer, Integer>() {
            public Integer apply(Integer a, Integer b) { return a + b; }
        };
        System.out.println(add.andThen(TIMES2).apply(3, 4));
        BinaryOperator<String> shorter = BinaryOperator.minBy(new Comparator<String>() {
            public int compare(String a, String b) { return a.length() - b.length(); }
        });
        BinaryOperator<String> longer = BinaryOperator.maxBy(new Comparator<String>() {
            public int compare(String a, String b) { return a.length() - b.length(); }
        });
        System.out.println(shorter.apply("aa", "bb") + " " + shorter.apply("ccc", "d") + " " + longer.apply("aa", "bb")
                           + " " + longer.apply("e", "fff") + " " + UnaryOperator.<String>identity().apply("u"));
        BiPredicate<String, Integer> lenIs = new BiPredicate<String, Integer>() {
            public boolean test(String s, Integer n) { return s.length() == n; }
        };
        BiPredicate<String, Integer> small = new BiPredicate<String, Integer>() {
            public boolean test(String s, Integer n) { return n < 3; }
        };
        System.out.println(lenIs.and(small).test("ab", 2) + " " + lenIs.and(small).test("abc", 3) + " "
                           + lenIs.or(small).test("x", 2) + " " + lenIs.negate().test("x", 1));

        IntUnaryOperator inc = new IntUnaryOperator() {
            public int applyAsInt(int v) { return v + 1; }
        };
        IntUnaryOperator sq = new IntUnaryOperator() {
            public int applyAsInt(int v) { return v * v; }
        };
        LongUnaryOperator linc = new LongUnaryOperator() {
            public long applyAsLong(long v) { return v + 1; }
        };
        DoubleUnaryOperator half = new DoubleUnaryOperator() {
            public double applyAsDouble(double v) { return v / 2; }
        };
        System.out.println(inc.andThen(sq).applyAsInt(3) + " " + inc.compose(sq).applyAsInt(3) + " "
                           + IntUnaryOperator.identity().applyAsInt(9) + " " + linc.andThen(linc).applyAsLong(1L << 40)
                           + " " + half.compose(half).applyAsDouble(3) + " " + DoubleUnaryOperator.identity().applyAsDouble(-0.5)
                           + " " + LongUnaryOperator.identity().applyAsLong(-1));
        IntPredicate even = new IntPredicate() {
            public boolean test(int v) { return v % 2 == 0; }
        };
        IntPredicate pos = new IntPredicate() {
            public boolean test(int v) { return v > 0; }
        };
        LongPredicate big = new LongPredicate() {
            public boolean test(long v) { return v > 100; }
        };
        DoublePredicate nan = new DoublePredicate() {
            public boolean test(double v) { return v != v; }
        };
        System.out.println(even.and(pos).test(-2) + " " + even.or(pos).test(-2) + " " + even.negate().test(3) + " "
                           + big.negate().test(5) + " " + big.and(big).test(101) + " " + nan.or(nan).test(Double.NaN)
                           + " " + nan.negate().test(0));
        final int[] sum = new int[1];
        IntConsumer addIt = new IntConsumer() {
            public void accept(int v) { sum[0] += v; }
        };
        addIt.andThen(addIt).accept(21);
        final long[] lsum = new long[1];
        LongConsumer laddIt = new LongConsumer() {
            public void accept(long v) { lsum[0] += v; }
        };
        laddIt.andThen(laddIt).accept(5);
        final double[] dsum = new double[1];
        DoubleConsumer daddIt = new DoubleConsumer() {
            public void accept(double v) { dsum[0] += v; }
        };
        daddIt.andThen(daddIt).accept(0.25);
        System.out.println(sum[0] + " " + lsum[0] + " " + dsum[0]);

        // Null arguments are refused when the composite is made, not when it runs.
        Object[] nulls = {null};
        String[] names = {"Function.andThen", "Function.compose", "Predicate.and", "Consumer.andThen",
                          "IntPredicate.or", "Predicate.not", "BinaryOperator.minBy"};
        for (String name : names) {
            try {
                if (name.equals("Function.andThen")) PLUS1.andThen(null);
                else if (name.equals("Function.compose")) PLUS1.compose(null);
                else if (name.equals("Predicate.and")) LONG.and(null);
                else if (name.equals("Consumer.andThen")) first.andThen(null);
                else if (name.equals("IntPredicate.or")) even.or(null);
                else if (name.equals("Predicate.not")) Predicate.not(null);
                else BinaryOperator.minBy(null);
                System.out.println(name + " accepted null");
            } catch (NullPointerException e) {
                System.out.println(name + " NPE");
            }
        }
        Supplier<String> sup = new Supplier<String>() {
            public String get() { return "supplied"; }
        };
        ToIntFunction<String> len = new ToIntFunction<String>() {
            public int applyAsInt(String s) { return s.length(); }
        };
        ObjIntConsumer<StringBuilder> rep = new ObjIntConsumer<StringBuilder>() {
            public void accept(StringBuilder b, int n) { for (int i = 0; i < n; i++) b.append('*'); }
        };
        StringBuilder stars = new StringBuilder();
        rep.accept(stars, len.applyAsInt(sup.get()));
        System.out.println(stars);
    }
}
// expect: 12 11 same
// expect: ab:0110 abcd:1100 bcde:0100 b:0011
// expect: true true
// expect: [1x, 2x, y7, y7]
// expect: 14
// expect: aa d aa fff u
// expect: true false true false
// expect: 16 10 9 1099511627778 0.75 -0.5 -1
// expect: false true true true true true true
// expect: 42 10 0.5
// expect: Function.andThen NPE
// expect: Function.compose NPE
// expect: Predicate.and NPE
// expect: Consumer.andThen NPE
// expect: IntPredicate.or NPE
// expect: Predicate.not NPE
// expect: BinaryOperator.minBy NPE
// expect: ********
