/* Streams over spliterators, for collections and other sources. */
package java.util.stream;

import java.util.Objects;
import java.util.PrimitiveIterator;
import java.util.Spliterator;
import java.util.Spliterators;

public final class StreamSupport {
    private StreamSupport() {
    }

    public static <T> Stream<T> stream(Spliterator<T> spliterator, boolean parallel) {
        Objects.requireNonNull(spliterator);
        Stream<T> s = RefPipe.of(Spliterators.iterator(spliterator));
        return parallel ? s.parallel() : s;
    }

    // Streams over primitive iterators, for the library's own classes outside this package (an
    // interface's static methods are out of their reach).
    public static IntStream intStream(PrimitiveIterator.OfInt iterator, boolean parallel) {
        IntStream s = IntPipe.of(Objects.requireNonNull(iterator));
        return parallel ? s.parallel() : s;
    }

    public static LongStream longStream(PrimitiveIterator.OfLong iterator, boolean parallel) {
        LongStream s = LongPipe.of(Objects.requireNonNull(iterator));
        return parallel ? s.parallel() : s;
    }

    public static DoubleStream doubleStream(PrimitiveIterator.OfDouble iterator, boolean parallel) {
        DoubleStream s = DoublePipe.of(Objects.requireNonNull(iterator));
        return parallel ? s.parallel() : s;
    }
}
