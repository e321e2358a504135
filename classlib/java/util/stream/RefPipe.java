/* A sequential stream of objects: every stage pulls its elements from the iterator of the stage before. */
package java.util.stream;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashSet;
import java.util.Iterator;
import java.util.List;
import java.util.NoSuchElementException;
import java.util.Objects;
import java.util.Optional;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.Spliterators;
import java.util.function.BiConsumer;
import java.util.function.BiFunction;
import java.util.function.BinaryOperator;
import java.util.function.Consumer;
import java.util.function.DoubleConsumer;
import java.util.function.Function;
import java.util.function.IntConsumer;
import java.util.function.IntFunction;
import java.util.function.LongConsumer;
import java.util.function.Predicate;
import java.util.function.Supplier;
import java.util.function.ToDoubleFunction;
import java.util.function.ToIntFunction;
import java.util.function.ToLongFunction;

final class RefPipe<T> implements Stream<T> {
    private final Iterator<T> it;
    final Closer closer;
    private boolean used;

    RefPipe(Iterator<? extends T> it, Closer closer) {
        this.it = (Iterator<T>) it;
        this.closer = closer;
    }

    static <T> Stream<T> of(Iterator<? extends T> it) {
        return new RefPipe<T>(it, new Closer());
    }

    /* The close handlers and parallel flag that every stage of one pipeline shares. */
    static final class Closer {
        ArrayList<Runnable> handlers;
        boolean closed;
        boolean parallel;

        void add(Runnable r) {
            Objects.requireNonNull(r);
            if (closed) throw new IllegalStateException("stream has already been operated upon or closed");
            if (handlers == null) handlers = new ArrayList<Runnable>();
            handlers.add(r);
        }

        void close() {
            if (closed) return;
            closed = true;
            if (handlers == null) return;
            RuntimeException first = null;
            Error firstError = null;
            for (int i = 0; i < handlers.size(); i++) {
                try {
                    handlers.get(i).run();
                } catch (RuntimeException e) {
                    if (first == null && firstError == null) first = e;
                    else (first != null ? (Throwable) first : firstError).addSuppressed(e);
                } catch (Error e) {
                    if (first == null && firstError == null) firstError = e;
                    else (first != null ? (Throwable) first : firstError).addSuppressed(e);
                }
            }
            handlers = null;
            if (first != null) throw first;
            if (firstError != null) throw firstError;
        }
    }

    /* An iterator that finds its next element ahead of time with advance(). */
    abstract static class Lookahead<T> implements Iterator<T> {
        T item;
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

        public T next() {
            if (!hasNext()) throw new NoSuchElementException();
            ready = false;
            T t = item;
            item = null;
            return t;
        }
    }

    static final class ListBuilder<T> implements Stream.Builder<T> {
        private ArrayList<T> items = new ArrayList<T>();

        public void accept(T t) {
            if (items == null) throw new IllegalStateException();
            items.add(t);
        }

        public Stream<T> build() {
            if (items == null) throw new IllegalStateException();
            ArrayList<T> l = items;
            items = null;
            return RefPipe.of(l.iterator());
        }
    }

    static <T> Stream<T> concat(final Stream<? extends T> a, final Stream<? extends T> b) {
        Objects.requireNonNull(a);
        Objects.requireNonNull(b);
        final Iterator<? extends T> ia = a.iterator();
        final Iterator<? extends T> ib = b.iterator();
        Closer c = new Closer();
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
        return new RefPipe<T>(new Iterator<T>() {
            public boolean hasNext() {
                return ia.hasNext() || ib.hasNext();
            }

            public T next() {
                return ia.hasNext() ? ia.next() : ib.next();
            }
        }, c);
    }

    /* The lesser (or, with min false, the greater) of two; the first on a tie. The library calls no static
     * interface methods (a pooled class reaches static methods of classes only), so not BinaryOperator.minBy. */
    static <T> BinaryOperator<T> smaller(final Comparator<? super T> comparator, final boolean min) {
        Objects.requireNonNull(comparator);
        return new BinaryOperator<T>() {
            public T apply(T a, T b) {
                int c = comparator.compare(a, b);
                return (min ? c <= 0 : c >= 0) ? a : b;
            }
        };
    }

    Iterator<T> take() {
        if (used || closer.closed) throw new IllegalStateException("stream has already been operated upon or closed");
        used = true;
        return it;
    }

    private <R> Stream<R> then(Iterator<? extends R> next) {
        return new RefPipe<R>(next, closer);
    }

    // ---- BaseStream

    public Iterator<T> iterator() {
        return take();
    }

    public Spliterator<T> spliterator() {
        return Spliterators.spliteratorUnknownSize(take(), Spliterator.ORDERED);
    }

    public boolean isParallel() {
        return closer.parallel;
    }

    public Stream<T> sequential() {
        closer.parallel = false;
        return this;
    }

    public Stream<T> parallel() {
        closer.parallel = true;
        return this;
    }

    public Stream<T> unordered() {
        return this;
    }

    public Stream<T> onClose(Runnable closeHandler) {
        if (used) throw new IllegalStateException("stream has already been operated upon or closed");
        closer.add(closeHandler);
        return this;
    }

    public void close() {
        closer.close();
    }

    // ---- intermediate operations

    public Stream<T> filter(final Predicate<? super T> predicate) {
        Objects.requireNonNull(predicate);
        final Iterator<T> up = take();
        return then(new Lookahead<T>() {
            boolean advance() {
                while (up.hasNext()) {
                    T t = up.next();
                    if (predicate.test(t)) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public <R> Stream<R> map(final Function<? super T, ? extends R> mapper) {
        Objects.requireNonNull(mapper);
        final Iterator<T> up = take();
        return then(new Iterator<R>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public R next() {
                return mapper.apply(up.next());
            }
        });
    }

    public IntStream mapToInt(final ToIntFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        final Iterator<T> up = take();
        return new IntPipe(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public int nextInt() {
                return mapper.applyAsInt(up.next());
            }
        }, closer);
    }

    public LongStream mapToLong(final ToLongFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        final Iterator<T> up = take();
        return new LongPipe(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public long nextLong() {
                return mapper.applyAsLong(up.next());
            }
        }, closer);
    }

    public DoubleStream mapToDouble(final ToDoubleFunction<? super T> mapper) {
        Objects.requireNonNull(mapper);
        final Iterator<T> up = take();
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public double nextDouble() {
                return mapper.applyAsDouble(up.next());
            }
        }, closer);
    }

    /* Walks the streams a mapper gives, closing each when it is used up. */
    static final class FlatIterator<T, S extends BaseStream<?, ?>> {
        private final Iterator<T> up;
        private final Function<? super T, ? extends S> mapper;
        private S current;
        private Iterator<?> inner;

        FlatIterator(Iterator<T> up, Function<? super T, ? extends S> mapper) {
            this.up = up;
            this.mapper = mapper;
        }

        /* The iterator of the stream that holds the next element, or null at the end. */
        Iterator<?> inner() {
            while (inner == null || !inner.hasNext()) {
                if (current != null) {
                    S s = current;
                    current = null;
                    inner = null;
                    s.close();
                }
                if (!up.hasNext()) return null;
                S s = mapper.apply(up.next());
                if (s != null) {
                    current = s;
                    inner = s.iterator();
                }
            }
            return inner;
        }
    }

    public <R> Stream<R> flatMap(Function<? super T, ? extends Stream<? extends R>> mapper) {
        Objects.requireNonNull(mapper);
        final FlatIterator<T, Stream<? extends R>> f = new FlatIterator<T, Stream<? extends R>>(take(), mapper);
        return then(new Iterator<R>() {
            public boolean hasNext() {
                return f.inner() != null;
            }

            public R next() {
                Iterator<?> i = f.inner();
                if (i == null) throw new NoSuchElementException();
                return (R) i.next();
            }
        });
    }

    public IntStream flatMapToInt(Function<? super T, ? extends IntStream> mapper) {
        Objects.requireNonNull(mapper);
        final FlatIterator<T, IntStream> f = new FlatIterator<T, IntStream>(take(), mapper);
        return new IntPipe(new PrimitiveIterator.OfInt() {
            public boolean hasNext() {
                return f.inner() != null;
            }

            public int nextInt() {
                Iterator<?> i = f.inner();
                if (i == null) throw new NoSuchElementException();
                return ((PrimitiveIterator.OfInt) i).nextInt();
            }
        }, closer);
    }

    public LongStream flatMapToLong(Function<? super T, ? extends LongStream> mapper) {
        Objects.requireNonNull(mapper);
        final FlatIterator<T, LongStream> f = new FlatIterator<T, LongStream>(take(), mapper);
        return new LongPipe(new PrimitiveIterator.OfLong() {
            public boolean hasNext() {
                return f.inner() != null;
            }

            public long nextLong() {
                Iterator<?> i = f.inner();
                if (i == null) throw new NoSuchElementException();
                return ((PrimitiveIterator.OfLong) i).nextLong();
            }
        }, closer);
    }

    public DoubleStream flatMapToDouble(Function<? super T, ? extends DoubleStream> mapper) {
        Objects.requireNonNull(mapper);
        final FlatIterator<T, DoubleStream> f = new FlatIterator<T, DoubleStream>(take(), mapper);
        return new DoublePipe(new PrimitiveIterator.OfDouble() {
            public boolean hasNext() {
                return f.inner() != null;
            }

            public double nextDouble() {
                Iterator<?> i = f.inner();
                if (i == null) throw new NoSuchElementException();
                return ((PrimitiveIterator.OfDouble) i).nextDouble();
            }
        }, closer);
    }

    public <R> Stream<R> mapMulti(final BiConsumer<? super T, ? super Consumer<R>> mapper) {
        Objects.requireNonNull(mapper);
        final Iterator<T> up = take();
        return then(new Lookahead<R>() {
            final ArrayList<R> buffer = new ArrayList<R>();
            int pos;
            final Consumer<R> sink = new Consumer<R>() {
                public void accept(R r) {
                    buffer.add(r);
                }
            };

            boolean advance() {
                while (pos >= buffer.size()) {
                    buffer.clear();
                    pos = 0;
                    if (!up.hasNext()) return false;
                    mapper.accept(up.next(), sink);
                }
                item = buffer.get(pos++);
                return true;
            }
        });
    }

    public Stream<T> distinct() {
        final Iterator<T> up = take();
        return then(new Lookahead<T>() {
            final HashSet<T> seen = new HashSet<T>();

            boolean advance() {
                while (up.hasNext()) {
                    T t = up.next();
                    if (seen.add(t)) {
                        item = t;
                        return true;
                    }
                }
                return false;
            }
        });
    }

    public Stream<T> sorted() {
        return sorted(null);
    }

    public Stream<T> sorted(final Comparator<? super T> comparator) {
        final Iterator<T> up = take();
        return then(new Lookahead<T>() {
            Object[] all;
            int pos;

            boolean advance() {
                if (all == null) {
                    ArrayList<T> l = new ArrayList<T>();
                    while (up.hasNext()) l.add(up.next());
                    all = l.toArray();
                    if (comparator == null) Arrays.sort(all);
                    else Arrays.sort(all, (Comparator<Object>) comparator);
                }
                if (pos >= all.length) return false;
                item = (T) all[pos];
                all[pos++] = null;
                return true;
            }
        });
    }

    public Stream<T> peek(final Consumer<? super T> action) {
        Objects.requireNonNull(action);
        final Iterator<T> up = take();
        return then(new Iterator<T>() {
            public boolean hasNext() {
                return up.hasNext();
            }

            public T next() {
                T t = up.next();
                action.accept(t);
                return t;
            }
        });
    }

    public Stream<T> limit(final long maxSize) {
        if (maxSize < 0) throw new IllegalArgumentException(Long.toString(maxSize));
        final Iterator<T> up = take();
        return then(new Iterator<T>() {
            long left = maxSize;

            public boolean hasNext() {
                return left > 0 && up.hasNext();
            }

            public T next() {
                if (left <= 0) throw new NoSuchElementException();
                left--;
                return up.next();
            }
        });
    }

    public Stream<T> skip(final long n) {
        if (n < 0) throw new IllegalArgumentException(Long.toString(n));
        final Iterator<T> up = take();
        return then(new Iterator<T>() {
            long toSkip = n;

            public boolean hasNext() {
                while (toSkip > 0 && up.hasNext()) {
                    up.next();
                    toSkip--;
                }
                return up.hasNext();
            }

            public T next() {
                hasNext();
                return up.next();
            }
        });
    }

    public Stream<T> takeWhile(final Predicate<? super T> predicate) {
        Objects.requireNonNull(predicate);
        final Iterator<T> up = take();
        return then(new Lookahead<T>() {
            boolean advance() {
                if (!up.hasNext()) return false;
                T t = up.next();
                if (!predicate.test(t)) return false;
                item = t;
                return true;
            }
        });
    }

    public Stream<T> dropWhile(final Predicate<? super T> predicate) {
        Objects.requireNonNull(predicate);
        final Iterator<T> up = take();
        return then(new Lookahead<T>() {
            boolean dropping = true;

            boolean advance() {
                while (up.hasNext()) {
                    T t = up.next();
                    if (dropping && predicate.test(t)) continue;
                    dropping = false;
                    item = t;
                    return true;
                }
                return false;
            }
        });
    }

    // ---- terminal operations

    public void forEach(Consumer<? super T> action) {
        Objects.requireNonNull(action);
        Iterator<T> i = take();
        while (i.hasNext()) action.accept(i.next());
    }

    public void forEachOrdered(Consumer<? super T> action) {
        forEach(action);
    }

    private ArrayList<T> drain() {
        Iterator<T> i = take();
        ArrayList<T> l = new ArrayList<T>();
        while (i.hasNext()) l.add(i.next());
        return l;
    }

    public Object[] toArray() {
        return drain().toArray();
    }

    public <A> A[] toArray(IntFunction<A[]> generator) {
        Object[] all = drain().toArray();
        A[] out = generator.apply(all.length);
        if (out.length != all.length)
            throw new IllegalStateException("Begin size " + all.length + " is not equal to fixed size " + out.length);
        System.arraycopy(all, 0, out, 0, all.length);
        return out;
    }

    public T reduce(T identity, BinaryOperator<T> accumulator) {
        Objects.requireNonNull(accumulator);
        Iterator<T> i = take();
        T r = identity;
        while (i.hasNext()) r = accumulator.apply(r, i.next());
        return r;
    }

    public Optional<T> reduce(BinaryOperator<T> accumulator) {
        Objects.requireNonNull(accumulator);
        Iterator<T> i = take();
        if (!i.hasNext()) return Optional.empty();
        T r = i.next();
        while (i.hasNext()) r = accumulator.apply(r, i.next());
        return Optional.of(r);
    }

    public <U> U reduce(U identity, BiFunction<U, ? super T, U> accumulator, BinaryOperator<U> combiner) {
        Objects.requireNonNull(accumulator);
        Objects.requireNonNull(combiner);
        Iterator<T> i = take();
        U r = identity;
        while (i.hasNext()) r = accumulator.apply(r, i.next());
        return r;
    }

    public <R> R collect(Supplier<R> supplier, BiConsumer<R, ? super T> accumulator, BiConsumer<R, R> combiner) {
        Objects.requireNonNull(supplier);
        Objects.requireNonNull(accumulator);
        Objects.requireNonNull(combiner);
        Iterator<T> i = take();
        R r = supplier.get();
        while (i.hasNext()) accumulator.accept(r, i.next());
        return r;
    }

    public <R, A> R collect(Collector<? super T, A, R> collector) {
        Objects.requireNonNull(collector);
        Iterator<T> i = take();
        A a = collector.supplier().get();
        BiConsumer<A, ? super T> acc = collector.accumulator();
        while (i.hasNext()) ((BiConsumer<A, T>) acc).accept(a, i.next());
        if (collector.characteristics().contains(Collector.Characteristics.IDENTITY_FINISH)) return (R) a;
        return collector.finisher().apply(a);
    }

    public List<T> toList() {
        return Collections.unmodifiableList(drain());
    }

    public Optional<T> min(Comparator<? super T> comparator) {
        return reduce(RefPipe.<T>smaller(comparator, true));
    }

    public Optional<T> max(Comparator<? super T> comparator) {
        return reduce(RefPipe.<T>smaller(comparator, false));
    }

    public long count() {
        Iterator<T> i = take();
        long n = 0;
        while (i.hasNext()) {
            i.next();
            n++;
        }
        return n;
    }

    public boolean anyMatch(Predicate<? super T> predicate) {
        Objects.requireNonNull(predicate);
        Iterator<T> i = take();
        while (i.hasNext()) if (predicate.test(i.next())) return true;
        return false;
    }

    public boolean allMatch(Predicate<? super T> predicate) {
        Objects.requireNonNull(predicate);
        Iterator<T> i = take();
        while (i.hasNext()) if (!predicate.test(i.next())) return false;
        return true;
    }

    public boolean noneMatch(Predicate<? super T> predicate) {
        return !anyMatch(predicate);
    }

    public Optional<T> findFirst() {
        Iterator<T> i = take();
        return i.hasNext() ? Optional.of(i.next()) : Optional.<T>empty();
    }

    public Optional<T> findAny() {
        return findFirst();
    }
}
