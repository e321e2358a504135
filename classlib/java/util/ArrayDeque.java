/* A deque in a circular array. Its iterators walk the array's slots and
 * notice a change behind their back when they meet an emptied slot, raising
 * ConcurrentModificationException. */
package java.util;

public class ArrayDeque<E> extends AbstractCollection<E> implements Deque<E>, Cloneable, java.io.Serializable {
    private Object[] elements;
    private int head;
    private int size;

    public ArrayDeque() {
        elements = new Object[16];
    }

    public ArrayDeque(int numElements) {
        elements = new Object[Math.max(numElements, 1)];
    }

    public ArrayDeque(Collection<? extends E> c) {
        this(c.size() + 1);
        addAll(c);
    }

    private void grow() {
        Object[] a = new Object[elements.length * 2];
        for (int i = 0; i < size; i++) a[i] = elements[(head + i) % elements.length];
        elements = a;
        head = 0;
    }

    private int idx(int i) {
        return (head + i) % elements.length;
    }

    public void addFirst(E e) {
        if (e == null) throw new NullPointerException();
        if (size == elements.length) grow();
        head = (head - 1 + elements.length) % elements.length;
        elements[head] = e;
        size++;
    }

    public void addLast(E e) {
        if (e == null) throw new NullPointerException();
        if (size == elements.length) grow();
        elements[idx(size)] = e;
        size++;
    }

    public boolean offerFirst(E e) {
        addFirst(e);
        return true;
    }

    public boolean offerLast(E e) {
        addLast(e);
        return true;
    }

    public E removeFirst() {
        E e = pollFirst();
        if (e == null) throw new NoSuchElementException();
        return e;
    }

    public E removeLast() {
        E e = pollLast();
        if (e == null) throw new NoSuchElementException();
        return e;
    }

    public E pollFirst() {
        if (size == 0) return null;
        E e = (E) elements[head];
        elements[head] = null;
        head = (head + 1) % elements.length;
        size--;
        return e;
    }

    public E pollLast() {
        if (size == 0) return null;
        int i = idx(size - 1);
        E e = (E) elements[i];
        elements[i] = null;
        size--;
        return e;
    }

    public E getFirst() {
        if (size == 0) throw new NoSuchElementException();
        return (E) elements[head];
    }

    public E getLast() {
        if (size == 0) throw new NoSuchElementException();
        return (E) elements[idx(size - 1)];
    }

    public E peekFirst() {
        return size == 0 ? null : (E) elements[head];
    }

    public E peekLast() {
        return size == 0 ? null : (E) elements[idx(size - 1)];
    }

    /**
     * Removes the element at position i (0: the head), moving the shorter
     * side; true when the elements after it moved one slot towards the head.
     */
    private boolean removeAt(int i) {
        if (i < size - 1 - i) {
            for (int k = i; k > 0; k--) elements[idx(k)] = elements[idx(k - 1)];
            elements[head] = null;
            head = (head + 1) % elements.length;
            size--;
            return false;
        }
        for (int k = i; k < size - 1; k++) elements[idx(k)] = elements[idx(k + 1)];
        elements[idx(size - 1)] = null;
        size--;
        return true;
    }

    public boolean removeFirstOccurrence(Object o) {
        for (int i = 0; i < size; i++) {
            if (Objects.equals(o, elements[idx(i)])) {
                removeAt(i);
                return true;
            }
        }
        return false;
    }

    public boolean removeLastOccurrence(Object o) {
        for (int i = size - 1; i >= 0; i--) {
            if (Objects.equals(o, elements[idx(i)])) {
                removeAt(i);
                return true;
            }
        }
        return false;
    }

    public boolean add(E e) {
        addLast(e);
        return true;
    }

    public boolean offer(E e) {
        return offerLast(e);
    }

    public E remove() {
        return removeFirst();
    }

    public E poll() {
        return pollFirst();
    }

    public E element() {
        return getFirst();
    }

    public E peek() {
        return peekFirst();
    }

    public void push(E e) {
        addFirst(e);
    }

    public E pop() {
        return removeFirst();
    }

    public int size() {
        return size;
    }

    public boolean isEmpty() {
        return size == 0;
    }

    public Iterator<E> iterator() {
        return new SlotIterator(false);
    }

    public Iterator<E> descendingIterator() {
        return new SlotIterator(true);
    }

    /** Walks the slots from the head (or the tail) over the elements there when it was made. */
    private final class SlotIterator implements Iterator<E> {
        final boolean backwards;
        int cursor;
        int remaining = size;
        int last = -1;

        SlotIterator(boolean backwards) {
            this.backwards = backwards;
            cursor = backwards ? idx(size - 1 + elements.length) : head;
        }

        public boolean hasNext() {
            return remaining > 0;
        }

        public E next() {
            if (remaining <= 0) throw new NoSuchElementException();
            Object[] es = elements;
            if (cursor >= es.length) throw new ConcurrentModificationException();
            Object e = es[cursor];
            if (e == null) throw new ConcurrentModificationException();
            last = cursor;
            cursor = backwards ? (cursor - 1 + es.length) % es.length : (cursor + 1) % es.length;
            remaining--;
            return (E) e;
        }

        public void remove() {
            if (last < 0) throw new IllegalStateException();
            boolean towardsHead = removeAt((last - head + elements.length) % elements.length);
            // The slots not yet visited may have moved by one.
            if (towardsHead && !backwards) cursor = (cursor - 1 + elements.length) % elements.length;
            if (!towardsHead && backwards) cursor = (cursor + 1) % elements.length;
            last = -1;
        }
    }

    public boolean contains(Object o) {
        for (int i = 0; i < size; i++) {
            if (Objects.equals(o, elements[idx(i)])) return true;
        }
        return false;
    }

    public boolean remove(Object o) {
        return removeFirstOccurrence(o);
    }

    public void clear() {
        for (int i = 0; i < size; i++) elements[idx(i)] = null;
        head = 0;
        size = 0;
    }

    public ArrayDeque<E> clone() {
        return new ArrayDeque<E>(this);
    }
}
