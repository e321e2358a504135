import java.io.Serializable;
import java.util.ArrayList;
import java.util.List;

// Lambdas and method references compiled by plain javac: captures of locals
// and this, the four kinds of method reference, constructors, primitive
// conversions, serializable lambdas, bridges and default methods.
public class Lambdas {
    interface IntOp { int apply(int a, int b); }
    interface Maker<T> { T make(); }
    interface Fn<A, R> { R apply(A a); }
    interface LongFn { long apply(long x); }
    interface Greeter {
        String name();
        default String greet() { return "hello " + name(); }
    }
    interface Shape {
        double area();
        private String describe() { return "area " + area(); }
        default String show() { Fn<String, String> f = p -> p + describe(); return f.apply("shape: "); }
    }
    static class Box {
        final int v;
        Box(int v) { this.v = v; }
        int twice() { return v * 2; }
        private int secret() { return v + 100; }
        public String toString() { return "Box(" + v + ")"; }
    }

    private final String tag = "T";
    private int counter;

    static int add(int a, int b) { return a + b; }

    String tagged(String s) { return tag + ":" + s; }

    void run() {
        Fn<String, String> f = s -> tag + s + (++counter);
        System.out.println(f.apply("a") + " " + f.apply("b"));
        Fn<String, String> g = this::tagged;
        System.out.println(g.apply("x"));
        Runnable r = () -> counter += 10;
        r.run();
        System.out.println(counter);
    }

    public static void main(String[] args) {
        int base = 7;
        long big = 1L << 40;
        IntOp plus = (a, b) -> a + b + base;
        System.out.println(plus.apply(1, 2));
        IntOp ref = Lambdas::add;
        System.out.println(ref.apply(20, 22));
        LongFn lf = x -> x + big;
        System.out.println(lf.apply(5));

        // Static, bound, unbound and constructor references.
        Fn<String, Integer> parse = Integer::parseInt;
        System.out.println(parse.apply("123") + 1);
        String hello = "hello";
        Fn<Integer, Character> charAt = hello::charAt;
        System.out.println(charAt.apply(1));
        Fn<String, Integer> length = String::length;
        System.out.println(length.apply("four"));
        Fn<Integer, Box> boxer = Box::new;
        System.out.println(boxer.apply(5));
        Fn<Box, Integer> twice = Box::twice;
        System.out.println(twice.apply(new Box(21)));
        Fn<Box, Integer> secret = b -> b.secret();
        System.out.println(secret.apply(new Box(1)));
        Maker<List<String>> lists = ArrayList::new;
        List<String> list = lists.make();
        list.add("x");
        System.out.println(list);
        Fn<Integer, int[]> arrays = int[]::new;
        System.out.println(arrays.apply(3).length);

        // Boxing, unboxing and widening between the interface and the target.
        Fn<Integer, Long> widen = i -> (long) i * 3;
        System.out.println(widen.apply(4));
        Fn<Double, Double> half = d -> d / 2;
        System.out.println(half.apply(3.0));
        Fn<Character, Boolean> upper = Character::isUpperCase;
        System.out.println(upper.apply('Q') + " " + upper.apply('q'));

        // A lambda that captures nothing is one object; a capturing one is made anew.
        Runnable n1 = Lambdas::noop, n2 = Lambdas::noop;
        System.out.println(makeRunnable() == makeRunnable());
        Greeter gr = () -> "world";
        System.out.println(gr.greet());
        Shape sq = () -> 4.0;
        System.out.println(sq.show());

        Runnable ser = (Runnable & Serializable) () -> System.out.println("serializable ran");
        ser.run();
        System.out.println(ser instanceof Serializable);
        Fn<String, String> plain = s -> s;
        System.out.println(plain instanceof Serializable);

        new Lambdas().run();

        // Recursion through a field and exceptions thrown through a lambda.
        Fn<Integer, Integer> boom = i -> 10 / i;
        try {
            boom.apply(0);
        } catch (ArithmeticException e) {
            System.out.println("caught " + e.getMessage());
        }
        Fn<String, Integer> npe = String::length;
        try {
            npe.apply(null);
        } catch (NullPointerException e) {
            System.out.println("caught NPE");
        }
        int sum = 0;
        for (int i = 0; i < 5; i++) {
            final int k = i;
            IntOp op = (a, b) -> a * k + b;
            sum += op.apply(2, 1);
        }
        System.out.println(sum);
    }

    static void noop() {
    }

    static Runnable makeRunnable() {
        return () -> {};
    }
}
// expect: 10
// expect: 42
// expect: 1099511627781
// expect: 124
// expect: e
// expect: 4
// expect: Box(5)
// expect: 42
// expect: 101
// expect: [x]
// expect: 3
// expect: 12
// expect: 1.5
// expect: true false
// expect: true
// expect: hello world
// expect: shape: area 4.0
// expect: serializable ran
// expect: true
// expect: false
// expect: Ta1 Tb2
// expect: T:x
// expect: 12
// expect: caught / by zero
// expect: caught NPE
// expect: 25
