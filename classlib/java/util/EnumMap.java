/* A map keyed by the constants of one enum type: an array indexed by ordinal, iterated in ordinal order. */
package java.util;

public class EnumMap<K extends Enum<K>, V> extends AbstractMap<K, V> implements Cloneable, java.io.Serializable {
    private static final Object NULL = new Object();
    private final Class<K> keyType;
    private final Enum<?>[] keys;
    private Object[] vals;
    private int size;

    public EnumMap(Class<K> keyType) {
        this.keyType = keyType;
        this.keys = EnumSet.universeOf(keyType);
        this.vals = new Object[keys.length];
    }

    public EnumMap(EnumMap<K, ? extends V> m) {
        this.keyType = m.keyType;
        this.keys = m.keys;
        this.vals = m.vals.clone();
        this.size = m.size;
    }

    public EnumMap(Map<K, ? extends V> m) {
        if (m instanceof EnumMap) {
            EnumMap<K, ? extends V> em = (EnumMap<K, ? extends V>) m;
            this.keyType = em.keyType;
            this.keys = em.keys;
            this.vals = em.vals.clone();
            this.size = em.size;
            return;
        }
        if (m.isEmpty()) throw new IllegalArgumentException("Specified map is empty");
        this.keyType = m.keySet().iterator().next().getDeclaringClass();
        this.keys = EnumSet.universeOf(keyType);
        this.vals = new Object[keys.length];
        putAll(m);
    }

    private int ordinalOf(Object key) {
        if (key == null) return -1;
        Class<?> c = key.getClass();
        if (c != keyType && c.getSuperclass() != keyType) return -1;
        return ((Enum<?>) key).ordinal();
    }

    private static Object mask(Object v) {
        return v == null ? NULL : v;
    }

    private static <V> V unmask(Object v) {
        return v == NULL ? null : (V) v;
    }

    public int size() {
        return size;
    }

    public boolean containsKey(Object key) {
        int ord = ordinalOf(key);
        return ord >= 0 && vals[ord] != null;
    }

    public boolean containsValue(Object value) {
        Object m = mask(value);
        for (int i = 0; i < vals.length; i++) if (vals[i] != null && m.equals(vals[i])) return true;
        return false;
    }

    public V get(Object key) {
        int ord = ordinalOf(key);
        return ord < 0 ? null : EnumMap.<V>unmask(vals[ord]);
    }

    public V put(K key, V value) {
        if (key == null) throw new NullPointerException();
        int ord = ordinalOf(key);
        if (ord < 0) throw new ClassCastException(key.getClass() + " != " + keyType);
        Object old = vals[ord];
        vals[ord] = mask(value);
        if (old == null) size++;
        return EnumMap.<V>unmask(old);
    }

    public V remove(Object key) {
        int ord = ordinalOf(key);
        if (ord < 0) return null;
        Object old = vals[ord];
        vals[ord] = null;
        if (old != null) size--;
        return EnumMap.<V>unmask(old);
    }

    public void clear() {
        Arrays.fill(vals, null);
        size = 0;
    }

    public Set<Map.Entry<K, V>> entrySet() {
        return new AbstractSet<Map.Entry<K, V>>() {
            public int size() {
                return size;
            }

            public void clear() {
                EnumMap.this.clear();
            }

            public Iterator<Map.Entry<K, V>> iterator() {
                return new Iterator<Map.Entry<K, V>>() {
                    int next = find(0);
                    int last = -1;

                    int find(int from) {
                        while (from < vals.length && vals[from] == null) from++;
                        return from;
                    }

                    public boolean hasNext() {
                        next = find(next);
                        return next < vals.length;
                    }

                    public Map.Entry<K, V> next() {
                        if (!hasNext()) throw new NoSuchElementException();
                        last = next++;
                        final int ord = last;
                        return new Map.Entry<K, V>() {
                            public K getKey() {
                                return (K) keys[ord];
                            }

                            public V getValue() {
                                if (vals[ord] == null) throw new IllegalStateException("Entry was removed");
                                return EnumMap.<V>unmask(vals[ord]);
                            }

                            public V setValue(V value) {
                                if (vals[ord] == null) throw new IllegalStateException("Entry was removed");
                                Object old = vals[ord];
                                vals[ord] = mask(value);
                                return EnumMap.<V>unmask(old);
                            }

                            public boolean equals(Object o) {
                                if (!(o instanceof Map.Entry)) return false;
                                Map.Entry<?, ?> e = (Map.Entry<?, ?>) o;
                                return keys[ord] == e.getKey() && Objects.equals(getValue(), e.getValue());
                            }

                            public int hashCode() {
                                return keys[ord].hashCode() ^ Objects.hashCode(getValue());
                            }

                            public String toString() {
                                return keys[ord] + "=" + getValue();
                            }
                        };
                    }

                    public void remove() {
                        if (last < 0) throw new IllegalStateException();
                        if (vals[last] != null) {
                            vals[last] = null;
                            size--;
                        }
                        last = -1;
                    }
                };
            }
        };
    }

    public EnumMap<K, V> clone() {
        return new EnumMap<K, V>(this);
    }
}
