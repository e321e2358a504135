/* Picks an object out of a collection (see WeakSet.find). */
package zub.util;

public interface ObjectFinder {
    boolean lookingFor(Object o);
}
