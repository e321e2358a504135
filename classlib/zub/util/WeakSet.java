/* A set of objects held weakly: the collector drops elements nothing else
 * keeps alive. The VM relies on the storage array and the count being the
 * first two fields; every operation is native. */
package zub.util;

public class WeakSet {
    private Object[] storage;
    private int count;

    public WeakSet() {
        this(10);
    }

    public WeakSet(int capacity) {
        storage = new Object[capacity < 1 ? 1 : capacity];
    }

    public native boolean isEmpty();

    public native void add(Object o);

    public native void remove(Object o);

    public native boolean contains(Object o);

    /** A new array of the elements still alive. */
    public native Object[] getRefs();

    /** The first element the finder accepts, or null. */
    public native Object find(ObjectFinder finder);

    public native void clear();
}
