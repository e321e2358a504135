import java.util.*;
import java.util.function.*;
import java.util.stream.*;

// Collectors into lists, sets, maps, groups and partitions, and the int, long and double streams.
public class CollectorsAndNumbers {
    static final Function<String, Integer> LEN = new Function<String, Integer>() {
        public Integer apply(String s) { return s.length(); }
    };
    static final Function<String, Character> FIRST = new Function<String, Character>() {
        public Character apply(String s) { return s.charAt(0); }
    };
    static final ToIntFunction<String> ILEN = new ToIntFunction<String>() {
        public int applyAsInt(String s) { return s.length(); }
    };

    static Stream<String> words() {
        return Stream.of("apple", "avocado", "banana", "blueberry", "cherry", "kiwi", "apple");
    }

    public static void main(String[] args) {
        System.out.println(words().collect(Collectors.toSet()) + " " + words().collect(Collectors.toCollection(
                new Supplier<TreeSet<String>>() {
                    public TreeSet<String> get() { return new TreeSet<String>(); }
                })));
        System.out.println(words().collect(Collectors.joining()) .length() + " "
                           + words().collect(Collectors.joining("|", "<", ">")) + " "
                           + Stream.<String>empty().collect(Collectors.joining(",", "[", "]")));
        System.out.println(words().collect(Collectors.groupingBy(FIRST)));
        System.out.println(words().collect(Collectors.groupingBy(LEN, Collectors.counting())));
        System.out.println(words().collect(Collectors.groupingBy(FIRST, new Supplier<TreeMap<Character, Set<String>>>() {
            public TreeMap<Character, Set<String>> get() { return new TreeMap<Character, Set<String>>(); }
        }, Collectors.mapping(new Function<String, String>() {
            public String apply(String s) { return s.toUpperCase(); }
        }, Collectors.toCollection(new Supplier<Set<String>>() {
            public Set<String> get() { return new TreeSet<String>(); }
        })))));
        Predicate<String> longWord = new Predicate<String>() {
            public boolean test(String s) { return s.length() > 5; }
        };
        System.out.println(words().collect(Collectors.partitioningBy(longWord)) + " "
                           + words().collect(Collectors.partitioningBy(longWord, Collectors.counting())) + " "
                           + Stream.<String>empty().collect(Collectors.partitioningBy(longWord)));
        System.out.println(words().distinct().collect(Collectors.toMap(Function.<String>identity(), LEN)));
        try {
            words().collect(Collectors.toMap(FIRST, Function.<String>identity()));
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage());
        }
        System.out.println(words().collect(Collectors.toMap(FIRST, Function.<String>identity(), new BinaryOperator<String>() {
            public String apply(String a, String b) { return a + "+" + b; }
        }, new Supplier<Map<Character, String>>() {
            public Map<Character, String> get() { return new TreeMap<Character, String>(); }
        })));
        System.out.println(words().collect(Collectors.summingInt(ILEN)) + " " + words().collect(Collectors.averagingInt(ILEN))
                           + " " + words().collect(Collectors.summarizingInt(ILEN)) + " "
                           + words().collect(Collectors.minBy(Comparator.<String>naturalOrder())) + " "
                           + words().collect(Collectors.maxBy(Comparator.comparing(LEN))) + " "
                           + words().collect(Collectors.collectingAndThen(Collectors.toList(), new Function<List<String>, Integer>() {
                                 public Integer apply(List<String> l) { return l.size(); }
                             })));
        System.out.println(words().collect(Collectors.reducing(0, LEN, new BinaryOperator<Integer>() {
            public Integer apply(Integer a, Integer b) { return Math.max(a, b); }
        })) + " " + words().collect(Collectors.filtering(longWord, Collectors.toList())) + " "
                           + words().collect(Collectors.flatMapping(new Function<String, Stream<Character>>() {
                                 public Stream<Character> apply(String s) { return Stream.of(s.charAt(0), s.charAt(s.length() - 1)); }
                             }, Collectors.toCollection(new Supplier<TreeSet<Character>>() {
                                 public TreeSet<Character> get() { return new TreeSet<Character>(); }
                             }))) + " "
                           + words().collect(Collectors.teeing(Collectors.counting(), Collectors.joining(), new BiFunction<Long, String, String>() {
                                 public String apply(Long n, String all) { return n + ":" + all.length(); }
                             })) + " " + words().collect(Collectors.summingDouble(new ToDoubleFunction<String>() {
                                 public double applyAsDouble(String s) { return 0.1; }
                             })));
        Collector<String, StringBuilder, String> custom = Collector.of(new Supplier<StringBuilder>() {
            public StringBuilder get() { return new StringBuilder(); }
        }, new BiConsumer<StringBuilder, String>() {
            public void accept(StringBuilder b, String s) { b.append(s.charAt(0)); }
        }, new BinaryOperator<StringBuilder>() {
            public StringBuilder apply(StringBuilder a, StringBuilder b) { return a.append(b); }
        }, new Function<StringBuilder, String>() {
            public String apply(StringBuilder b) { return b.reverse().toString(); }
        });
        System.out.println(words().collect(custom) + " " + custom.characteristics());
        try {
            words().collect(Collectors.toUnmodifiableList()).add("x");
        } catch (UnsupportedOperationException e) {
            System.out.println("unmodifiable");
        }

        // Numeric streams.
        System.out.println(IntStream.range(0, 5).sum() + " " + IntStream.rangeClosed(1, 5).boxed().collect(Collectors.toList())
                           + " " + IntStream.range(5, 5).count() + " " + IntStream.of(3, 1, 2).sorted().boxed().collect(Collectors.toList())
                           + " " + IntStream.of(4, 4, 1).distinct().count() + " " + IntStream.of(2, 9, 4).max() + " "
                           + IntStream.empty().min() + " " + IntStream.of(1, 2).average() + " " + IntStream.empty().average()
                           + " " + IntStream.of(5, 6).summaryStatistics());
        System.out.println(Arrays.toString(IntStream.iterate(1, new IntUnaryOperator() {
            public int applyAsInt(int v) { return v * 2; }
        }).limit(5).toArray()) + " " + Arrays.toString(IntStream.rangeClosed(Integer.MAX_VALUE - 1, Integer.MAX_VALUE).toArray())
                           + " " + IntStream.of(Integer.MAX_VALUE, 1).sum() + " " + IntStream.of(Integer.MAX_VALUE, 1).asLongStream().sum()
                           + " " + IntStream.range(0, 4).mapToObj(new IntFunction<String>() {
                                 public String apply(int i) { return "#" + i; }
                             }).collect(Collectors.joining()) + " " + IntStream.range(0, 3).mapToDouble(new IntToDoubleFunction() {
                                 public double applyAsDouble(int i) { return i / 2.0; }
                             }).sum());
        System.out.println(words().mapToInt(ILEN).filter(new IntPredicate() {
            public boolean test(int v) { return v % 2 == 0; }
        }).map(new IntUnaryOperator() {
            public int applyAsInt(int v) { return v * 10; }
        }).boxed().collect(Collectors.toList()) + " " + LongStream.rangeClosed(1, 20).reduce(1, new LongBinaryOperator() {
            public long applyAsLong(long a, long b) { return a * b; }
        }) + " " + LongStream.of(7, -2).summaryStatistics() + " " + LongStream.range(Long.MAX_VALUE - 2, Long.MAX_VALUE).count()
                           + " " + LongStream.rangeClosed(Long.MAX_VALUE - 1, Long.MAX_VALUE).count());
        System.out.println(DoubleStream.of(0.1, 0.2, 0.3).sum() + " " + DoubleStream.of(1e100, 1.0, -1e100).sum() + " "
                           + DoubleStream.of(1.5, -0.0, 0.0).min() + " " + DoubleStream.of(2, Double.NaN).max() + " "
                           + DoubleStream.of(1, 2, 4).average() + " " + DoubleStream.of(0.5, 2.25).summaryStatistics()
                           + " " + DoubleStream.empty().summaryStatistics() + " " + IntStream.empty().summaryStatistics());
        System.out.println(DoubleStream.of(3.5, -1, 2).sorted().boxed().collect(Collectors.toList()) + " "
                           + DoubleStream.of(2.5, 3.7).mapToLong(new DoubleToLongFunction() {
                                 public long applyAsLong(double d) { return (long) d; }
                             }).sum() + " " + DoubleStream.of(1, 2).mapToInt(new DoubleToIntFunction() {
                                 public int applyAsInt(double d) { return (int) (d * 3); }
                             }).sum() + " " + IntStream.of(1, 2, 3).anyMatch(new IntPredicate() {
                                 public boolean test(int v) { return v > 2; }
                             }) + " " + IntStream.of(1, 2).flatMap(new IntFunction<IntStream>() {
                                 public IntStream apply(int v) { return IntStream.range(0, v); }
                             }).boxed().collect(Collectors.toList()) + " " + IntStream.concat(IntStream.of(1), IntStream.of(2)).count()
                           + " " + IntStream.builder().add(4).add(5).build().sum() + " " + IntStream.of(5, 6, 7).skip(1).findFirst()
                           + " " + IntStream.of(1, 2, 3, 4).takeWhile(new IntPredicate() {
                                 public boolean test(int v) { return v < 3; }
                             }).sum() + " " + IntStream.of(1, 2, 3, 4).dropWhile(new IntPredicate() {
                                 public boolean test(int v) { return v < 3; }
                             }).sum());
        ArrayList<Integer> collected = IntStream.range(0, 3).collect(new Supplier<ArrayList<Integer>>() {
            public ArrayList<Integer> get() { return new ArrayList<Integer>(); }
        }, new ObjIntConsumer<ArrayList<Integer>>() {
            public void accept(ArrayList<Integer> l, int v) { l.add(v * v); }
        }, new BiConsumer<ArrayList<Integer>, ArrayList<Integer>>() {
            public void accept(ArrayList<Integer> a, ArrayList<Integer> b) { a.addAll(b); }
        });
        PrimitiveIterator.OfInt pi = IntStream.of(8, 9).iterator();
        System.out.println(collected + " " + pi.nextInt() + " " + pi.next() + " " + pi.hasNext());
    }
}
// expect: [banana, apple, avocado, cherry, kiwi, blueberry] [apple, avocado, banana, blueberry, cherry, kiwi]
// expect: 42 <apple|avocado|banana|blueberry|cherry|kiwi|apple> []
// expect: {a=[apple, avocado, apple], b=[banana, blueberry], c=[cherry], k=[kiwi]}
// expect: {4=1, 5=2, 6=2, 7=1, 9=1}
// expect: {a=[APPLE, AVOCADO], b=[BANANA, BLUEBERRY], c=[CHERRY], k=[KIWI]}
// expect: {false=[apple, kiwi, apple], true=[avocado, banana, blueberry, cherry]} {false=3, true=4} {false=[], true=[]}
// expect: {banana=6, apple=5, avocado=7, cherry=6, kiwi=4, blueberry=9}
// expect: Duplicate key a (attempted merging values apple and avocado)
// expect: {a=apple+avocado+apple, b=banana+blueberry, c=cherry, k=kiwi}
// expect: 42 6.0 IntSummaryStatistics{count=7, sum=42, min=4, average=6.000000, max=9} Optional[apple] Optional[blueberry] 7
// expect: 9 [avocado, banana, blueberry, cherry] [a, b, c, e, i, k, o, y] 7:42 0.7000000000000001
// expect: akcbbaa []
// expect: unmodifiable
// expect: 10 [1, 2, 3, 4, 5] 0 [1, 2, 3] 2 OptionalInt[9] OptionalInt.empty OptionalDouble[1.5] OptionalDouble.empty IntSummaryStatistics{count=2, sum=11, min=5, average=5.500000, max=6}
// expect: [1, 2, 4, 8, 16] [2147483646, 2147483647] -2147483648 2147483648 #0#1#2#3 1.5
// expect: [60, 60, 40] 2432902008176640000 LongSummaryStatistics{count=2, sum=5, min=-2, average=2.500000, max=7} 2 2
// expect: 0.6 0.0 OptionalDouble[-0.0] OptionalDouble[NaN] OptionalDouble[2.3333333333333335] DoubleSummaryStatistics{count=2, sum=2.750000, min=0.500000, average=1.375000, max=2.250000} DoubleSummaryStatistics{count=0, sum=0.000000, min=Infinity, average=0.000000, max=-Infinity} IntSummaryStatistics{count=0, sum=0, min=2147483647, average=0.000000, max=-2147483648}
// expect: [-1.0, 2.0, 3.5] 5 9 true [0, 0, 1] 2 9 OptionalInt[6] 3 7
// expect: [0, 1, 4] 8 9 false
