/* A collection without duplicates. */
package java.util;

public interface Set<E> extends Collection<E> {
}
