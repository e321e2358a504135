/* Ready-made collectors: into collections and maps, joined text, groups, partitions, counts and sums. */
package java.util.stream;

import java.util.ArrayList;
import java.util.Collection;
import java.util.Collections;
import java.util.Comparator;
import java.util.DoubleSummaryStatistics;
import java.util.HashMap;
import java.util.HashSet;
import java.util.IntSummaryStatistics;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.LongSummaryStatistics;
import java.util.Map;
import java.util.Objects;
import java.util.Optional;
import java.util.Set;
import java.util.StringJoiner;
import java.util.function.BiConsumer;
import java.util.function.BiFunction;
import java.util.function.BinaryOperator;
import java.util.function.Function;
import java.util.function.Predicate;
import java.util.function.Supplier;
import java.util.function.ToDoubleFunction;
import java.util.function.ToIntFunction;
import java.util.function.ToLongFunction;

public final class Collectors {
    private Collectors() {
    }

    /* A collector made of its four functions. */
    static final class Impl<T, A, R> implements Collector<T, A, R> {
        private final Supplier<A> supplier;
        private final BiConsumer<A, T> accumulator;
        private final BinaryOperator<A> combiner;
        private final Function<A, R> finisher;
        private final Set<Characteristics> characteristics;

        Impl(Supplier<A> supplier, BiConsumer<A, T> accumulator, BinaryOperator<A> combiner,
             Function<A, R> finisher, Characteristics... characteristics) {
            this.supplier = supplier;
            this.accumulator = accumulator;
            this.combiner = combiner;
            HashSet<Characteristics> c = new HashSet<Characteristics>();
            for (int i = 0; i < characteristics.length; i++) c.add(characteristics[i]);
            if (finisher == null) c.add(Characteristics.IDENTITY_FINISH);
            this.finisher = finisher != null ? finisher : new Function<A, R>() {
                public R apply(A a) {
                    return (R) a;
                }
            };
            this.characteristics = Collections.unmodifiableSet(c);
        }

        public Supplier<A> supplier() {
            return supplier;
        }

        public BiConsumer<A, T> accumulator() {
            return accumulator;
        }

        public BinaryOperator<A> combiner() {
            return combiner;
        }

        public Function<A, R> finisher() {
            return finisher;
        }

        public Set<Characteristics> characteristics() {
            return characteristics;
        }
    }

    private static <T, A, R> Collector<T, A, R> make(Supplier<A> s, BiConsumer<A, T> a, Function<A, R> f) {
        return new Impl<T, A, R>(s, a, new BinaryOperator<A>() {
            public A apply(A x, A y) {
                throw new UnsupportedOperationException("sequential streams do not combine");
            }
        }, f);
    }

    // Runs a collector over a container held in a one-element array (for downstream collectors).
    private static <T, A, R> R finish(Collector<T, A, R> c, Object a) {
        if (c.characteristics().contains(Collector.Characteristics.IDENTITY_FINISH)) return (R) a;
        return c.finisher().apply((A) a);
    }

    public static <T, C extends Collection<T>> Collector<T, ?, C> toCollection(Supplier<C> collectionFactory) {
        Objects.requireNonNull(collectionFactory);
        return make(collectionFactory, new BiConsumer<C, T>() {
            public void accept(C c, T t) {
                c.add(t);
            }
        }, null);
    }

    public static <T> Collector<T, ?, List<T>> toList() {
        return toCollection(new Supplier<List<T>>() {
            public List<T> get() {
                return new ArrayList<T>();
            }
        });
    }

    public static <T> Collector<T, ?, List<T>> toUnmodifiableList() {
        return collectingAndThen(Collectors.<T>toList(), new Function<List<T>, List<T>>() {
            public List<T> apply(List<T> l) {
                for (int i = 0; i < l.size(); i++) Objects.requireNonNull(l.get(i));
                return Collections.unmodifiableList(l);
            }
        });
    }

    public static <T> Collector<T, ?, Set<T>> toSet() {
        return toCollection(new Supplier<Set<T>>() {
            public Set<T> get() {
                return new HashSet<T>();
            }
        });
    }

    public static <T> Collector<T, ?, Set<T>> toUnmodifiableSet() {
        return collectingAndThen(Collectors.<T>toSet(), new Function<Set<T>, Set<T>>() {
            public Set<T> apply(Set<T> s) {
                if (s.contains(null)) throw new NullPointerException();
                return Collections.unmodifiableSet(s);
            }
        });
    }

    public static Collector<CharSequence, ?, String> joining() {
        return joining("", "", "");
    }

    public static Collector<CharSequence, ?, String> joining(CharSequence delimiter) {
        return joining(delimiter, "", "");
    }

    public static Collector<CharSequence, ?, String> joining(final CharSequence delimiter, final CharSequence prefix,
                                                             final CharSequence suffix) {
        Objects.requireNonNull(delimiter);
        Objects.requireNonNull(prefix);
        Objects.requireNonNull(suffix);
        return make(new Supplier<StringJoiner>() {
            public StringJoiner get() {
                return new StringJoiner(delimiter, prefix, suffix);
            }
        }, new BiConsumer<StringJoiner, CharSequence>() {
            public void accept(StringJoiner j, CharSequence s) {
                j.add(s);
            }
        }, new Function<StringJoiner, String>() {
            public String apply(StringJoiner j) {
                return j.toString();
            }
        });
    }

    public static <T, U, A, R> Collector<T, ?, R> mapping(final Function<? super T, ? extends U> mapper,
                                                          final Collector<? super U, A, R> downstream) {
        Objects.requireNonNull(mapper);
        final BiConsumer<A, ? super U> acc = downstream.accumulator();
        return new Impl<T, A, R>(downstream.supplier(), new BiConsumer<A, T>() {
            public void accept(A a, T t) {
                ((BiConsumer<A, U>) acc).accept(a, mapper.apply(t));
            }
        }, downstream.combiner(), downstream.finisher());
    }

    public static <T, U, A, R> Collector<T, ?, R> flatMapping(
            final Function<? super T, ? extends Stream<? extends U>> mapper, final Collector<? super U, A, R> downstream) {
        Objects.requireNonNull(mapper);
        final BiConsumer<A, ? super U> acc = downstream.accumulator();
        return new Impl<T, A, R>(downstream.supplier(), new BiConsumer<A, T>() {
            public void accept(A a, T t) {
                Stream<? extends U> s = mapper.apply(t);
                if (s == null) return;
                try {
                    Iterator<? extends U> i = s.iterator();
                    while (i.hasNext()) ((BiConsumer<A, U>) acc).accept(a, i.next());
                } finally {
                    s.close();
                }
            }
        }, downstream.combiner(), downstream.finisher());
    }

    public static <T, A, R> Collector<T, ?, R> filtering(final Predicate<? super T> predicate,
                                                         final Collector<? super T, A, R> downstream) {
        Objects.requireNonNull(predicate);
        final BiConsumer<A, ? super T> acc = downstream.accumulator();
        return new Impl<T, A, R>(downstream.supplier(), new BiConsumer<A, T>() {
            public void accept(A a, T t) {
                if (predicate.test(t)) ((BiConsumer<A, T>) acc).accept(a, t);
            }
        }, downstream.combiner(), downstream.finisher());
    }

    public static <T, A, R, RR> Collector<T, A, RR> collectingAndThen(final Collector<T, A, R> downstream,
                                                                      final Function<R, RR> finisher) {
        Objects.requireNonNull(finisher);
        return new Impl<T, A, RR>(downstream.supplier(), downstream.accumulator(), downstream.combiner(),
                                  new Function<A, RR>() {
                                      public RR apply(A a) {
                                          return finisher.apply(Collectors.<T, A, R>finish(downstream, a));
                                      }
                                  });
    }

    public static <T> Collector<T, ?, Long> counting() {
        return make(new Supplier<long[]>() {
            public long[] get() {
                return new long[1];
            }
        }, new BiConsumer<long[], T>() {
            public void accept(long[] a, T t) {
                a[0]++;
            }
        }, new Function<long[], Long>() {
            public Long apply(long[] a) {
                return Long.valueOf(a[0]);
            }
        });
    }

    public static <T> Collector<T, ?, Optional<T>> minBy(Comparator<? super T> comparator) {
        return reducing(RefPipe.<T>smaller(comparator, true));
    }

    public static <T> Collector<T, ?, Optional<T>> maxBy(Comparator<? super T> comparator) {
        return reducing(RefPipe.<T>smaller(comparator, false));
    }

    public static <T> Collector<T, ?, Integer> summingInt(final ToIntFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        return make(new Supplier<int[]>() {
            public int[] get() {
                return new int[1];
            }
        }, new BiConsumer<int[], T>() {
            public void accept(int[] a, T t) {
                a[0] += mapper.applyAsInt(t);
            }
        }, new Function<int[], Integer>() {
            public Integer apply(int[] a) {
                return Integer.valueOf(a[0]);
            }
        });
    }

    public static <T> Collector<T, ?, Long> summingLong(final ToLongFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        return make(new Supplier<long[]>() {
            public long[] get() {
                return new long[1];
            }
        }, new BiConsumer<long[], T>() {
            public void accept(long[] a, T t) {
                a[0] += mapper.applyAsLong(t);
            }
        }, new Function<long[], Long>() {
            public Long apply(long[] a) {
                return Long.valueOf(a[0]);
            }
        });
    }

    public static <T> Collector<T, ?, Double> summingDouble(ToDoubleFunction<? super T> mapper) {
        return collectingAndThen(summarizingDouble(mapper), new Function<DoubleSummaryStatistics, Double>() {
            public Double apply(DoubleSummaryStatistics s) {
                return Double.valueOf(s.getSum());
            }
        });
    }

    public static <T> Collector<T, ?, Double> averagingInt(ToIntFunction<? super T> mapper) {
        return collectingAndThen(summarizingInt(mapper), new Function<IntSummaryStatistics, Double>() {
            public Double apply(IntSummaryStatistics s) {
                return Double.valueOf(s.getAverage());
            }
        });
    }

    public static <T> Collector<T, ?, Double> averagingLong(ToLongFunction<? super T> mapper) {
        return collectingAndThen(summarizingLong(mapper), new Function<LongSummaryStatistics, Double>() {
            public Double apply(LongSummaryStatistics s) {
                return Double.valueOf(s.getAverage());
            }
        });
    }

    public static <T> Collector<T, ?, Double> averagingDouble(ToDoubleFunction<? super T> mapper) {
        return collectingAndThen(summarizingDouble(mapper), new Function<DoubleSummaryStatistics, Double>() {
            public Double apply(DoubleSummaryStatistics s) {
                return Double.valueOf(s.getAverage());
            }
        });
    }

    public static <T> Collector<T, ?, IntSummaryStatistics> summarizingInt(final ToIntFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        return make(new Supplier<IntSummaryStatistics>() {
            public IntSummaryStatistics get() {
                return new IntSummaryStatistics();
            }
        }, new BiConsumer<IntSummaryStatistics, T>() {
            public void accept(IntSummaryStatistics s, T t) {
                s.accept(mapper.applyAsInt(t));
            }
        }, null);
    }

    public static <T> Collector<T, ?, LongSummaryStatistics> summarizingLong(final ToLongFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        return make(new Supplier<LongSummaryStatistics>() {
            public LongSummaryStatistics get() {
                return new LongSummaryStatistics();
            }
        }, new BiConsumer<LongSummaryStatistics, T>() {
            public void accept(LongSummaryStatistics s, T t) {
                s.accept(mapper.applyAsLong(t));
            }
        }, null);
    }

    public static <T> Collector<T, ?, DoubleSummaryStatistics> summarizingDouble(
            final ToDoubleFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        return make(new Supplier<DoubleSummaryStatistics>() {
            public DoubleSummaryStatistics get() {
                return new DoubleSummaryStatistics();
            }
        }, new BiConsumer<DoubleSummaryStatistics, T>() {
            public void accept(DoubleSummaryStatistics s, T t) {
                s.accept(mapper.applyAsDouble(t));
            }
        }, null);
    }

    public static <T> Collector<T, ?, T> reducing(final T identity, final BinaryOperator<T> op) {
        Objects.requireNonNull(op);
        return make(new Supplier<Object[]>() {
            public Object[] get() {
                return new Object[] {identity};
            }
        }, new BiConsumer<Object[], T>() {
            public void accept(Object[] a, T t) {
                a[0] = op.apply((T) a[0], t);
            }
        }, new Function<Object[], T>() {
            public T apply(Object[] a) {
                return (T) a[0];
            }
        });
    }

    public static <T> Collector<T, ?, Optional<T>> reducing(final BinaryOperator<T> op) {
        Objects.requireNonNull(op);
        return make(new Supplier<Object[]>() {
            public Object[] get() {
                return new Object[2];
            }
        }, new BiConsumer<Object[], T>() {
            public void accept(Object[] a, T t) {
                if (a[1] == null) {
                    a[0] = t;
                    a[1] = Boolean.TRUE;
                } else {
                    a[0] = op.apply((T) a[0], t);
                }
            }
        }, new Function<Object[], Optional<T>>() {
            public Optional<T> apply(Object[] a) {
                return a[1] == null ? Optional.<T>empty() : Optional.of((T) a[0]);
            }
        });
    }

    public static <T, U> Collector<T, ?, U> reducing(final U identity, final Function<? super T, ? extends U> mapper,
                                                     final BinaryOperator<U> op) {
        Objects.requireNonNull(mapper);
        Objects.requireNonNull(op);
        return make(new Supplier<Object[]>() {
            public Object[] get() {
                return new Object[] {identity};
            }
        }, new BiConsumer<Object[], T>() {
            public void accept(Object[] a, T t) {
                a[0] = op.apply((U) a[0], mapper.apply(t));
            }
        }, new Function<Object[], U>() {
            public U apply(Object[] a) {
                return (U) a[0];
            }
        });
    }

    public static <T, K> Collector<T, ?, Map<K, List<T>>> groupingBy(Function<? super T, ? extends K> classifier) {
        return groupingBy(classifier, Collectors.<T>toList());
    }

    public static <T, K, A, D> Collector<T, ?, Map<K, D>> groupingBy(Function<? super T, ? extends K> classifier,
                                                                     Collector<? super T, A, D> downstream) {
        return groupingBy(classifier, new Supplier<Map<K, D>>() {
            public Map<K, D> get() {
                return new HashMap<K, D>();
            }
        }, downstream);
    }

    public static <T, K, D, A, M extends Map<K, D>> Collector<T, ?, M> groupingBy(
            final Function<? super T, ? extends K> classifier, final Supplier<M> mapFactory,
            final Collector<? super T, A, D> downstream) {
        Objects.requireNonNull(classifier);
        Objects.requireNonNull(mapFactory);
        Objects.requireNonNull(downstream);
        final Supplier<A> ds = downstream.supplier();
        final BiConsumer<A, ? super T> da = downstream.accumulator();
        return make(new Supplier<Map<K, Object>>() {
            public Map<K, Object> get() {
                return (Map<K, Object>) mapFactory.get();
            }
        }, new BiConsumer<Map<K, Object>, T>() {
            public void accept(Map<K, Object> m, T t) {
                K key = Objects.requireNonNull(classifier.apply(t), "element cannot be mapped to a null key");
                Object box = m.get(key);
                if (box == null) {
                    box = ds.get();
                    m.put(key, box);
                }
                ((BiConsumer<A, T>) da).accept((A) box, t);
            }
        }, new Function<Map<K, Object>, M>() {
            public M apply(Map<K, Object> m) {
                if (!downstream.characteristics().contains(Collector.Characteristics.IDENTITY_FINISH)) {
                    Iterator<Map.Entry<K, Object>> i = m.entrySet().iterator();
                    while (i.hasNext()) {
                        Map.Entry<K, Object> e = i.next();
                        e.setValue(finish(downstream, e.getValue()));
                    }
                }
                return (M) m;
            }
        });
    }

    public static <T> Collector<T, ?, Map<Boolean, List<T>>> partitioningBy(Predicate<? super T> predicate) {
        return partitioningBy(predicate, Collectors.<T>toList());
    }

    public static <T, D, A> Collector<T, ?, Map<Boolean, D>> partitioningBy(final Predicate<? super T> predicate,
                                                                            final Collector<? super T, A, D> downstream) {
        Objects.requireNonNull(predicate);
        final Supplier<A> ds = downstream.supplier();
        final BiConsumer<A, ? super T> da = downstream.accumulator();
        return make(new Supplier<Object[]>() {
            public Object[] get() {
                return new Object[] {ds.get(), ds.get()};
            }
        }, new BiConsumer<Object[], T>() {
            public void accept(Object[] a, T t) {
                ((BiConsumer<A, T>) da).accept((A) a[predicate.test(t) ? 1 : 0], t);
            }
        }, new Function<Object[], Map<Boolean, D>>() {
            public Map<Boolean, D> apply(Object[] a) {
                // false first, as the partition map lists its keys.
                LinkedHashMap<Boolean, D> m = new LinkedHashMap<Boolean, D>();
                m.put(Boolean.FALSE, (D) finish(downstream, a[0]));
                m.put(Boolean.TRUE, (D) finish(downstream, a[1]));
                return m;
            }
        });
    }

    public static <T, K, U> Collector<T, ?, Map<K, U>> toMap(Function<? super T, ? extends K> keyMapper,
                                                             Function<? super T, ? extends U> valueMapper) {
        return toMap(keyMapper, valueMapper, null, new Supplier<Map<K, U>>() {
            public Map<K, U> get() {
                return new HashMap<K, U>();
            }
        });
    }

    public static <T, K, U> Collector<T, ?, Map<K, U>> toMap(Function<? super T, ? extends K> keyMapper,
                                                             Function<? super T, ? extends U> valueMapper,
                                                             BinaryOperator<U> mergeFunction) {
        Objects.requireNonNull(mergeFunction);
        return toMap(keyMapper, valueMapper, mergeFunction, new Supplier<Map<K, U>>() {
            public Map<K, U> get() {
                return new HashMap<K, U>();
            }
        });
    }

    public static <T, K, U, M extends Map<K, U>> Collector<T, ?, M> toMap(
            final Function<? super T, ? extends K> keyMapper, final Function<? super T, ? extends U> valueMapper,
            final BinaryOperator<U> mergeFunction, Supplier<M> mapFactory) {
        Objects.requireNonNull(keyMapper);
        Objects.requireNonNull(valueMapper);
        Objects.requireNonNull(mapFactory);
        return make(mapFactory, new BiConsumer<M, T>() {
            public void accept(M m, T t) {
                K k = keyMapper.apply(t);
                U v = Objects.requireNonNull(valueMapper.apply(t));
                if (mergeFunction == null) {
                    U old = m.putIfAbsent(k, v);
                    if (old != null)
                        throw new IllegalStateException("Duplicate key " + k + " (attempted merging values "
                                                        + old + " and " + v + ")");
                } else {
                    m.merge(k, v, mergeFunction);
                }
            }
        }, null);
    }

    public static <T, K, U> Collector<T, ?, Map<K, U>> toUnmodifiableMap(Function<? super T, ? extends K> keyMapper,
                                                                         Function<? super T, ? extends U> valueMapper) {
        return collectingAndThen(Collectors.<T, K, U>toMap(keyMapper, valueMapper),
                                 new Function<Map<K, U>, Map<K, U>>() {
                                     public Map<K, U> apply(Map<K, U> m) {
                                         if (m.containsKey(null)) throw new NullPointerException();
                                         return Collections.unmodifiableMap(m);
                                     }
                                 });
    }

    public static <T, R1, R2, R> Collector<T, ?, R> teeing(final Collector<? super T, ?, R1> downstream1,
                                                          final Collector<? super T, ?, R2> downstream2,
                                                          final BiFunction<? super R1, ? super R2, R> merger) {
        Objects.requireNonNull(downstream1);
        Objects.requireNonNull(downstream2);
        Objects.requireNonNull(merger);
        final Collector<T, Object, R1> c1 = (Collector<T, Object, R1>) downstream1;
        final Collector<T, Object, R2> c2 = (Collector<T, Object, R2>) downstream2;
        return make(new Supplier<Object[]>() {
            public Object[] get() {
                return new Object[] {c1.supplier().get(), c2.supplier().get()};
            }
        }, new BiConsumer<Object[], T>() {
            public void accept(Object[] a, T t) {
                c1.accumulator().accept(a[0], t);
                c2.accumulator().accept(a[1], t);
            }
        }, new Function<Object[], R>() {
            public R apply(Object[] a) {
                return merger.apply(Collectors.<T, Object, R1>finish(c1, a[0]), Collectors.<T, Object, R2>finish(c2, a[1]));
            }
        });
    }
}
