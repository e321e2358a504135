/* A map that compares keys (and values, in its content checks) by reference, not with equals. */
package java.util;

public class IdentityHashMap<K, V> extends AbstractMap<K, V> implements Cloneable, java.io.Serializable {
    /* A key compared by identity. */
    static final class IdKey {
        final Object ref;

        IdKey(Object ref) {
            this.ref = ref;
        }

        public boolean equals(Object o) {
            return o instanceof IdKey && ((IdKey) o).ref == ref;
        }

        public int hashCode() {
            return System.identityHashCode(ref);
        }
    }

    private HashMap<IdKey, V> map;

    public IdentityHashMap() {
        map = new HashMap<IdKey, V>();
    }

    public IdentityHashMap(int expectedMaxSize) {
        if (expectedMaxSize < 0) throw new IllegalArgumentException("expectedMaxSize is negative: " + expectedMaxSize);
        map = new HashMap<IdKey, V>();
    }

    public IdentityHashMap(Map<? extends K, ? extends V> m) {
        this();
        putAll(m);
    }

    public int size() {
        return map.size();
    }

    public boolean isEmpty() {
        return map.isEmpty();
    }

    public V get(Object key) {
        return map.get(new IdKey(key));
    }

    public boolean containsKey(Object key) {
        return map.containsKey(new IdKey(key));
    }

    public boolean containsValue(Object value) {
        for (V v : map.values()) if (v == value) return true;
        return false;
    }

    public V put(K key, V value) {
        return map.put(new IdKey(key), value);
    }

    public V remove(Object key) {
        return map.remove(new IdKey(key));
    }

    public void clear() {
        map.clear();
    }

    public boolean equals(Object o) {
        if (o == this) return true;
        if (!(o instanceof IdentityHashMap)) return super.equals(o);
        IdentityHashMap<?, ?> m = (IdentityHashMap<?, ?>) o;
        if (m.size() != size()) return false;
        for (Map.Entry<IdKey, V> e : map.entrySet()) {
            Object k = e.getKey().ref;
            if (!m.containsKey(k) || m.get(k) != e.getValue()) return false;
        }
        return true;
    }

    public int hashCode() {
        int h = 0;
        for (Map.Entry<IdKey, V> e : map.entrySet())
            h += System.identityHashCode(e.getKey().ref) ^ System.identityHashCode(e.getValue());
        return h;
    }

    public Set<Map.Entry<K, V>> entrySet() {
        return new AbstractSet<Map.Entry<K, V>>() {
            public int size() {
                return map.size();
            }

            public void clear() {
                map.clear();
            }

            public Iterator<Map.Entry<K, V>> iterator() {
                final Iterator<Map.Entry<IdKey, V>> i = map.entrySet().iterator();
                return new Iterator<Map.Entry<K, V>>() {
                    public boolean hasNext() {
                        return i.hasNext();
                    }

                    public Map.Entry<K, V> next() {
                        final Map.Entry<IdKey, V> e = i.next();
                        return new Map.Entry<K, V>() {
                            public K getKey() {
                                return (K) e.getKey().ref;
                            }

                            public V getValue() {
                                return e.getValue();
                            }

                            public V setValue(V value) {
                                return e.setValue(value);
                            }

                            public boolean equals(Object o) {
                                if (!(o instanceof Map.Entry)) return false;
                                Map.Entry<?, ?> x = (Map.Entry<?, ?>) o;
                                return x.getKey() == getKey() && x.getValue() == getValue();
                            }

                            public int hashCode() {
                                return System.identityHashCode(getKey()) ^ System.identityHashCode(getValue());
                            }

                            public String toString() {
                                return getKey() + "=" + getValue();
                            }
                        };
                    }

                    public void remove() {
                        i.remove();
                    }
                };
            }
        };
    }

    public Object clone() {
        IdentityHashMap<K, V> c = new IdentityHashMap<K, V>();
        c.map = (HashMap<IdKey, V>) map.clone();
        return c;
    }
}
