/* Spliterators over collections, arrays and iterators; they walk in order and do not split. */
package java.util;

import java.util.function.Consumer;

public final class Spliterators {
    private Spliterators() {
    }

    public static <T> Spliterator<T> spliterator(Collection<? extends T> c, int characteristics) {
        return new IteratorSpliterator<T>(c, null, -1, characteristics | Spliterator.SIZED | Spliterator.SUBSIZED);
    }

    public static <T> Spliterator<T> spliterator(Iterator<? extends T> iterator, long size, int characteristics) {
        return new IteratorSpliterator<T>(null, iterator, size, characteristics | Spliterator.SIZED | Spliterator.SUBSIZED);
    }

    public static <T> Spliterator<T> spliteratorUnknownSize(Iterator<? extends T> iterator, int characteristics) {
        return new IteratorSpliterator<T>(null, Objects.requireNonNull(iterator), Long.MAX_VALUE,
                                          characteristics & ~(Spliterator.SIZED | Spliterator.SUBSIZED));
    }

    public static <T> Spliterator<T> spliterator(Object[] array, int characteristics) {
        return spliterator(array, 0, array.length, characteristics);
    }

    public static <T> Spliterator<T> spliterator(Object[] array, int from, int to, int characteristics) {
        Objects.checkFromToIndex(from, to, array.length);
        return new IteratorSpliterator<T>(null, (Iterator<T>) Arrays.asList(array).subList(from, to).iterator(),
                                          to - from, characteristics | Spliterator.SIZED | Spliterator.SUBSIZED);
    }

    public static <T> Spliterator<T> emptySpliterator() {
        return new IteratorSpliterator<T>(null, Collections.<T>emptyList().iterator(), 0,
                                          Spliterator.SIZED | Spliterator.SUBSIZED);
    }

    public static <T> Iterator<T> iterator(final Spliterator<? extends T> spliterator) {
        Objects.requireNonNull(spliterator);
        if (spliterator instanceof IteratorSpliterator) {
            IteratorSpliterator<T> s = (IteratorSpliterator<T>) spliterator;
            s.start();
            return s.it;
        }
        return new Iterator<T>() {
            boolean ready;
            T next;

            public boolean hasNext() {
                if (!ready) {
                    ready = spliterator.tryAdvance(new Consumer<T>() {
                        public void accept(T t) {
                            next = t;
                        }
                    });
                }
                return ready;
            }

            public T next() {
                if (!hasNext()) throw new NoSuchElementException();
                ready = false;
                T t = next;
                next = null;
                return t;
            }
        };
    }

    /* Walks an iterator, taken from the collection on first use so that the collection may change before. */
    static final class IteratorSpliterator<T> implements Spliterator<T> {
        private final Collection<? extends T> collection;
        Iterator<T> it;
        private long size;
        private final int characteristics;

        IteratorSpliterator(Collection<? extends T> collection, Iterator<? extends T> it, long size, int characteristics) {
            this.collection = collection;
            this.it = (Iterator<T>) it;
            this.size = size;
            this.characteristics = characteristics;
        }

        void start() {
            if (it == null) {
                it = (Iterator<T>) collection.iterator();
                size = collection.size();
            }
        }

        public boolean tryAdvance(Consumer<? super T> action) {
            Objects.requireNonNull(action);
            start();
            if (!it.hasNext()) return false;
            action.accept(it.next());
            return true;
        }

        public void forEachRemaining(Consumer<? super T> action) {
            Objects.requireNonNull(action);
            start();
            it.forEachRemaining(action);
        }

        public Spliterator<T> trySplit() {
            return null;
        }

        public long estimateSize() {
            if (it == null) return collection.size();
            return size;
        }

        public int characteristics() {
            return characteristics;
        }

        public Comparator<? super T> getComparator() {
            if ((characteristics & Spliterator.SORTED) != 0) return null;
            throw new IllegalStateException();
        }
    }
}
