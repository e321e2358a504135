/* A sequential stream of long values pulled from the iterator of the stage before. */
package java.util.stream;

import java.util.Arrays;
import java.util.LongSummaryStatistics;
import java.util.HashSet;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.OptionalDouble;
import java.util.OptionalLong;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.Spliterators;
import java.util.function.BiConsumer;
import java.util.function.LongBinaryOperator;
import java.util.function.LongConsumer;
import java.util.function.LongFunction;
import java.util.function.LongPredicate;
import java.util.function.LongUnaryOperator;
import java.util.function.ObjLongConsumer;
import java.util.function.Supplier;
import java.util.function.LongToIntFunction;
import java.util.function.LongToDoubleFunction;

final class LongPipe implements LongStream {
    private final PrimitiveIterator.OfLong it;
    final RefPipe.Closer closer;
    private boolean used;

    LongPipe(PrimitiveIterator.OfLong it, RefPipe.Closer closer) {
        this.it = it;
        this.closer = closer;
    }

    static LongStream of(PrimitiveIterator.OfLong it) {
        return new LongPipe(it, new RefPipe.Closer());
    }

    static LongStream over(final long[] values) {
        return of(new PrimitiveIterator.OfLong() {
            int pos;

            public boolean hasNext() {
                return pos < values.length;
            }

            public long nextLong() {
                if (pos >= values.length) throw new NoSuchElementException();
                return values[pos++];
            }
        });
    }

    /* A growing array behind LongStream.builder(). */
    static final class ArrayBuilder implements LongStream.Builder {
        private long[] items = new long[8];
        private int count;
        private boolean built;

        public void accept(long t) {
            if (built) throw new IllegalStateException();
            if (count == items.length) items = Arrays.copyOf(items, count * 2);
            items[count++] = t;
        }

        public LongStream build() {
            if (built) throw new IllegalStateException();
            built = true;
            return over(Arrays.copyOf(items, count));
        }
    }

    static LongStream concat(final LongStream a, final LongStream b) {
        Objects.requireNonNull(a);
        Objects.requireNonNull(b);
        final PrimitiveIterator.OfLong ia = a.iterator();
        final PrimitiveIterator.OfLong ib = b.iterator();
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
        return new LongPipe(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return ia.hasNext() || ib.hasNext();
            }

            public long nextLong() {
                return ia.hasNext() ? ia.nextLong() : ib.nextLong();
            }
        }, c);
    }

    /* An iterator that finds its next value ahead of time with advance(). */
    abstract static class Lookahead implements PrimitiveIterator.OfLong {
        long item;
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

        public long nextLong() {
            if (!hasNext()) throw new NoSuchElementException();
            ready = false;
            return item;
        }
    }

    PrimitiveIterator.OfLong take() {
        if (used || closer.closed) throw new IllegalStateException("stream has already been operated upon or closed");
        used = true;
        return it;
    }

    private LongStream then(PrimitiveIterator.OfLong next) {
        return new LongPipe(next, closer);
    }

    public PrimitiveIterator.OfLong iterator() {
        return take();
    }

    public Spliterator<Long> spliterator() {
        return Spliterators.spliteratorUnknownSize((Iterator<Long>) take(), Spliterator.ORDERED);
    }

    public boolean isParallel() {
        return closer.parallel;
    }

    public LongStream sequential() {
        closer.parallel = false;
        return this;
    }

    public LongStream parallel() {
        closer.parallel = true;
        return this;
    }

    public LongStream unordered() {
        return this;
    }

    public LongStream onClose(Runnable closeHandler) {
        if (used) throw new IllegalStateException("stream has already been operated upon or closed");
        closer.add(closeHandler);
        return this;
    }

    public void close() {
        closer.close();
    }

    public LongStream filter(final LongPredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfLong up = take();
        return then(new Lookahead() {
            boolean advance() {
                while (up.hasNext()) {
                    long t = up.nextLong();
                    if (predicate.test(t)) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public LongStream map(final LongUnaryOperator mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfLong up = take();
        return then(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public long nextLong() {
                return mapper.applyAsLong(up.nextLong());
            }
        });
    }

    public <U> Stream<U> mapToObj(final LongFunction<? extends U> mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfLong up = take();
        return new RefPipe<U>(new Iterator<U>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public U next() {
                return mapper.apply(up.nextLong());
            }
        }, closer);
    }

    public DoubleStream asDoubleStream() {
        final PrimitiveIterator.OfLong up = take();
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                return up.nextLong();
            }
        }, closer);
    }

    public Stream<Long> boxed() {
        final PrimitiveIterator.OfLong up = take();
        return new RefPipe<Long>(new Iterator<Long>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public Long next() {
                return Long.valueOf(up.nextLong());
            }
        }, closer);
    }

    public IntStream mapToInt(final LongToIntFunction mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfLong up = take();
        return new IntPipe(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public int nextInt() {
                return mapper.applyAsInt(up.nextLong());
            }
        }, closer);
    }

    public DoubleStream mapToDouble(final LongToDoubleFunction mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfLong up = take();
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                return mapper.applyAsDouble(up.nextLong());
            }
        }, closer);
    }

    public LongStream flatMap(LongFunction<? extends LongStream> mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfLong up = take();
        final LongFunction<? extends LongStream> f = mapper;
        final RefPipe.FlatIterator<Long, LongStream> flat = new RefPipe.FlatIterator<Long, LongStream>(
                (Iterator<Long>) up, new java.util.function.Function<Long, LongStream>() {
                    public LongStream apply(Long v) {
                        return f.apply(v.longValue());
                    }
                });
        return then(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return flat.inner() != null;
            }

            public long nextLong() {
                Iterator<?> i = flat.inner();
                if (i == null) throw new NoSuchElementException();
                return ((PrimitiveIterator.OfLong) i).nextLong();
            }
        });
    }

    public LongStream distinct() {
        final PrimitiveIterator.OfLong up = take();
        return then(new Lookahead() {
            final HashSet<Long> seen = new HashSet<Long>();

            boolean advance() {
                while (up.hasNext()) {
                    long t = up.nextLong();
                    if (seen.add(Long.valueOf(t))) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public LongStream sorted() {
        final PrimitiveIterator.OfLong up = take();
        return then(new Lookahead() {
            long[] all;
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

    public LongStream peek(final LongConsumer action) {
        Objects.requireNonNull(action);
        final PrimitiveIterator.OfLong up = take();
        return then(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public long nextLong() {
                long t = up.nextLong();
                action.accept(t);
                return t;
            }
        });
    }

    public LongStream limit(final long maxSize) {
        if (maxSize < 0) throw new IllegalArgumentException(Long.toString(maxSize));
        final PrimitiveIterator.OfLong up = take();
        return then(new PrimitiveIterator.OfLong() {
            long left = maxSize;

            public boolean hasNext() {
                return left > 0 && up.hasNext();
            }

            public long nextLong() {
                if (left <= 0) throw new NoSuchElementException();
                left--;
                return up.nextLong();
            }
        });
    }

    public LongStream skip(final long n) {
        if (n < 0) throw new IllegalArgumentException(Long.toString(n));
        final PrimitiveIterator.OfLong up = take();
        return then(new PrimitiveIterator.OfLong() {
            long toSkip = n;

            public boolean hasNext() {
                while (toSkip > 0 && up.hasNext()) {
                    up.nextLong();
                    toSkip--;
                }
                return up.hasNext();
            }

            public long nextLong() {
                hasNext();
                return up.nextLong();
            }
        });
    }

    public LongStream takeWhile(final LongPredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfLong up = take();
        return then(new Lookahead() {
            boolean advance() {
                if (!up.hasNext()) return false;
                long t = up.nextLong();
                if (!predicate.test(t)) return false;
                item = t;
                return true;
            }
        });
    }

    public LongStream dropWhile(final LongPredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfLong up = take();
        return then(new Lookahead() {
            boolean dropping = true;

            boolean advance() {
                while (up.hasNext()) {
                    long t = up.nextLong();
                    if (dropping && predicate.test(t)) continue;
                    dropping = false;
                    item = t;
                    return true;
                }
                return false;
            }
        });
    }

    public void forEach(LongConsumer action) {
        Objects.requireNonNull(action);
        PrimitiveIterator.OfLong i = take();
        while (i.hasNext()) action.accept(i.nextLong());
    }

    public void forEachOrdered(LongConsumer action) {
        forEach(action);
    }

    static long[] drain(PrimitiveIterator.OfLong i) {
        long[] a = new long[16];
        int n = 0;
        while (i.hasNext()) {
            if (n == a.length) a = Arrays.copyOf(a, n * 2);
            a[n++] = i.nextLong();
        }
        return Arrays.copyOf(a, n);
    }

    public long[] toArray() {
        return drain(take());
    }

    public long reduce(long identity, LongBinaryOperator op) {
        Objects.requireNonNull(op);
        PrimitiveIterator.OfLong i = take();
        long r = identity;
        while (i.hasNext()) r = op.applyAsLong(r, i.nextLong());
        return r;
    }

    public OptionalLong reduce(LongBinaryOperator op) {
        Objects.requireNonNull(op);
        PrimitiveIterator.OfLong i = take();
        if (!i.hasNext()) return OptionalLong.empty();
        long r = i.nextLong();
        while (i.hasNext()) r = op.applyAsLong(r, i.nextLong());
        return OptionalLong.of(r);
    }

    public <R> R collect(Supplier<R> supplier, ObjLongConsumer<R> accumulator, BiConsumer<R, R> combiner) {
        Objects.requireNonNull(supplier);
        Objects.requireNonNull(accumulator);
        Objects.requireNonNull(combiner);
        PrimitiveIterator.OfLong i = take();
        R r = supplier.get();
        while (i.hasNext()) accumulator.accept(r, i.nextLong());
        return r;
    }

    public long sum() {
        PrimitiveIterator.OfLong i = take();
        long s = 0;
        while (i.hasNext()) s += i.nextLong();
        return s;
    }

    public OptionalLong min() {
        PrimitiveIterator.OfLong i = take();
        if (!i.hasNext()) return OptionalLong.empty();
        long r = i.nextLong();
        while (i.hasNext()) r = Math.min(r, i.nextLong());
        return OptionalLong.of(r);
    }

    public OptionalLong max() {
        PrimitiveIterator.OfLong i = take();
        if (!i.hasNext()) return OptionalLong.empty();
        long r = i.nextLong();
        while (i.hasNext()) r = Math.max(r, i.nextLong());
        return OptionalLong.of(r);
    }

    public long count() {
        PrimitiveIterator.OfLong i = take();
        long n = 0;
        while (i.hasNext()) {
            i.nextLong();
            n++;
        }
        return n;
    }

    public OptionalDouble average() {
        LongSummaryStatistics s = summaryStatistics();
        return s.getCount() == 0 ? OptionalDouble.empty() : OptionalDouble.of(s.getAverage());
    }

    public LongSummaryStatistics summaryStatistics() {
        PrimitiveIterator.OfLong i = take();
        LongSummaryStatistics s = new LongSummaryStatistics();
        while (i.hasNext()) s.accept(i.nextLong());
        return s;
    }

    public boolean anyMatch(LongPredicate predicate) {
        Objects.requireNonNull(predicate);
        PrimitiveIterator.OfLong i = take();
        while (i.hasNext()) if (predicate.test(i.nextLong())) return true;
        return false;
    }

    public boolean allMatch(LongPredicate predicate) {
        Objects.requireNonNull(predicate);
        PrimitiveIterator.OfLong i = take();
        while (i.hasNext()) if (!predicate.test(i.nextLong())) return false;
        return true;
    }

    public boolean noneMatch(LongPredicate predicate) {
        return !anyMatch(predicate);
    }

    public OptionalLong findFirst() {
        PrimitiveIterator.OfLong i = take();
        return i.hasNext() ? OptionalLong.of(i.nextLong()) : OptionalLong.empty();
    }

    public OptionalLong findAny() {
        return findFirst();
    }
}
