/* A sequential stream of double values pulled from the iterator of the stage before. */
package java.util.stream;

import java.util.Arrays;
import java.util.DoubleSummaryStatistics;
import java.util.HashSet;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.OptionalDouble;
import java.util.OptionalDouble;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.Spliterators;
import java.util.function.BiConsumer;
import java.util.function.DoubleBinaryOperator;
import java.util.function.DoubleConsumer;
import java.util.function.DoubleFunction;
import java.util.function.DoublePredicate;
import java.util.function.DoubleUnaryOperator;
import java.util.function.ObjDoubleConsumer;
import java.util.function.Supplier;
import java.util.function.DoubleToIntFunction;
import java.util.function.DoubleToLongFunction;

final class DoublePipe implements DoubleStream {
    private final PrimitiveIterator.OfDouble it;
    final RefPipe.Closer closer;
    private boolean used;

    DoublePipe(PrimitiveIterator.OfDouble it, RefPipe.Closer closer) {
        this.it = it;
        this.closer = closer;
    }

    static DoubleStream of(PrimitiveIterator.OfDouble it) {
        return new DoublePipe(it, new RefPipe.Closer());
    }

    static DoubleStream over(final double[] values) {
        return of(new PrimitiveIterator.OfDouble() {
            int pos;

            public boolean hasNext() {
                return pos < values.length;
            }

            public double nextDouble() {
                if (pos >= values.length) throw new NoSuchElementException();
                return values[pos++];
            }
        });
    }

    /* A growing array behind DoubleStream.builder(). */
    static final class ArrayBuilder implements DoubleStream.Builder {
        private double[] items = new double[8];
        private int count;
        private boolean built;

        public void accept(double t) {
            if (built) throw new IllegalStateException();
            if (count == items.length) items = Arrays.copyOf(items, count * 2);
            items[count++] = t;
        }

        public DoubleStream build() {
            if (built) throw new IllegalStateException();
            built = true;
            return over(Arrays.copyOf(items, count));
        }
    }

    static DoubleStream concat(final DoubleStream a, final DoubleStream b) {
        Objects.requireNonNull(a);
        Objects.requireNonNull(b);
        final PrimitiveIterator.OfDouble ia = a.iterator();
        final PrimitiveIterator.OfDouble ib = b.iterator();
        RefPipe.Closer c = new RefPipe.Closer();
        c.parallel = a.isParallel() || b.isParallel();
        c.add(new Runnable() {
            public void run() {
                try {
                    a.close();
                } finally {
                    b.close();
                }
            }
        });
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return ia.hasNext() || ib.hasNext();
            }

            public double nextDouble() {
                return ia.hasNext() ? ia.nextDouble() : ib.nextDouble();
            }
        }, c);
    }

    /* An iterator that finds its next value ahead of time with advance(). */
    abstract static class Lookahead implements PrimitiveIterator.OfDouble {
        double item;
        boolean ready;
        boolean done;

        abstract boolean advance();

        public boolean hasNext() {
            if (ready) return true;
            if (done) return false;
            if (advance()) ready = true;
            else done = true;
            return ready;
        }

        public double nextDouble() {
            if (!hasNext()) throw new NoSuchElementException();
            ready = false;
            return item;
        }
    }

    PrimitiveIterator.OfDouble take() {
        if (used || closer.closed) throw new IllegalStateException("stream has already been operated upon or closed");
        used = true;
        return it;
    }

    private DoubleStream then(PrimitiveIterator.OfDouble next) {
        return new DoublePipe(next, closer);
    }

    public PrimitiveIterator.OfDouble iterator() {
        return take();
    }

    public Spliterator<Double> spliterator() {
        return Spliterators.spliteratorUnknownSize((Iterator<Double>) take(), Spliterator.ORDERED);
    }

    public boolean isParallel() {
        return closer.parallel;
    }

    public DoubleStream sequential() {
        closer.parallel = false;
        return this;
    }

    public DoubleStream parallel() {
        closer.parallel = true;
        return this;
    }

    public DoubleStream unordered() {
        return this;
    }

    public DoubleStream onClose(Runnable closeHandler) {
        if (used) throw new IllegalStateException("stream has already been operated upon or closed");
        closer.add(closeHandler);
        return this;
    }

    public void close() {
        closer.close();
    }

    public DoubleStream filter(final DoublePredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfDouble up = take();
        return then(new Lookahead() {
            boolean advance() {
                while (up.hasNext()) {
                    double t = up.nextDouble();
                    if (predicate.test(t)) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public DoubleStream map(final DoubleUnaryOperator mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfDouble up = take();
        return then(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                return mapper.applyAsDouble(up.nextDouble());
            }
        });
    }

    public <U> Stream<U> mapToObj(final DoubleFunction<? extends U> mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfDouble up = take();
        return new RefPipe<U>(new Iterator<U>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public U next() {
                return mapper.apply(up.nextDouble());
            }
        }, closer);
    }

    public Stream<Double> boxed() {
        final PrimitiveIterator.OfDouble up = take();
        return new RefPipe<Double>(new Iterator<Double>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public Double next() {
                return Double.valueOf(up.nextDouble());
            }
        }, closer);
    }

    public IntStream mapToInt(final DoubleToIntFunction mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfDouble up = take();
        return new IntPipe(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public int nextInt() {
                return mapper.applyAsInt(up.nextDouble());
            }
        }, closer);
    }

    public LongStream mapToLong(final DoubleToLongFunction mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfDouble up = take();
        return new LongPipe(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public long nextLong() {
                return mapper.applyAsLong(up.nextDouble());
            }
        }, closer);
    }

    public DoubleStream flatMap(DoubleFunction<? extends DoubleStream> mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfDouble up = take();
        final DoubleFunction<? extends DoubleStream> f = mapper;
        final RefPipe.FlatIterator<Double, DoubleStream> flat = new RefPipe.FlatIterator<Double, DoubleStream>(
                (Iterator<Double>) up, new java.util.function.Function<Double, DoubleStream>() {
                    public DoubleStream apply(Double v) {
                        return f.apply(v.doubleValue());
                    }
                });
        return then(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return flat.inner() != null;
            }

            public double nextDouble() {
                Iterator<?> i = flat.inner();
                if (i == null) throw new NoSuchElementException();
                return ((PrimitiveIterator.OfDouble) i).nextDouble();
            }
        });
    }

    public DoubleStream distinct() {
        final PrimitiveIterator.OfDouble up = take();
        return then(new Lookahead() {
            final HashSet<Double> seen = new HashSet<Double>();

            boolean advance() {
                while (up.hasNext()) {
                    double t = up.nextDouble();
                    if (seen.add(Double.valueOf(t))) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public DoubleStream sorted() {
        final PrimitiveIterator.OfDouble up = take();
        return then(new Lookahead() {
            double[] all;
            int pos;

            boolean advance() {
                if (all == null) {
                    all = drain(up);
                    Arrays.sort(all);
                }
                if (pos >= all.length) return false;
                item = all[pos++];
                return true;
            }
        });
    }

    public DoubleStream peek(final DoubleConsumer action) {
        Objects.requireNonNull(action);
        final PrimitiveIterator.OfDouble up = take();
        return then(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                double t = up.nextDouble();
                action.accept(t);
                return t;
            }
        });
    }

    public DoubleStream limit(final long maxSize) {
        if (maxSize < 0) throw new IllegalArgumentException(Long.toString(maxSize));
        final PrimitiveIterator.OfDouble up = take();
        return then(new PrimitiveIterator.OfDouble() {
            long left = maxSize;

            public boolean hasNext() {
                return left > 0 && up.hasNext();
            }

            public double nextDouble() {
                if (left <= 0) throw new NoSuchElementException();
                left--;
                return up.nextDouble();
            }
        });
    }

    public DoubleStream skip(final long n) {
        if (n < 0) throw new IllegalArgumentException(Long.toString(n));
        final PrimitiveIterator.OfDouble up = take();
        return then(new PrimitiveIterator.OfDouble() {
            long toSkip = n;

            public boolean hasNext() {
                while (toSkip > 0 && up.hasNext()) {
                    up.nextDouble();
                    toSkip--;
                }
                return up.hasNext();
            }

            public double nextDouble() {
                hasNext();
                return up.nextDouble();
            }
        });
    }

    public DoubleStream takeWhile(final DoublePredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfDouble up = take();
        return then(new Lookahead() {
            boolean advance() {
                if (!up.hasNext()) return false;
                double t = up.nextDouble();
                if (!predicate.test(t)) return false;
                item = t;
                return true;
            }
        });
    }

    public DoubleStream dropWhile(final DoublePredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfDouble up = take();
        return then(new Lookahead() {
            boolean dropping = true;

            boolean advance() {
                while (up.hasNext()) {
                    double t = up.nextDouble();
                    if (dropping && predicate.test(t)) continue;
                    dropping = false;
                    item = t;
                    return true;
                }
                return false;
            }
        });
    }

    public void forEach(DoubleConsumer action) {
        Objects.requireNonNull(action);
        PrimitiveIterator.OfDouble i = take();
        while (i.hasNext()) action.accept(i.nextDouble());
    }

    public void forEachOrdered(DoubleConsumer action) {
        forEach(action);
    }

    static double[] drain(PrimitiveIterator.OfDouble i) {
        double[] a = new double[16];
        int n = 0;
        while (i.hasNext()) {
            if (n == a.length) a = Arrays.copyOf(a, n * 2);
            a[n++] = i.nextDouble();
        }
        return Arrays.copyOf(a, n);
    }

    public double[] toArray() {
        return drain(take());
    }

    public double reduce(double identity, DoubleBinaryOperator op) {
        Objects.requireNonNull(op);
        PrimitiveIterator.OfDouble i = take();
        double r = identity;
        while (i.hasNext()) r = op.applyAsDouble(r, i.nextDouble());
        return r;
    }

    public OptionalDouble reduce(DoubleBinaryOperator op) {
        Objects.requireNonNull(op);
        PrimitiveIterator.OfDouble i = take();
        if (!i.hasNext()) return OptionalDouble.empty();
        double r = i.nextDouble();
        while (i.hasNext()) r = op.applyAsDouble(r, i.nextDouble());
        return OptionalDouble.of(r);
    }

    public <R> R collect(Supplier<R> supplier, ObjDoubleConsumer<R> accumulator, BiConsumer<R, R> combiner) {
        Objects.requireNonNull(supplier);
        Objects.requireNonNull(accumulator);
        Objects.requireNonNull(combiner);
        PrimitiveIterator.OfDouble i = take();
        R r = supplier.get();
        while (i.hasNext()) accumulator.accept(r, i.nextDouble());
        return r;
    }

    public double sum() {
        return summaryStatistics().getSum();
    }

    public OptionalDouble min() {
        PrimitiveIterator.OfDouble i = take();
        if (!i.hasNext()) return OptionalDouble.empty();
        double r = i.nextDouble();
        while (i.hasNext()) r = Math.min(r, i.nextDouble());
        return OptionalDouble.of(r);
    }

    public OptionalDouble max() {
        PrimitiveIterator.OfDouble i = take();
        if (!i.hasNext()) return OptionalDouble.empty();
        double r = i.nextDouble();
        while (i.hasNext()) r = Math.max(r, i.nextDouble());
        return OptionalDouble.of(r);
    }

    public long count() {
        PrimitiveIterator.OfDouble i = take();
        long n = 0;
        while (i.hasNext()) {
            i.nextDouble();
            n++;
        }
        return n;
    }

    public OptionalDouble average() {
        DoubleSummaryStatistics s = summaryStatistics();
        return s.getCount() == 0 ? OptionalDouble.empty() : OptionalDouble.of(s.getAverage());
    }

    public DoubleSummaryStatistics summaryStatistics() {
        PrimitiveIterator.OfDouble i = take();
        DoubleSummaryStatistics s = new DoubleSummaryStatistics();
        while (i.hasNext()) s.accept(i.nextDouble());
        return s;
    }

    public boolean anyMatch(DoublePredicate predicate) {
        Objects.requireNonNull(predicate);
        PrimitiveIterator.OfDouble i = take();
        while (i.hasNext()) if (predicate.test(i.nextDouble())) return true;
        return false;
    }

    public boolean allMatch(DoublePredicate predicate) {
        Objects.requireNonNull(predicate);
        PrimitiveIterator.OfDouble i = take();
        while (i.hasNext()) if (!predicate.test(i.nextDouble())) return false;
        return true;
    }

    public boolean noneMatch(DoublePredicate predicate) {
        return !anyMatch(predicate);
    }

    public OptionalDouble findFirst() {
        PrimitiveIterator.OfDouble i = take();
        return i.hasNext() ? OptionalDouble.of(i.nextDouble()) : OptionalDouble.empty();
    }

    public OptionalDouble findAny() {
        return findFirst();
    }
}
