/* Streams over spliterators, for collections and other sources. */
package java.util.stream;

import java.util.Objects;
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
}
