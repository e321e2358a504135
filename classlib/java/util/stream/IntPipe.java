/* A sequential stream of int values pulled from the iterator of the stage before. */
package java.util.stream;

import java.util.Arrays;
import java.util.IntSummaryStatistics;
import java.util.HashSet;
import java.util.Iterator;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.OptionalDouble;
import java.util.OptionalInt;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.Spliterators;
import java.util.function.BiConsumer;
import java.util.function.IntBinaryOperator;
import java.util.function.IntConsumer;
import java.util.function.IntFunction;
import java.util.function.IntPredicate;
import java.util.function.IntUnaryOperator;
import java.util.function.ObjIntConsumer;
import java.util.function.Supplier;
import java.util.function.IntToLongFunction;
import java.util.function.IntToDoubleFunction;

final class IntPipe implements IntStream {
    private final PrimitiveIterator.OfInt it;
    final RefPipe.Closer closer;
    private boolean used;

    IntPipe(PrimitiveIterator.OfInt it, RefPipe.Closer closer) {
        this.it = it;
        this.closer = closer;
    }

    static IntStream of(PrimitiveIterator.OfInt it) {
        return new IntPipe(it, new RefPipe.Closer());
    }

    static IntStream over(final int[] values) {
        return of(new PrimitiveIterator.OfInt() {
            int pos;

            public boolean hasNext() {
                return pos < values.length;
            }

            public int nextInt() {
                if (pos >= values.length) throw new NoSuchElementException();
                return values[pos++];
            }
        });
    }

    /* A growing array behind IntStream.builder(). */
    static final class ArrayBuilder implements IntStream.Builder {
        private int[] items = new int[8];
        private int count;
        private boolean built;

        public void accept(int t) {
            if (built) throw new IllegalStateException();
            if (count == items.length) items = Arrays.copyOf(items, count * 2);
            items[count++] = t;
        }

        public IntStream build() {
            if (built) throw new IllegalStateException();
            built = true;
            return over(Arrays.copyOf(items, count));
        }
    }

    static IntStream concat(final IntStream a, final IntStream b) {
        Objects.requireNonNull(a);
        Objects.requireNonNull(b);
        final PrimitiveIterator.OfInt ia = a.iterator();
        final PrimitiveIterator.OfInt ib = b.iterator();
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
        return new IntPipe(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return ia.hasNext() || ib.hasNext();
            }

            public int nextInt() {
                return ia.hasNext() ? ia.nextInt() : ib.nextInt();
            }
        }, c);
    }

    /* An iterator that finds its next value ahead of time with advance(). */
    abstract static class Lookahead implements PrimitiveIterator.OfInt {
        int item;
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

        public int nextInt() {
            if (!hasNext()) throw new NoSuchElementException();
            ready = false;
            return item;
        }
    }

    PrimitiveIterator.OfInt take() {
        if (used || closer.closed) throw new IllegalStateException("stream has already been operated upon or closed");
        used = true;
        return it;
    }

    private IntStream then(PrimitiveIterator.OfInt next) {
        return new IntPipe(next, closer);
    }

    public PrimitiveIterator.OfInt iterator() {
        return take();
    }

    public Spliterator<Integer> spliterator() {
        return Spliterators.spliteratorUnknownSize((Iterator<Integer>) take(), Spliterator.ORDERED);
    }

    public boolean isParallel() {
        return closer.parallel;
    }

    public IntStream sequential() {
        closer.parallel = false;
        return this;
    }

    public IntStream parallel() {
        closer.parallel = true;
        return this;
    }

    public IntStream unordered() {
        return this;
    }

    public IntStream onClose(Runnable closeHandler) {
        if (used) throw new IllegalStateException("stream has already been operated upon or closed");
        closer.add(closeHandler);
        return this;
    }

    public void close() {
        closer.close();
    }

    public IntStream filter(final IntPredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfInt up = take();
        return then(new Lookahead() {
            boolean advance() {
                while (up.hasNext()) {
                    int t = up.nextInt();
                    if (predicate.test(t)) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public IntStream map(final IntUnaryOperator mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfInt up = take();
        return then(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public int nextInt() {
                return mapper.applyAsInt(up.nextInt());
            }
        });
    }

    public <U> Stream<U> mapToObj(final IntFunction<? extends U> mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfInt up = take();
        return new RefPipe<U>(new Iterator<U>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public U next() {
                return mapper.apply(up.nextInt());
            }
        }, closer);
    }

    public LongStream asLongStream() {
        final PrimitiveIterator.OfInt up = take();
        return new LongPipe(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public long nextLong() {
                return up.nextInt();
            }
        }, closer);
    }

    public DoubleStream asDoubleStream() {
        final PrimitiveIterator.OfInt up = take();
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                return up.nextInt();
            }
        }, closer);
    }

    public Stream<Integer> boxed() {
        final PrimitiveIterator.OfInt up = take();
        return new RefPipe<Integer>(new Iterator<Integer>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public Integer next() {
                return Integer.valueOf(up.nextInt());
            }
        }, closer);
    }

    public LongStream mapToLong(final IntToLongFunction mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfInt up = take();
        return new LongPipe(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public long nextLong() {
                return mapper.applyAsLong(up.nextInt());
            }
        }, closer);
    }

    public DoubleStream mapToDouble(final IntToDoubleFunction mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfInt up = take();
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                return mapper.applyAsDouble(up.nextInt());
            }
        }, closer);
    }

    public IntStream flatMap(IntFunction<? extends IntStream> mapper) {
        Objects.requireNonNull(mapper);
        final PrimitiveIterator.OfInt up = take();
        final IntFunction<? extends IntStream> f = mapper;
        final RefPipe.FlatIterator<Integer, IntStream> flat = new RefPipe.FlatIterator<Integer, IntStream>(
                (Iterator<Integer>) up, new java.util.function.Function<Integer, IntStream>() {
                    public IntStream apply(Integer v) {
                        return f.apply(v.intValue());
                    }
                });
        return then(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return flat.inner() != null;
            }

            public int nextInt() {
                Iterator<?> i = flat.inner();
                if (i == null) throw new NoSuchElementException();
                return ((PrimitiveIterator.OfInt) i).nextInt();
            }
        });
    }

    public IntStream distinct() {
        final PrimitiveIterator.OfInt up = take();
        return then(new Lookahead() {
            final HashSet<Integer> seen = new HashSet<Integer>();

            boolean advance() {
                while (up.hasNext()) {
                    int t = up.nextInt();
                    if (seen.add(Integer.valueOf(t))) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public IntStream sorted() {
        final PrimitiveIterator.OfInt up = take();
        return then(new Lookahead() {
            int[] all;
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

    public IntStream peek(final IntConsumer action) {
        Objects.requireNonNull(action);
        final PrimitiveIterator.OfInt up = take();
        return then(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public int nextInt() {
                int t = up.nextInt();
                action.accept(t);
                return t;
            }
        });
    }

    public IntStream limit(final long maxSize) {
        if (maxSize < 0) throw new IllegalArgumentException(Long.toString(maxSize));
        final PrimitiveIterator.OfInt up = take();
        return then(new PrimitiveIterator.OfInt() {
            long left = maxSize;

            public boolean hasNext() {
                return left > 0 && up.hasNext();
            }

            public int nextInt() {
                if (left <= 0) throw new NoSuchElementException();
                left--;
                return up.nextInt();
            }
        });
    }

    public IntStream skip(final long n) {
        if (n < 0) throw new IllegalArgumentException(Long.toString(n));
        final PrimitiveIterator.OfInt up = take();
        return then(new PrimitiveIterator.OfInt() {
            long toSkip = n;

            public boolean hasNext() {
                while (toSkip > 0 && up.hasNext()) {
                    up.nextInt();
                    toSkip--;
                }
                return up.hasNext();
            }

            public int nextInt() {
                hasNext();
                return up.nextInt();
            }
        });
    }

    public IntStream takeWhile(final IntPredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfInt up = take();
        return then(new Lookahead() {
            boolean advance() {
                if (!up.hasNext()) return false;
                int t = up.nextInt();
                if (!predicate.test(t)) return false;
                item = t;
                return true;
            }
        });
    }

    public IntStream dropWhile(final IntPredicate predicate) {
        Objects.requireNonNull(predicate);
        final PrimitiveIterator.OfInt up = take();
        return then(new Lookahead() {
            boolean dropping = true;

            boolean advance() {
                while (up.hasNext()) {
                    int t = up.nextInt();
                    if (dropping && predicate.test(t)) continue;
                    dropping = false;
                    item = t;
                    return true;
                }
                return false;
            }
        });
    }

    public void forEach(IntConsumer action) {
        Objects.requireNonNull(action);
        PrimitiveIterator.OfInt i = take();
        while (i.hasNext()) action.accept(i.nextInt());
    }

    public void forEachOrdered(IntConsumer action) {
        forEach(action);
    }

    static int[] drain(PrimitiveIterator.OfInt i) {
        int[] a = new int[16];
        int n = 0;
        while (i.hasNext()) {
            if (n == a.length) a = Arrays.copyOf(a, n * 2);
            a[n++] = i.nextInt();
        }
        return Arrays.copyOf(a, n);
    }

    public int[] toArray() {
        return drain(take());
    }

    public int reduce(int identity, IntBinaryOperator op) {
        Objects.requireNonNull(op);
        PrimitiveIterator.OfInt i = take();
        int r = identity;
        while (i.hasNext()) r = op.applyAsInt(r, i.nextInt());
        return r;
    }

    public OptionalInt reduce(IntBinaryOperator op) {
        Objects.requireNonNull(op);
        PrimitiveIterator.OfInt i = take();
        if (!i.hasNext()) return OptionalInt.empty();
        int r = i.nextInt();
        while (i.hasNext()) r = op.applyAsInt(r, i.nextInt());
        return OptionalInt.of(r);
    }

    public <R> R collect(Supplier<R> supplier, ObjIntConsumer<R> accumulator, BiConsumer<R, R> combiner) {
        Objects.requireNonNull(supplier);
        Objects.requireNonNull(accumulator);
        Objects.requireNonNull(combiner);
        PrimitiveIterator.OfInt i = take();
        R r = supplier.get();
        while (i.hasNext()) accumulator.accept(r, i.nextInt());
        return r;
    }

    public int sum() {
        PrimitiveIterator.OfInt i = take();
        int s = 0;
        while (i.hasNext()) s += i.nextInt();
        return s;
    }

    public OptionalInt min() {
        PrimitiveIterator.OfInt i = take();
        if (!i.hasNext()) return OptionalInt.empty();
        int r = i.nextInt();
        while (i.hasNext()) r = Math.min(r, i.nextInt());
        return OptionalInt.of(r);
    }

    public OptionalInt max() {
        PrimitiveIterator.OfInt i = take();
        if (!i.hasNext()) return OptionalInt.empty();
        int r = i.nextInt();
        while (i.hasNext()) r = Math.max(r, i.nextInt());
        return OptionalInt.of(r);
    }

    public long count() {
        PrimitiveIterator.OfInt i = take();
        long n = 0;
        while (i.hasNext()) {
            i.nextInt();
            n++;
        }
        return n;
    }

    public OptionalDouble average() {
        IntSummaryStatistics s = summaryStatistics();
        return s.getCount() == 0 ? OptionalDouble.empty() : OptionalDouble.of(s.getAverage());
    }

    public IntSummaryStatistics summaryStatistics() {
        PrimitiveIterator.OfInt i = take();
        IntSummaryStatistics s = new IntSummaryStatistics();
        while (i.hasNext()) s.accept(i.nextInt());
        return s;
    }

    public boolean anyMatch(IntPredicate predicate) {
        Objects.requireNonNull(predicate);
        PrimitiveIterator.OfInt i = take();
        while (i.hasNext()) if (predicate.test(i.nextInt())) return true;
        return false;
    }

    public boolean allMatch(IntPredicate predicate) {
        Objects.requireNonNull(predicate);
        PrimitiveIterator.OfInt i = take();
        while (i.hasNext()) if (!predicate.test(i.nextInt())) return false;
        return true;
    }

    public boolean noneMatch(IntPredicate predicate) {
        return !anyMatch(predicate);
    }

    public OptionalInt findFirst() {
        PrimitiveIterator.OfInt i = take();
        return i.hasNext() ? OptionalInt.of(i.nextInt()) : OptionalInt.empty();
    }

    public OptionalInt findAny() {
        return findFirst();
    }
}
