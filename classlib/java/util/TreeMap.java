/* A map kept sorted by key: keys and values in two parallel sorted arrays,
 * found by binary search. Insertion and removal move array tails, which the
 * VM copies natively; sub-maps are copies rather than live views. */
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

    private TreeMap<K, V> range(int from, int to) {
        TreeMap<K, V> m = new TreeMap<K, V>(comparator);
        for (int i = Math.max(from, 0); i < Math.min(to, size); i++) m.put((K) keys[i], (V) vals[i]);
        return m;
    }

    public SortedMap<K, V> subMap(K fromKey, K toKey) {
        return range(higherIndex(fromKey, true), higherIndex(toKey, true));
    }

    public SortedMap<K, V> headMap(K toKey) {
        return range(0, higherIndex(toKey, true));
    }

    public SortedMap<K, V> tailMap(K fromKey) {
        return range(higherIndex(fromKey, true), size);
    }

    public NavigableMap<K, V> descendingMap() {
        TreeMap<K, V> m = new TreeMap<K, V>(Collections.reverseOrder((Comparator<K>) comparator));
        for (int i = 0; i < size; i++) m.put((K) keys[i], (V) vals[i]);
        return m;
    }

    private final class Itr implements Iterator<Object> {
        final int kind; // 0 keys, 1 values, 2 entries
        int next;
        int last = -1;
        int expected = modCount;

        Itr(int kind) {
            this.kind = kind;
        }

        public boolean hasNext() {
            return next < size;
        }

        public Object next() {
            if (modCount != expected) throw new ConcurrentModificationException();
            if (next >= size) throw new NoSuchElementException();
            last = next++;
            if (kind == 0) return keys[last];
            if (kind == 1) return vals[last];
            final int at = last;
            return new AbstractMap.SimpleEntry<K, V>((K) keys[at], (V) vals[at]) {
                public V setValue(V v) {
                    vals[at] = v;
                    return super.setValue(v);
                }
            };
        }

        public void remove() {
            if (last < 0) throw new IllegalStateException();
            if (modCount != expected) throw new ConcurrentModificationException();
            removeAt(last);
            next = last;
            last = -1;
            expected = modCount;
        }
    }

    public Set<K> keySet() {
        return navigableKeySet();
    }

    public NavigableSet<K> navigableKeySet() {
        return new KeySet<K>(this);
    }

    static final class KeySet<K> extends AbstractSet<K> implements NavigableSet<K> {
        private final TreeMap<K, ?> m;

        KeySet(TreeMap<K, ?> m) {
            this.m = m;
        }

        public Iterator<K> iterator() {
            return (Iterator<K>) (Iterator<?>) m.new Itr(0);
        }

        public int size() {
            return m.size;
        }

        public boolean contains(Object o) {
            return m.containsKey(o);
        }

        public boolean remove(Object o) {
            int i = m.search(o);
            if (i < 0) return false;
            m.removeAt(i);
            return true;
        }

        public void clear() {
            m.clear();
        }

        public Comparator<? super K> comparator() {
            return m.comparator;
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

        public SortedSet<K> subSet(K from, K to) {
            return new TreeSet<K>(m.subMap(from, to).keySet(), m.comparator);
        }

        public SortedSet<K> headSet(K to) {
            return new TreeSet<K>(m.headMap(to).keySet(), m.comparator);
        }

        public SortedSet<K> tailSet(K from) {
            return new TreeSet<K>(m.tailMap(from).keySet(), m.comparator);
        }

        public NavigableSet<K> descendingSet() {
            TreeSet<K> s = new TreeSet<K>(Collections.reverseOrder((Comparator<K>) m.comparator));
            s.addAll(this);
            return s;
        }

        public Iterator<K> descendingIterator() {
            return descendingSet().iterator();
        }
    }

    public Collection<V> values() {
        return new AbstractCollection<V>() {
            public Iterator<V> iterator() {
                return (Iterator<V>) (Iterator<?>) new Itr(1);
            }

            public int size() {
                return size;
            }

            public void clear() {
                TreeMap.this.clear();
            }
        };
    }

    public Set<Map.Entry<K, V>> entrySet() {
        return new AbstractSet<Map.Entry<K, V>>() {
            public Iterator<Map.Entry<K, V>> iterator() {
                return (Iterator<Map.Entry<K, V>>) (Iterator<?>) new Itr(2);
            }

            public int size() {
                return size;
            }

            public void clear() {
                TreeMap.this.clear();
            }
        };
    }

    public Object clone() {
        TreeMap<K, V> m = new TreeMap<K, V>(comparator);
        m.keys = Arrays.copyOf(keys, keys.length);
        m.vals = Arrays.copyOf(vals, vals.length);
        m.size = size;
        return m;
    }
}
