import java.util.*;
import java.util.function.*;
import java.util.stream.*;

// Sequential object streams: intermediate and terminal operations, laziness, one use only, closing.
public class StreamOps {
    static final Predicate<Integer> EVEN = new Predicate<Integer>() {
        public boolean test(Integer x) { return x % 2 == 0; }
    };
    static final Function<Integer, String> HEX = new Function<Integer, String>() {
        public String apply(Integer x) { return Integer.toHexString(x); }
    };
    static final BinaryOperator<Integer> SUM = new BinaryOperator<Integer>() {
        public Integer apply(Integer a, Integer b) { return a + b; }
    };

    static List<Integer> nums() {
        return Arrays.asList(5, 12, 7, 12, 30, 1, 8, 5);
    }

    public static void main(String[] args) {
        System.out.println(nums().stream().filter(EVEN).map(HEX).collect(Collectors.toList()));
        System.out.println(nums().stream().distinct().sorted().collect(Collectors.toList()) + " "
                           + nums().stream().sorted(Comparator.<Integer>reverseOrder()).limit(3).collect(Collectors.toList()) + " "
                           + nums().stream().skip(5).collect(Collectors.toList()) + " " + nums().stream().skip(20).count()
                           + " " + nums().stream().limit(0).count());
        System.out.println(nums().stream().reduce(0, SUM) + " " + nums().stream().reduce(SUM) + " "
                           + Stream.<Integer>empty().reduce(SUM) + " "
                           + nums().stream().reduce(100, new BiFunction<Integer, Integer, Integer>() {
                                 public Integer apply(Integer acc, Integer x) { return acc - x; }
                             }, SUM)
                           + " " + nums().stream().min(Comparator.<Integer>naturalOrder()) + " "
                           + nums().stream().max(Comparator.<Integer>naturalOrder()) + " " + nums().stream().count());
        System.out.println(nums().stream().anyMatch(EVEN) + " " + nums().stream().allMatch(EVEN) + " "
                           + nums().stream().noneMatch(EVEN) + " " + Stream.<Integer>empty().allMatch(EVEN) + " "
                           + nums().stream().filter(EVEN).findFirst() + " " + Stream.of(1, 3).filter(EVEN).findAny());
        System.out.println(Stream.of("a", "bb", "ccc").takeWhile(new Predicate<String>() {
            public boolean test(String s) { return s.length() < 3; }
        }).collect(Collectors.joining(",")) + " " + Stream.of(1, 2, 5, 1, 7).dropWhile(new Predicate<Integer>() {
            public boolean test(Integer x) { return x < 3; }
        }).collect(Collectors.toList()));
        System.out.println(Arrays.toString(Stream.of("x", "y").toArray()) + " "
                           + Arrays.toString(Stream.of("p", "q").toArray(new IntFunction<String[]>() {
                                 public String[] apply(int n) { return new String[n]; }
                             })) + " " + Stream.of(1, 2, 3).toList());
        System.out.println(Stream.of(Arrays.asList(1, 2), Arrays.<Integer>asList(), Arrays.asList(3))
                .flatMap(new Function<List<Integer>, Stream<Integer>>() {
                    public Stream<Integer> apply(List<Integer> l) { return l.stream(); }
                }).collect(Collectors.toList()) + " "
                + Stream.iterate(1, new UnaryOperator<Integer>() {
                    public Integer apply(Integer x) { return x * 3; }
                }).limit(6).collect(Collectors.toList()) + " "
                + Stream.iterate(1, new Predicate<Integer>() {
                    public boolean test(Integer x) { return x < 50; }
                }, new UnaryOperator<Integer>() {
                    public Integer apply(Integer x) { return x * 2; }
                }).collect(Collectors.toList()) + " "
                + Stream.generate(new Supplier<String>() {
                    public String get() { return "g"; }
                }).limit(3).collect(Collectors.joining()) + " "
                + Stream.concat(Stream.of(1), Stream.of(2, 3)).collect(Collectors.toList()) + " "
                + Stream.ofNullable(null).count() + Stream.<String>builder().add("b1").add("b2").build().collect(Collectors.toList()));
        System.out.println(Stream.of(1, 2, 3).<String>mapMulti(new BiConsumer<Integer, Consumer<String>>() {
            public void accept(Integer x, Consumer<String> sink) {
                for (int i = 0; i < x; i++) sink.accept("m" + x);
            }
        }).collect(Collectors.toList()));

        // Laziness: each element goes through the whole pipeline before the next; limit stops the source.
        final List<String> trace = new ArrayList<String>();
        Stream<Integer> s = Stream.iterate(1, new UnaryOperator<Integer>() {
            public Integer apply(Integer x) { return x + 1; }
        }).peek(new Consumer<Integer>() {
            public void accept(Integer x) { trace.add("p" + x); }
        }).filter(EVEN).map(new Function<Integer, Integer>() {
            public Integer apply(Integer x) { trace.add("m" + x); return x * 10; }
        }).limit(2);
        trace.add("built");
        s.forEach(new Consumer<Integer>() {
            public void accept(Integer x) { trace.add("f" + x); }
        });
        System.out.println(trace);
        trace.clear();
        Stream.of(3, 1, 2).peek(new Consumer<Integer>() {
            public void accept(Integer x) { trace.add("a" + x); }
        }).sorted().peek(new Consumer<Integer>() {
            public void accept(Integer x) { trace.add("b" + x); }
        }).findFirst();
        System.out.println(trace);

        // A stream is used once; closing runs the handlers once, in order.
        Stream<Integer> once = nums().stream();
        once.count();
        try {
            once.count();
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage());
        }
        Stream<Integer> linked = Stream.of(1);
        linked.map(HEX);
        try {
            linked.map(HEX);
        } catch (IllegalStateException e) {
            System.out.println("linked: " + e.getMessage());
        }
        Stream<Integer> closing = Stream.of(1, 2).onClose(new Runnable() {
            public void run() { System.out.println("closed 1"); }
        }).onClose(new Runnable() {
            public void run() { System.out.println("closed 2"); }
        });
        closing.close();
        closing.close();
        Stream<Integer> failing = Stream.of(1).onClose(new Runnable() {
            public void run() { throw new IllegalStateException("first"); }
        }).onClose(new Runnable() {
            public void run() { throw new IllegalArgumentException("second"); }
        });
        try {
            failing.close();
        } catch (RuntimeException e) {
            System.out.println(e.getMessage() + " suppressed " + e.getSuppressed()[0].getMessage());
        }
        try {
            Stream.of(1).limit(-1);
        } catch (IllegalArgumentException e) {
            System.out.println("limit " + e.getMessage());
        }
        try {
            Stream.of(1, null).findFirst();
            Stream.of((Object) null).findFirst();
        } catch (NullPointerException e) {
            System.out.println("findFirst of null NPE");
        }
        try {
            Stream.of(new Object(), new Object()).sorted().findFirst();
        } catch (ClassCastException e) {
            System.out.println("sorted CCE");
        }
        Iterator<Integer> iter = Stream.of(4, 5).iterator();
        System.out.println(iter.next() + " " + iter.next() + " " + iter.hasNext() + " " + Stream.of(1).isParallel()
                           + " " + Arrays.asList(1, 2).parallelStream().isParallel());
    }
}
// expect: [c, c, 1e, 8]
// expect: [1, 5, 7, 8, 12, 30] [30, 12, 12] [1, 8, 5] 0 0
// expect: 80 Optional[80] Optional.empty 20 Optional[1] Optional[30] 8
// expect: true false false true Optional[12] Optional.empty
// expect: a,bb [5, 1, 7]
// expect: [x, y] [p, q] [1, 2, 3]
// expect: [1, 2, 3] [1, 3, 9, 27, 81, 243] [1, 2, 4, 8, 16, 32] ggg [1, 2, 3] 0[b1, b2]
// expect: [m1, m2, m2, m3, m3, m3]
// expect: [built, p1, p2, m2, f20, p3, p4, m4, f40]
// expect: [a3, a1, a2, b1]
// expect: stream has already been operated upon or closed
// expect: linked: stream has already been operated upon or closed
// expect: closed 1
// expect: closed 2
// expect: first suppressed second
// expect: limit -1
// expect: findFirst of null NPE
// expect: sorted CCE
// expect: 4 5 false false true
