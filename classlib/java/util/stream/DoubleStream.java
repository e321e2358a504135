/* A sequence of double values with aggregate operations. */
package java.util.stream;

import java.util.DoubleSummaryStatistics;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.OptionalDouble;
import java.util.OptionalDouble;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.function.BiConsumer;
import java.util.function.DoubleBinaryOperator;
import java.util.function.DoubleConsumer;
import java.util.function.DoubleFunction;
import java.util.function.DoublePredicate;
import java.util.function.DoubleSupplier;
import java.util.function.DoubleUnaryOperator;
import java.util.function.ObjDoubleConsumer;
import java.util.function.Supplier;
import java.util.function.DoubleToIntFunction;
import java.util.function.DoubleToLongFunction;

public interface DoubleStream extends BaseStream<Double, DoubleStream> {
    DoubleStream filter(DoublePredicate predicate);

    DoubleStream map(DoubleUnaryOperator mapper);

    <U> Stream<U> mapToObj(DoubleFunction<? extends U> mapper);

    IntStream mapToInt(DoubleToIntFunction mapper);

    LongStream mapToLong(DoubleToLongFunction mapper);

    DoubleStream flatMap(DoubleFunction<? extends DoubleStream> mapper);

    DoubleStream distinct();

    DoubleStream sorted();

    DoubleStream peek(DoubleConsumer action);

    DoubleStream limit(long maxSize);

    DoubleStream skip(long n);

    DoubleStream takeWhile(DoublePredicate predicate);

    DoubleStream dropWhile(DoublePredicate predicate);

    void forEach(DoubleConsumer action);

    void forEachOrdered(DoubleConsumer action);

    double[] toArray();

    double reduce(double identity, DoubleBinaryOperator op);

    OptionalDouble reduce(DoubleBinaryOperator op);

    <R> R collect(Supplier<R> supplier, ObjDoubleConsumer<R> accumulator, BiConsumer<R, R> combiner);

    double sum();

    OptionalDouble min();

    OptionalDouble max();

    long count();

    OptionalDouble average();

    DoubleSummaryStatistics summaryStatistics();

    boolean anyMatch(DoublePredicate predicate);

    boolean allMatch(DoublePredicate predicate);

    boolean noneMatch(DoublePredicate predicate);

    OptionalDouble findFirst();

    OptionalDouble findAny();


    Stream<Double> boxed();

    PrimitiveIterator.OfDouble iterator();

    static Builder builder() {
        return new DoublePipe.ArrayBuilder();
    }

    static DoubleStream empty() {
        return DoublePipe.over(new double[0]);
    }

    static DoubleStream of(double t) {
        return DoublePipe.over(new double[] {t});
    }

    static DoubleStream of(double... values) {
        return DoublePipe.over(values.clone());
    }

    static DoubleStream iterate(final double seed, final DoubleUnaryOperator f) {
        Objects.requireNonNull(f);
        return DoublePipe.of(new PrimitiveIterator.OfDouble() {
            boolean started;
            double t;

            public boolean hasNext() {
                return true;
            }

            public double nextDouble() {
                t = started ? f.applyAsDouble(t) : seed;
                started = true;
                return t;
            }
        });
    }

    static DoubleStream iterate(final double seed, final DoublePredicate hasNext, final DoubleUnaryOperator next) {
        Objects.requireNonNull(hasNext);
        Objects.requireNonNull(next);
        return DoublePipe.of(new PrimitiveIterator.OfDouble() {
            boolean started;
            boolean ready;
            boolean done;
            double t;

            public boolean hasNext() {
                if (ready) return true;
                if (done) return false;
                t = started ? next.applyAsDouble(t) : seed;
                started = true;
                if (hasNext.test(t)) ready = true;
                else done = true;
                return ready;
            }

            public double nextDouble() {
                if (!hasNext()) throw new NoSuchElementException();
                ready = false;
                return t;
            }
        });
    }

    static DoubleStream generate(final DoubleSupplier s) {
        Objects.requireNonNull(s);
        return DoublePipe.of(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return true;
            }

            public double nextDouble() {
                return s.getAsDouble();
            }
        });
    }


    static DoubleStream concat(DoubleStream a, DoubleStream b) {
        return DoublePipe.concat(a, b);
    }

    /** Collects values for a stream built one by one. */
    interface Builder extends DoubleConsumer {
        void accept(double t);

        default Builder add(double t) {
            accept(t);
            return this;
        }

        DoubleStream build();
    }
}
