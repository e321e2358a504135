import java.util.*;
import java.util.function.*;

// The Java 8 default methods of the collection interfaces, Comparator's factories and Optional.
public class CollectionDefaults {
    static final class Person {
        final String name;
        final int age;
        Person(String name, int age) { this.name = name; this.age = age; }
        public String toString() { return name + age; }
    }

    static final Function<Person, String> NAME = new Function<Person, String>() {
        public String apply(Person p) { return p.name; }
    };
    static final ToIntFunction<Person> AGE = new ToIntFunction<Person>() {
        public int applyAsInt(Person p) { return p.age; }
    };

    public static void main(String[] args) {
        final StringBuilder out = new StringBuilder();
        Consumer<Object> print = new Consumer<Object>() {
            public void accept(Object o) { out.append(o).append(' '); }
        };
        List<Integer> list = new ArrayList<Integer>(Arrays.asList(5, 3, 8, 1, 9, 2));
        list.forEach(print);
        new LinkedList<Integer>(list).forEach(print);
        new TreeSet<Integer>(list).forEach(print);
        Iterator<Integer> it = list.iterator();
        it.next();
        it.forEachRemaining(print);
        System.out.println(out.toString().trim());

        Predicate<Integer> odd = new Predicate<Integer>() {
            public boolean test(Integer x) { return x % 2 != 0; }
        };
        Collection<?>[] kinds = {new ArrayList<Integer>(list), new LinkedList<Integer>(list), new HashSet<Integer>(list),
                                 new TreeSet<Integer>(list), new ArrayDeque<Integer>(list), new Vector<Integer>(list)};
        for (Collection<?> c : kinds) {
            Collection<Integer> ci = (Collection<Integer>) c;
            boolean changed = ci.removeIf(odd);
            System.out.println(c.getClass().getSimpleName() + " " + changed + " " + ci + " " + ci.removeIf(odd));
        }
        UnaryOperator<Integer> neg = new UnaryOperator<Integer>() {
            public Integer apply(Integer x) { return -x; }
        };
        List<Integer> l2 = new ArrayList<Integer>(list);
        l2.replaceAll(neg);
        List<Integer> l3 = new LinkedList<Integer>(list);
        l3.replaceAll(neg);
        l3.sort(null);
        List<Integer> l4 = Arrays.asList(4, 2, 7);
        l4.sort(Comparator.<Integer>reverseOrder());
        System.out.println(l2 + " " + l3 + " " + l4);

        Map<String, Integer> m = new HashMap<String, Integer>();
        Map<String, Integer> t = new TreeMap<String, Integer>();
        Map<String, Integer> lh = new LinkedHashMap<String, Integer>();
        Map<String, Integer> h = new Hashtable<String, Integer>();
        for (Map<String, Integer> map : Arrays.asList(m, t, lh, h)) exerciseMap(map);

        List<Person> people = new ArrayList<Person>(Arrays.asList(new Person("bob", 30), new Person("al", 25),
                new Person("cy", 30), new Person("al", 20), new Person("dee", 25)));
        List<Comparator<Person>> orders = new ArrayList<Comparator<Person>>();
        orders.add(Comparator.comparing(NAME));
        orders.add(Comparator.comparingInt(AGE).thenComparing(NAME));
        orders.add(Comparator.comparingInt(AGE).reversed().thenComparing(NAME, Comparator.<String>reverseOrder()));
        orders.add(Comparator.comparing(NAME).thenComparingInt(AGE).reversed());
        orders.add(Comparator.comparingLong(new ToLongFunction<Person>() {
            public long applyAsLong(Person p) { return -p.age; }
        }).thenComparingDouble(new ToDoubleFunction<Person>() {
            public double applyAsDouble(Person p) { return p.name.length(); }
        }));
        for (Comparator<Person> c : orders) {
            List<Person> copy = new ArrayList<Person>(people);
            Collections.sort(copy, c);
            System.out.println(copy);
        }
        List<String> withNulls = new ArrayList<String>(Arrays.asList("b", null, "a", "c", null));
        withNulls.sort(Comparator.nullsFirst(Comparator.<String>naturalOrder()));
        System.out.print(withNulls + " ");
        withNulls.sort(Comparator.nullsLast(Comparator.<String>reverseOrder()));
        System.out.print(withNulls + " ");
        withNulls.sort(Comparator.nullsFirst(Comparator.<String>naturalOrder()).reversed());
        System.out.print(withNulls + " ");
        withNulls.sort(Comparator.<String>nullsLast(null));
        System.out.println(withNulls);
        System.out.println(Comparator.<String>naturalOrder().compare("a", "b") + " "
                           + Comparator.<String>naturalOrder().reversed().compare("a", "b") + " "
                           + Comparator.<String>reverseOrder().reversed().compare("a", "b"));
        List<Map.Entry<String, Integer>> entries = new ArrayList<Map.Entry<String, Integer>>(lh.entrySet());
        entries.sort(Map.Entry.<String, Integer>comparingByValue());
        System.out.print(entries + " ");
        entries.sort(Map.Entry.<String, Integer>comparingByKey(Comparator.<String>reverseOrder()));
        System.out.println(entries);

        exerciseOptional(Optional.of("value"));
        exerciseOptional(Optional.<String>empty());
        exerciseOptional(Optional.<String>ofNullable(null));
        System.out.println(OptionalInt.of(4) + " " + OptionalInt.empty() + " " + OptionalLong.of(-7).getAsLong() + " "
                           + OptionalDouble.of(2.5) + " " + OptionalDouble.empty().orElse(1.5) + " "
                           + OptionalInt.of(3).equals(OptionalInt.of(3)) + " " + OptionalDouble.of(Double.NaN).equals(OptionalDouble.of(Double.NaN))
                           + " " + OptionalInt.empty().isPresent() + " " + OptionalLong.empty().equals(OptionalLong.empty()));
        try {
            OptionalInt.empty().getAsInt();
        } catch (NoSuchElementException e) {
            System.out.println(e.getMessage());
        }
        try {
            Optional.empty().orElseThrow(new Supplier<IllegalStateException>() {
                public IllegalStateException get() { return new IllegalStateException("none"); }
            });
        } catch (IllegalStateException e) {
            System.out.println("ISE " + e.getMessage());
        }
        System.out.println(Objects.requireNonNullElseGet(null, new Supplier<String>() {
            public String get() { return "made"; }
        }) + " " + Objects.checkFromToIndex(1, 3, 3) + " " + Objects.checkFromIndexSize(2, 1, 3));
        try {
            Objects.requireNonNull(null, new Supplier<String>() {
                public String get() { return "it was null"; }
            });
        } catch (NullPointerException e) {
            System.out.println(e.getMessage());
        }
        try {
            Objects.checkFromToIndex(2, 1, 5);
        } catch (IndexOutOfBoundsException e) {
            System.out.println(e.getMessage());
        }
    }

    static void exerciseMap(Map<String, Integer> m) {
        BiFunction<Integer, Integer, Integer> sum = new BiFunction<Integer, Integer, Integer>() {
            public Integer apply(Integer a, Integer b) { return a + b; }
        };
        for (String w : "the cat and the hat and the bat".split(" ")) m.merge(w, 1, sum);
        StringBuilder sb = new StringBuilder(m.getClass().getSimpleName()).append(' ').append(m);
        Function<String, Integer> length = new Function<String, Integer>() {
            public Integer apply(String k) { return k.length(); }
        };
        Function<String, Integer> none = new Function<String, Integer>() {
            public Integer apply(String k) { return null; }
        };
        sb.append(' ').append(m.computeIfAbsent("zebra", length)).append(m.computeIfAbsent("cat", length))
          .append(m.computeIfAbsent("yak", none)).append(m.containsKey("yak"));
        BiFunction<String, Integer, Integer> dbl = new BiFunction<String, Integer, Integer>() {
            public Integer apply(String k, Integer v) { return v == null ? -1 : v * 2; }
        };
        BiFunction<String, Integer, Integer> drop = new BiFunction<String, Integer, Integer>() {
            public Integer apply(String k, Integer v) { return null; }
        };
        sb.append(' ').append(m.computeIfPresent("the", dbl)).append(m.computeIfPresent("nope", dbl))
          .append(m.computeIfPresent("bat", drop)).append(m.containsKey("bat"));
        sb.append(' ').append(m.compute("new", dbl)).append(m.compute("and", dbl)).append(m.compute("hat", drop))
          .append(m.containsKey("hat"));
        sb.append(' ').append(m.getOrDefault("missing", 0)).append(m.putIfAbsent("cat", 99)).append(m.putIfAbsent("owl", 3));
        sb.append(' ').append(m.remove("owl", 4)).append(m.remove("owl", 3)).append(m.replace("cat", 1, 10))
          .append(m.replace("cat", 5, 11)).append(m.replace("zzz", 1)).append(m.replace("cat", 12));
        sb.append(' ').append(m.merge("new", 5, new BiFunction<Integer, Integer, Integer>() {
            public Integer apply(Integer a, Integer b) { return null; }
        })).append(m.containsKey("new"));
        final StringBuilder each = new StringBuilder();
        m.forEach(new BiConsumer<String, Integer>() {
            public void accept(String k, Integer v) { each.append(k).append(v); }
        });
        m.replaceAll(new BiFunction<String, Integer, Integer>() {
            public Integer apply(String k, Integer v) { return v + k.length(); }
        });
        System.out.println(sb + " " + each + " " + m);
        try {
            m.merge("cat", null, sum);
        } catch (NullPointerException e) {
            System.out.println("merge null value NPE");
        }
    }

    static void exerciseOptional(Optional<String> o) {
        final StringBuilder sb = new StringBuilder(o.toString());
        Function<String, Integer> len = new Function<String, Integer>() {
            public Integer apply(String s) { return s.length(); }
        };
        Predicate<String> startsV = new Predicate<String>() {
            public boolean test(String s) { return s.startsWith("v"); }
        };
        Predicate<String> startsX = new Predicate<String>() {
            public boolean test(String s) { return s.startsWith("x"); }
        };
        Supplier<String> other = new Supplier<String>() {
            public String get() { return "other"; }
        };
        sb.append(' ').append(o.map(len)).append(' ').append(o.filter(startsV)).append(' ').append(o.filter(startsX))
          .append(' ').append(o.orElse("else")).append(' ').append(o.orElseGet(other)).append(' ')
          .append(o.flatMap(new Function<String, Optional<String>>() {
              public Optional<String> apply(String s) { return Optional.of(s.toUpperCase()); }
          })).append(' ').append(o.or(new Supplier<Optional<String>>() {
              public Optional<String> get() { return Optional.of("alt"); }
          })).append(' ').append(o.isPresent()).append(o.isEmpty());
        o.ifPresent(new Consumer<String>() {
            public void accept(String s) { sb.append(" present:").append(s); }
        });
        o.ifPresentOrElse(new Consumer<String>() {
            public void accept(String s) { sb.append(" yes"); }
        }, new Runnable() {
            public void run() { sb.append(" no"); }
        });
        sb.append(' ').append(o.map(new Function<String, String>() {
            public String apply(String s) { return null; }
        }).isPresent()).append(' ').append(o.equals(Optional.of("value"))).append(' ').append(o.hashCode() != 0);
        try {
            sb.append(' ').append(o.orElseThrow());
        } catch (NoSuchElementException e) {
            sb.append(" NSEE ").append(e.getMessage());
        }
        System.out.println(sb);
    }
}
// expect: 5 3 8 1 9 2 5 3 8 1 9 2 1 2 3 5 8 9 3 8 1 9 2
// expect: ArrayList true [8, 2] false
// expect: LinkedList true [8, 2] false
// expect: HashSet true [2, 8] false
// expect: TreeSet true [2, 8] false
// expect: ArrayDeque true [8, 2] false
// expect: Vector true [8, 2] false
// expect: [-5, -3, -8, -1, -9, -2] [-9, -8, -5, -3, -2, -1] [7, 4, 2]
// expect: HashMap {the=3, bat=1, and=2, cat=1, hat=1} 51nullfalse 6nullnullfalse -14nullfalse 01null falsetruetruefalsenull10 nullfalse zebra5the6and4cat12 {zebra=10, the=9, and=7, cat=15}
// expect: merge null value NPE
// expect: TreeMap {and=2, bat=1, cat=1, hat=1, the=3} 51nullfalse 6nullnullfalse -14nullfalse 01null falsetruetruefalsenull10 nullfalse and4cat12the6zebra5 {and=7, cat=15, the=9, zebra=10}
// expect: merge null value NPE
// expect: LinkedHashMap {the=3, cat=1, and=2, hat=1, bat=1} 51nullfalse 6nullnullfalse -14nullfalse 01null falsetruetruefalsenull10 nullfalse the6cat12and4zebra5 {the=9, cat=15, and=7, zebra=10}
// expect: merge null value NPE
// expect: Hashtable {cat=1, hat=1, bat=1, the=3, and=2} 51nullfalse 6nullnullfalse -14nullfalse 01null falsetruetruefalsenull10 nullfalse and4the6zebra5cat12 {cat=15, zebra=10, the=9, and=7}
// expect: merge null value NPE
// expect: [al25, al20, bob30, cy30, dee25]
// expect: [al20, al25, dee25, bob30, cy30]
// expect: [cy30, bob30, dee25, al25, al20]
// expect: [dee25, cy30, bob30, al25, al20]
// expect: [cy30, bob30, al25, dee25, al20]
// expect: [null, null, a, b, c] [c, b, a, null, null] [c, b, a, null, null] [c, b, a, null, null]
// expect: -1 1 -1
// expect: [and=7, the=9, zebra=10, cat=15] [zebra=10, the=9, cat=15, and=7]
// expect: Optional[value] Optional[5] Optional[value] Optional.empty value value Optional[VALUE] Optional[value] truefalse present:value yes false true true value
// expect: Optional.empty Optional.empty Optional.empty Optional.empty else other Optional.empty Optional[alt] falsetrue no false false false  NSEE No value present
// expect: Optional.empty Optional.empty Optional.empty Optional.empty else other Optional.empty Optional[alt] falsetrue no false false false  NSEE No value present
// expect: OptionalInt[4] OptionalInt.empty -7 OptionalDouble[2.5] 1.5 true true false true
// expect: No value present
// expect: ISE none
// expect: made 1 2
// expect: it was null
// expect: Range [2, 1) out of bounds for length 5
