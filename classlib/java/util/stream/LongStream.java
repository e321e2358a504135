/* A sequence of long values with aggregate operations. */
package java.util.stream;

import java.util.LongSummaryStatistics;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.OptionalDouble;
import java.util.OptionalLong;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.function.BiConsumer;
import java.util.function.LongBinaryOperator;
import java.util.function.LongConsumer;
import java.util.function.LongFunction;
import java.util.function.LongPredicate;
import java.util.function.LongSupplier;
import java.util.function.LongUnaryOperator;
import java.util.function.ObjLongConsumer;
import java.util.function.Supplier;
import java.util.function.LongToIntFunction;
import java.util.function.LongToDoubleFunction;

public interface LongStream extends BaseStream<Long, LongStream> {
    LongStream filter(LongPredicate predicate);

    LongStream map(LongUnaryOperator mapper);

    <U> Stream<U> mapToObj(LongFunction<? extends U> mapper);

    IntStream mapToInt(LongToIntFunction mapper);

    DoubleStream mapToDouble(LongToDoubleFunction mapper);

    LongStream flatMap(LongFunction<? extends LongStream> mapper);

    LongStream distinct();

    LongStream sorted();

    LongStream peek(LongConsumer action);

    LongStream limit(long maxSize);

    LongStream skip(long n);

    LongStream takeWhile(LongPredicate predicate);

    LongStream dropWhile(LongPredicate predicate);

    void forEach(LongConsumer action);

    void forEachOrdered(LongConsumer action);

    long[] toArray();

    long reduce(long identity, LongBinaryOperator op);

    OptionalLong reduce(LongBinaryOperator op);

    <R> R collect(Supplier<R> supplier, ObjLongConsumer<R> accumulator, BiConsumer<R, R> combiner);

    long sum();

    OptionalLong min();

    OptionalLong max();

    long count();

    OptionalDouble average();

    LongSummaryStatistics summaryStatistics();

    boolean anyMatch(LongPredicate predicate);

    boolean allMatch(LongPredicate predicate);

    boolean noneMatch(LongPredicate predicate);

    OptionalLong findFirst();

    OptionalLong findAny();

    DoubleStream asDoubleStream();

    Stream<Long> boxed();

    PrimitiveIterator.OfLong iterator();

    static Builder builder() {
        return new LongPipe.ArrayBuilder();
    }

    static LongStream empty() {
        return LongPipe.over(new long[0]);
    }

    static LongStream of(long t) {
        return LongPipe.over(new long[] {t});
    }

    static LongStream of(long... values) {
        return LongPipe.over(values.clone());
    }

    static LongStream iterate(final long seed, final LongUnaryOperator f) {
        Objects.requireNonNull(f);
        return LongPipe.of(new PrimitiveIterator.OfLong() {
            boolean started;
            long t;

            public boolean hasNext() {
                return true;
            }

            public long nextLong() {
                t = started ? f.applyAsLong(t) : seed;
                started = true;
                return t;
            }
        });
    }

    static LongStream iterate(final long seed, final LongPredicate hasNext, final LongUnaryOperator next) {
        Objects.requireNonNull(hasNext);
        Objects.requireNonNull(next);
        return LongPipe.of(new PrimitiveIterator.OfLong() {
            boolean started;
            boolean ready;
            boolean done;
            long t;

            public boolean hasNext() {
                if (ready) return true;
                if (done) return false;
                t = started ? next.applyAsLong(t) : seed;
                started = true;
                if (hasNext.test(t)) ready = true;
                else done = true;
                return ready;
            }

            public long nextLong() {
                if (!hasNext()) throw new NoSuchElementException();
                ready = false;
                return t;
            }
        });
    }

    static LongStream generate(final LongSupplier s) {
        Objects.requireNonNull(s);
        return LongPipe.of(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return true;
            }

            public long nextLong() {
                return s.getAsLong();
            }
        });
    }

    static LongStream range(final long startInclusive, final long endExclusive) {
        if (startInclusive >= endExclusive) return LongPipe.over(new long[0]);
        return LongPipe.of(new PrimitiveIterator.OfLong() {
            long next = startInclusive;

            public boolean hasNext() {
                return next < endExclusive;
            }

            public long nextLong() {
                if (next >= endExclusive) throw new NoSuchElementException();
                return next++;
            }
        });
    }

    static LongStream rangeClosed(final long startInclusive, final long endInclusive) {
        if (startInclusive > endInclusive) return LongPipe.over(new long[0]);
        return LongPipe.of(new PrimitiveIterator.OfLong() {
            long next = startInclusive;
            boolean done;

            public boolean hasNext() {
                return !done;
            }

            public long nextLong() {
                if (done) throw new NoSuchElementException();
                if (next == endInclusive) done = true;
                return next++;
            }
        });
    }

    static LongStream concat(LongStream a, LongStream b) {
        return LongPipe.concat(a, b);
    }

    /** Collects values for a stream built one by one. */
    interface Builder extends LongConsumer {
        void accept(long t);

        default Builder add(long t) {
            accept(t);
            return this;
        }

        LongStream build();
    }
}
