/* A map kept sorted by key: keys and values in two parallel sorted arrays,
 * found by binary search. Insertion and removal move array tails, which the
 * VM copies natively. Sub-maps, the descending map and the key sets are live
 * views: a key range (each end open, inclusive or exclusive) over this map,
 * read in either direction. */
package java.util;

public class TreeMap<K, V> extends AbstractMap<K, V> implements NavigableMap<K, V>, Cloneable, java.io.Serializable {
    private final Comparator<? super K> comparator;
    private Object[] keys = new Object[8];
    private Object[] vals = new Object[8];
    private int size;
    private int modCount;

    public TreeMap() {
        comparator = null;
    }

    public TreeMap(Comparator<? super K> comparator) {
        this.comparator = comparator;
    }

    public TreeMap(Map<? extends K, ? extends V> m) {
        comparator = null;
        putAll(m);
    }

    public TreeMap(SortedMap<K, ? extends V> m) {
        comparator = m.comparator();
        putAll(m);
    }

    private int cmp(Object a, Object b) {
        if (comparator != null) return comparator.compare((K) a, (K) b);
        return ((Comparable<Object>) a).compareTo(b);
    }

    /** Index of key, or -(insertion point) - 1. */
    private int search(Object key) {
        if (key == null && comparator == null) throw new NullPointerException();
        int lo = 0, hi = size - 1;
        while (lo <= hi) {
            int mid = (lo + hi) >>> 1;
            int c = cmp(keys[mid], key);
            if (c < 0) lo = mid + 1;
            else if (c > 0) hi = mid - 1;
            else return mid;
        }
        return -(lo + 1);
    }

    public Comparator<? super K> comparator() {
        return comparator;
    }

    public int size() {
        return size;
    }

    public boolean containsKey(Object key) {
        return search(key) >= 0;
    }

    public V get(Object key) {
        int i = search(key);
        return i >= 0 ? (V) vals[i] : null;
    }

    public V put(K key, V value) {
        if (size == 0 && key != null && comparator == null) cmp(key, key); // type check, as the standard map does
        int i = search(key);
        if (i >= 0) {
            V old = (V) vals[i];
            vals[i] = value;
            return old;
        }
        i = -i - 1;
        if (size == keys.length) {
            keys = Arrays.copyOf(keys, size * 2);
            vals = Arrays.copyOf(vals, size * 2);
        }
        System.arraycopy(keys, i, keys, i + 1, size - i);
        System.arraycopy(vals, i, vals, i + 1, size - i);
        keys[i] = key;
        vals[i] = value;
        size++;
        modCount++;
        return null;
    }

    private V removeAt(int i) {
        V old = (V) vals[i];
        System.arraycopy(keys, i + 1, keys, i, size - i - 1);
        System.arraycopy(vals, i + 1, vals, i, size - i - 1);
        size--;
        keys[size] = null;
        vals[size] = null;
        modCount++;
        return old;
    }

    public V remove(Object key) {
        int i = search(key);
        return i >= 0 ? removeAt(i) : null;
    }

    public void clear() {
        for (int i = 0; i < size; i++) {
            keys[i] = null;
            vals[i] = null;
        }
        size = 0;
        modCount++;
    }

    private Map.Entry<K, V> entry(int i) {
        return (i < 0 || i >= size) ? null : new AbstractMap.SimpleEntry<K, V>((K) keys[i], (V) vals[i]);
    }

    private K key(int i) {
        return (i < 0 || i >= size) ? null : (K) keys[i];
    }

    public K firstKey() {
        if (size == 0) throw new NoSuchElementException();
        return (K) keys[0];
    }

    public K lastKey() {
        if (size == 0) throw new NoSuchElementException();
        return (K) keys[size - 1];
    }

    public Map.Entry<K, V> firstEntry() {
        return entry(0);
    }

    public Map.Entry<K, V> lastEntry() {
        return entry(size - 1);
    }

    public Map.Entry<K, V> pollFirstEntry() {
        Map.Entry<K, V> e = entry(0);
        if (e != null) removeAt(0);
        return e;
    }

    public Map.Entry<K, V> pollLastEntry() {
        Map.Entry<K, V> e = entry(size - 1);
        if (e != null) removeAt(size - 1);
        return e;
    }

    private int lowerIndex(K key, boolean inclusive) {
        int i = search(key);
        if (i >= 0) return inclusive ? i : i - 1;
        return -i - 2;
    }

    private int higherIndex(K key, boolean inclusive) {
        int i = search(key);
        if (i >= 0) return inclusive ? i : i + 1;
        return -i - 1;
    }

    public Map.Entry<K, V> lowerEntry(K key) {
        return entry(lowerIndex(key, false));
    }

    public K lowerKey(K key) {
        return key(lowerIndex(key, false));
    }

    public Map.Entry<K, V> floorEntry(K key) {
        return entry(lowerIndex(key, true));
    }

    public K floorKey(K key) {
        return key(lowerIndex(key, true));
    }

    public Map.Entry<K, V> ceilingEntry(K key) {
        return entry(higherIndex(key, true));
    }

    public K ceilingKey(K key) {
        return key(higherIndex(key, true));
    }

    public Map.Entry<K, V> higherEntry(K key) {
        return entry(higherIndex(key, false));
    }

    public K higherKey(K key) {
        return key(higherIndex(key, false));
    }

    // ---- Views ----

    public SortedMap<K, V> subMap(K fromKey, K toKey) {
        return subMap(fromKey, true, toKey, false);
    }

    public SortedMap<K, V> headMap(K toKey) {
        return headMap(toKey, false);
    }

    public SortedMap<K, V> tailMap(K fromKey) {
        return tailMap(fromKey, true);
    }

    public NavigableMap<K, V> subMap(K fromKey, boolean fromInclusive, K toKey, boolean toInclusive) {
        return whole().subMap(fromKey, fromInclusive, toKey, toInclusive);
    }

    public NavigableMap<K, V> headMap(K toKey, boolean inclusive) {
        return whole().headMap(toKey, inclusive);
    }

    public NavigableMap<K, V> tailMap(K fromKey, boolean inclusive) {
        return whole().tailMap(fromKey, inclusive);
    }

    public NavigableMap<K, V> descendingMap() {
        return whole().descendingMap();
    }

    public NavigableSet<K> descendingKeySet() {
        return descendingMap().navigableKeySet();
    }

    private View whole() {
        return new View(true, null, false, true, null, false, false);
    }

    /** Entries at indexes [from, to) in order, or backwards; removal through it keeps its place. */
    private final class Itr implements Iterator<Object> {
        final int kind; // 0 keys, 1 values, 2 entries
        final boolean backwards;
        int next;
        int remaining;
        int last = -1;
        int expected = modCount;

        Itr(int kind, int from, int to, boolean backwards) {
            this.kind = kind;
            this.backwards = backwards;
            remaining = Math.max(0, to - from);
            next = backwards ? to - 1 : from;
        }

        public boolean hasNext() {
            return remaining > 0;
        }

        public Object next() {
            if (modCount != expected) throw new ConcurrentModificationException();
            if (remaining <= 0) throw new NoSuchElementException();
            last = next;
            next += backwards ? -1 : 1;
            remaining--;
            if (kind == 0) return keys[last];
            if (kind == 1) return vals[last];
            return new MapEntry(last);
        }

        public void remove() {
            if (last < 0) throw new IllegalStateException();
            if (modCount != expected) throw new ConcurrentModificationException();
            removeAt(last);
            if (!backwards) next = last;
            last = -1;
            expected = modCount;
        }
    }

    /** An entry handed out by an iterator: setValue writes through to the map. */
    private final class MapEntry extends AbstractMap.SimpleEntry<K, V> {
        private final int at;
        private final int expected = modCount;

        MapEntry(int at) {
            super((K) keys[at], (V) vals[at]);
            this.at = at;
        }

        public V setValue(V v) {
            if (modCount == expected) vals[at] = v;
            else TreeMap.this.put(getKey(), v);
            return super.setValue(v);
        }
    }

    /**
     * The keys between lo and hi (an end marked open has no bound) as a map,
     * ascending or descending. Every question goes to the backing arrays.
     */
    private final class View extends AbstractMap<K, V> implements NavigableMap<K, V> {
        final boolean fromStart, loInclusive, toEnd, hiInclusive, descending;
        final K lo, hi;

        View(boolean fromStart, K lo, boolean loInclusive, boolean toEnd, K hi, boolean hiInclusive, boolean descending) {
            if (!fromStart && !toEnd) {
                if (cmp(lo, hi) > 0) throw new IllegalArgumentException("fromKey > toKey");
            } else {
                if (!fromStart) cmp(lo, lo); // type and null check
                if (!toEnd) cmp(hi, hi);
            }
            this.fromStart = fromStart;
            this.lo = lo;
            this.loInclusive = loInclusive;
            this.toEnd = toEnd;
            this.hi = hi;
            this.hiInclusive = hiInclusive;
            this.descending = descending;
        }

        boolean tooLow(Object key) {
            if (fromStart) return false;
            int c = cmp(key, lo);
            return c < 0 || (c == 0 && !loInclusive);
        }

        boolean tooHigh(Object key) {
            if (toEnd) return false;
            int c = cmp(key, hi);
            return c > 0 || (c == 0 && !hiInclusive);
        }

        boolean inRange(Object key) {
            return !tooLow(key) && !tooHigh(key);
        }

        /** Whether key may bound a sub-view (an inclusive end may touch an exclusive bound). */
        boolean inClosedRange(Object key, boolean inclusive) {
            if (!fromStart) {
                int c = cmp(key, lo);
                if (c < 0 || (c == 0 && !loInclusive && inclusive)) return false;
            }
            if (!toEnd) {
                int c = cmp(key, hi);
                if (c > 0 || (c == 0 && !hiInclusive && inclusive)) return false;
            }
            return true;
        }

        /** First index in range. */
        int low() {
            return fromStart ? 0 : higherIndex(lo, loInclusive);
        }

        /** One past the last index in range. */
        int high() {
            return toEnd ? size : lowerIndex(hi, hiInclusive) + 1;
        }

        /** Index of the entry, or -1 when it is outside the view (ascending order of the map). */
        int bounded(int i) {
            return (i >= low() && i < high()) ? i : -1;
        }

        public int size() {
            return Math.max(0, high() - low());
        }

        public boolean isEmpty() {
            return size() == 0;
        }

        public boolean containsKey(Object key) {
            return inRange(key) && TreeMap.this.containsKey(key);
        }

        public V get(Object key) {
            return inRange(key) ? TreeMap.this.get(key) : null;
        }

        public V put(K key, V value) {
            if (!inRange(key)) throw new IllegalArgumentException("key out of range");
            return TreeMap.this.put(key, value);
        }

        public V remove(Object key) {
            return inRange(key) ? TreeMap.this.remove(key) : null;
        }

        public void clear() {
            int from = low(), to = high();
            for (int i = to - 1; i >= from; i--) removeAt(i);
        }

        public Comparator<? super K> comparator() {
            if (!descending) return comparator;
            return Collections.reverseOrder((Comparator<K>) comparator);
        }

        // Index helpers in the view's own order.
        int firstIndex() {
            return bounded(descending ? high() - 1 : low());
        }

        int lastIndex() {
            return bounded(descending ? low() : high() - 1);
        }

        /** The nearest entry below key in the view's order (inclusive: at or below). */
        int belowIndex(K key, boolean inclusive) {
            return bounded(descending ? higherIndex(key, inclusive) : lowerIndex(key, inclusive));
        }

        int aboveIndex(K key, boolean inclusive) {
            return bounded(descending ? lowerIndex(key, inclusive) : higherIndex(key, inclusive));
        }

        public K firstKey() {
            int i = firstIndex();
            if (i < 0) throw new NoSuchElementException();
            return (K) keys[i];
        }

        public K lastKey() {
            int i = lastIndex();
            if (i < 0) throw new NoSuchElementException();
            return (K) keys[i];
        }

        public Map.Entry<K, V> firstEntry() {
            return entry(firstIndex());
        }

        public Map.Entry<K, V> lastEntry() {
            return entry(lastIndex());
        }

        public Map.Entry<K, V> pollFirstEntry() {
            int i = firstIndex();
            Map.Entry<K, V> e = entry(i);
            if (e != null) removeAt(i);
            return e;
        }

        public Map.Entry<K, V> pollLastEntry() {
            int i = lastIndex();
            Map.Entry<K, V> e = entry(i);
            if (e != null) removeAt(i);
            return e;
        }

        public Map.Entry<K, V> lowerEntry(K key) {
            return entry(belowIndex(key, false));
        }

        public K lowerKey(K key) {
            return key(belowIndex(key, false));
        }

        public Map.Entry<K, V> floorEntry(K key) {
            return entry(belowIndex(key, true));
        }

        public K floorKey(K key) {
            return key(belowIndex(key, true));
        }

        public Map.Entry<K, V> ceilingEntry(K key) {
            return entry(aboveIndex(key, true));
        }

        public K ceilingKey(K key) {
            return key(aboveIndex(key, true));
        }

        public Map.Entry<K, V> higherEntry(K key) {
            return entry(aboveIndex(key, false));
        }

        public K higherKey(K key) {
            return key(aboveIndex(key, false));
        }

        Iterator<Object> iterator(int kind, boolean reverse) {
            return new Itr(kind, low(), high(), descending != reverse);
        }

        // Sub-views, given in the view's own order.
        public NavigableMap<K, V> subMap(K fromKey, boolean fromInclusive, K toKey, boolean toInclusive) {
            if (!inClosedRange(fromKey, fromInclusive)) throw new IllegalArgumentException("fromKey out of range");
            if (!inClosedRange(toKey, toInclusive)) throw new IllegalArgumentException("toKey out of range");
            if (descending) return new View(false, toKey, toInclusive, false, fromKey, fromInclusive, true);
            return new View(false, fromKey, fromInclusive, false, toKey, toInclusive, false);
        }

        public NavigableMap<K, V> headMap(K toKey, boolean inclusive) {
            if (!inClosedRange(toKey, inclusive)) throw new IllegalArgumentException("toKey out of range");
            if (descending) return new View(false, toKey, inclusive, toEnd, hi, hiInclusive, true);
            return new View(fromStart, lo, loInclusive, false, toKey, inclusive, false);
        }

        public NavigableMap<K, V> tailMap(K fromKey, boolean inclusive) {
            if (!inClosedRange(fromKey, inclusive)) throw new IllegalArgumentException("fromKey out of range");
            if (descending) return new View(fromStart, lo, loInclusive, false, fromKey, inclusive, true);
            return new View(false, fromKey, inclusive, toEnd, hi, hiInclusive, false);
        }

        public SortedMap<K, V> subMap(K fromKey, K toKey) {
            return subMap(fromKey, true, toKey, false);
        }

        public SortedMap<K, V> headMap(K toKey) {
            return headMap(toKey, false);
        }

        public SortedMap<K, V> tailMap(K fromKey) {
            return tailMap(fromKey, true);
        }

        public NavigableMap<K, V> descendingMap() {
            return new View(fromStart, lo, loInclusive, toEnd, hi, hiInclusive, !descending);
        }

        public Set<K> keySet() {
            return navigableKeySet();
        }

        public NavigableSet<K> navigableKeySet() {
            return new KeySet<K>(this);
        }

        public NavigableSet<K> descendingKeySet() {
            return descendingMap().navigableKeySet();
        }

        public Collection<V> values() {
            return new AbstractCollection<V>() {
                public Iterator<V> iterator() {
                    return (Iterator<V>) (Iterator<?>) View.this.iterator(1, false);
                }

                public int size() {
                    return View.this.size();
                }

                public void clear() {
                    View.this.clear();
                }
            };
        }

        public Set<Map.Entry<K, V>> entrySet() {
            return new AbstractSet<Map.Entry<K, V>>() {
                public Iterator<Map.Entry<K, V>> iterator() {
                    return (Iterator<Map.Entry<K, V>>) (Iterator<?>) View.this.iterator(2, false);
                }

                public int size() {
                    return View.this.size();
                }

                public boolean contains(Object o) {
                    if (!(o instanceof Map.Entry)) return false;
                    Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
                    Object k = e.getKey();
                    return View.this.containsKey(k) && Objects.equals(View.this.get(k), e.getValue());
                }

                public boolean remove(Object o) {
                    if (!contains(o)) return false;
                    View.this.remove(((Map.Entry<?, ?>) o).getKey());
                    return true;
                }

                public void clear() {
                    View.this.clear();
                }
            };
        }
    }

    public Set<K> keySet() {
        return navigableKeySet();
    }

    public NavigableSet<K> navigableKeySet() {
        return whole().navigableKeySet();
    }

    /** The keys of a map view as a set; removal and the ranges go to the map. */
    static final class KeySet<K> extends AbstractSet<K> implements NavigableSet<K> {
        private final NavigableMap<K, ?> m;

        KeySet(NavigableMap<K, ?> m) {
            this.m = m;
        }

        public Iterator<K> iterator() {
            return (Iterator<K>) (Iterator<?>) ((TreeMap<?, ?>.View) m).iterator(0, false);
        }

        public Iterator<K> descendingIterator() {
            return (Iterator<K>) (Iterator<?>) ((TreeMap<?, ?>.View) m).iterator(0, true);
        }

        public int size() {
            return m.size();
        }

        public boolean isEmpty() {
            return m.isEmpty();
        }

        public boolean contains(Object o) {
            return m.containsKey(o);
        }

        public boolean remove(Object o) {
            if (!m.containsKey(o)) return false;
            m.remove(o);
            return true;
        }

        public void clear() {
            m.clear();
        }

        public Comparator<? super K> comparator() {
            return m.comparator();
        }

        public K first() {
            return m.firstKey();
        }

        public K last() {
            return m.lastKey();
        }

        public K lower(K e) {
            return m.lowerKey(e);
        }

        public K floor(K e) {
            return m.floorKey(e);
        }

        public K ceiling(K e) {
            return m.ceilingKey(e);
        }

        public K higher(K e) {
            return m.higherKey(e);
        }

        public K pollFirst() {
            Map.Entry<K, ?> e = m.pollFirstEntry();
            return e == null ? null : e.getKey();
        }

        public K pollLast() {
            Map.Entry<K, ?> e = m.pollLastEntry();
            return e == null ? null : e.getKey();
        }

        public NavigableSet<K> subSet(K from, boolean fromInclusive, K to, boolean toInclusive) {
            return m.subMap(from, fromInclusive, to, toInclusive).navigableKeySet();
        }

        public NavigableSet<K> headSet(K to, boolean inclusive) {
            return m.headMap(to, inclusive).navigableKeySet();
        }

        public NavigableSet<K> tailSet(K from, boolean inclusive) {
            return m.tailMap(from, inclusive).navigableKeySet();
        }

        public SortedSet<K> subSet(K from, K to) {
            return subSet(from, true, to, false);
        }

        public SortedSet<K> headSet(K to) {
            return headSet(to, false);
        }

        public SortedSet<K> tailSet(K from) {
            return tailSet(from, true);
        }

        public NavigableSet<K> descendingSet() {
            return m.descendingMap().navigableKeySet();
        }
    }

    public Collection<V> values() {
        return whole().values();
    }

    public Set<Map.Entry<K, V>> entrySet() {
        return whole().entrySet();
    }

    public Object clone() {
        TreeMap<K, V> m = new TreeMap<K, V>(comparator);
        m.keys = Arrays.copyOf(keys, keys.length);
        m.vals = Arrays.copyOf(vals, vals.length);
        m.size = size;
        return m;
    }
}
