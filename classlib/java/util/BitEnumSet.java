/* The EnumSet of any enum: one bit per constant in a long array. */
package java.util;

final class BitEnumSet<E extends Enum<E>> extends EnumSet<E> {
    private long[] bits;
    private int size;

    BitEnumSet(Class<E> elementType, Enum<?>[] universe) {
        super(elementType, universe);
        bits = new long[(universe.length + 63) >>> 6];
    }

    private int ordinalOf(Object o) {
        if (o == null) return -1;
        Class<?> c = o.getClass();
        if (c != elementType && c.getSuperclass() != elementType) return -1;
        return ((Enum<?>) o).ordinal();
    }

    private E checked(E e) {
        if (e == null) throw new NullPointerException();
        if (ordinalOf(e) < 0) throw new ClassCastException(e.getClass() + " != " + elementType);
        return e;
    }

    private boolean has(int ord) {
        return (bits[ord >>> 6] & (1L << ord)) != 0;
    }

    public int size() {
        return size;
    }

    public boolean isEmpty() {
        return size == 0;
    }

    public boolean contains(Object o) {
        int ord = ordinalOf(o);
        return ord >= 0 && has(ord);
    }

    public boolean add(E e) {
        int ord = checked(e).ordinal();
        if (has(ord)) return false;
        bits[ord >>> 6] |= 1L << ord;
        size++;
        return true;
    }

    public boolean remove(Object o) {
        int ord = ordinalOf(o);
        if (ord < 0 || !has(ord)) return false;
        bits[ord >>> 6] &= ~(1L << ord);
        size--;
        return true;
    }

    public void clear() {
        Arrays.fill(bits, 0L);
        size = 0;
    }

    void addAll() {
        addRange(0, universe.length - 1);
    }

    void addRange(int from, int to) {
        for (int i = from; i <= to; i++) {
            if (!has(i)) {
                bits[i >>> 6] |= 1L << i;
                size++;
            }
        }
    }

    void complement() {
        for (int i = 0; i < universe.length; i++) bits[i >>> 6] ^= 1L << i;
        size = universe.length - size;
    }

    public Iterator<E> iterator() {
        return new Iterator<E>() {
            int next = find(0);
            int last = -1;

            int find(int from) {
                while (from < universe.length && !has(from)) from++;
                return from;
            }

            public boolean hasNext() {
                return next < universe.length;
            }

            public E next() {
                if (next >= universe.length) throw new NoSuchElementException();
                last = next;
                next = find(next + 1);
                return (E) universe[last];
            }

            public void remove() {
                if (last < 0) throw new IllegalStateException();
                if (has(last)) {
                    bits[last >>> 6] &= ~(1L << last);
                    size--;
                }
                last = -1;
            }
        };
    }

    public BitEnumSet<E> clone() {
        BitEnumSet<E> c = (BitEnumSet<E>) super.clone();
        c.bits = bits.clone();
        return c;
    }
}
