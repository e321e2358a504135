/* A sequence of int values with aggregate operations. */
package java.util.stream;

import java.util.IntSummaryStatistics;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.OptionalDouble;
import java.util.OptionalInt;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.function.BiConsumer;
import java.util.function.IntBinaryOperator;
import java.util.function.IntConsumer;
import java.util.function.IntFunction;
import java.util.function.IntPredicate;
import java.util.function.IntSupplier;
import java.util.function.IntUnaryOperator;
import java.util.function.ObjIntConsumer;
import java.util.function.Supplier;
import java.util.function.IntToLongFunction;
import java.util.function.IntToDoubleFunction;

public interface IntStream extends BaseStream<Integer, IntStream> {
    IntStream filter(IntPredicate predicate);

    IntStream map(IntUnaryOperator mapper);

    <U> Stream<U> mapToObj(IntFunction<? extends U> mapper);

    LongStream mapToLong(IntToLongFunction mapper);

    DoubleStream mapToDouble(IntToDoubleFunction mapper);

    IntStream flatMap(IntFunction<? extends IntStream> mapper);

    IntStream distinct();

    IntStream sorted();

    IntStream peek(IntConsumer action);

    IntStream limit(long maxSize);

    IntStream skip(long n);

    IntStream takeWhile(IntPredicate predicate);

    IntStream dropWhile(IntPredicate predicate);

    void forEach(IntConsumer action);

    void forEachOrdered(IntConsumer action);

    int[] toArray();

    int reduce(int identity, IntBinaryOperator op);

    OptionalInt reduce(IntBinaryOperator op);

    <R> R collect(Supplier<R> supplier, ObjIntConsumer<R> accumulator, BiConsumer<R, R> combiner);

    int sum();

    OptionalInt min();

    OptionalInt max();

    long count();

    OptionalDouble average();

    IntSummaryStatistics summaryStatistics();

    boolean anyMatch(IntPredicate predicate);

    boolean allMatch(IntPredicate predicate);

    boolean noneMatch(IntPredicate predicate);

    OptionalInt findFirst();

    OptionalInt findAny();

    LongStream asLongStream();

    DoubleStream asDoubleStream();

    Stream<Integer> boxed();

    PrimitiveIterator.OfInt iterator();

    static Builder builder() {
        return new IntPipe.ArrayBuilder();
    }

    static IntStream empty() {
        return IntPipe.over(new int[0]);
    }

    static IntStream of(int t) {
        return IntPipe.over(new int[] {t});
    }

    static IntStream of(int... values) {
        return IntPipe.over(values.clone());
    }

    static IntStream iterate(final int seed, final IntUnaryOperator f) {
        Objects.requireNonNull(f);
        return IntPipe.of(new PrimitiveIterator.OfInt() {
            boolean started;
            int t;

            public boolean hasNext() {
                return true;
            }

            public int nextInt() {
                t = started ? f.applyAsInt(t) : seed;
                started = true;
                return t;
            }
        });
    }

    static IntStream iterate(final int seed, final IntPredicate hasNext, final IntUnaryOperator next) {
        Objects.requireNonNull(hasNext);
        Objects.requireNonNull(next);
        return IntPipe.of(new PrimitiveIterator.OfInt() {
            boolean started;
            boolean ready;
            boolean done;
            int t;

            public boolean hasNext() {
                if (ready) return true;
                if (done) return false;
                t = started ? next.applyAsInt(t) : seed;
                started = true;
                if (hasNext.test(t)) ready = true;
                else done = true;
                return ready;
            }

            public int nextInt() {
                if (!hasNext()) throw new NoSuchElementException();
                ready = false;
                return t;
            }
        });
    }

    static IntStream generate(final IntSupplier s) {
        Objects.requireNonNull(s);
        return IntPipe.of(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return true;
            }

            public int nextInt() {
                return s.getAsInt();
            }
        });
    }

    static IntStream range(final int startInclusive, final int endExclusive) {
        if (startInclusive >= endExclusive) return IntPipe.over(new int[0]);
        return IntPipe.of(new PrimitiveIterator.OfInt() {
            int next = startInclusive;

            public boolean hasNext() {
                return next < endExclusive;
            }

            public int nextInt() {
                if (next >= endExclusive) throw new NoSuchElementException();
                return next++;
            }
        });
    }

    static IntStream rangeClosed(final int startInclusive, final int endInclusive) {
        if (startInclusive > endInclusive) return IntPipe.over(new int[0]);
        return IntPipe.of(new PrimitiveIterator.OfInt() {
            int next = startInclusive;
            boolean done;

            public boolean hasNext() {
                return !done;
            }

            public int nextInt() {
                if (done) throw new NoSuchElementException();
                if (next == endInclusive) done = true;
                return next++;
            }
        });
    }

    static IntStream concat(IntStream a, IntStream b) {
        return IntPipe.concat(a, b);
    }

    /** Collects values for a stream built one by one. */
    interface Builder extends IntConsumer {
        void accept(int t);

        default Builder add(int t) {
            accept(t);
            return this;
        }

        IntStream build();
    }
}
