/* A hash map that iterates in insertion order (or access order). */
package java.util;

public class LinkedHashMap<K, V> extends HashMap<K, V> implements Map<K, V> {
    transient HashMap.Node<K, V> head, tail;
    final boolean accessOrder;

    public LinkedHashMap() {
        accessOrder = false;
    }

    public LinkedHashMap(int initialCapacity) {
        super(initialCapacity);
        accessOrder = false;
    }

    public LinkedHashMap(int initialCapacity, float loadFactor) {
        super(initialCapacity, loadFactor);
        accessOrder = false;
    }

    public LinkedHashMap(int initialCapacity, float loadFactor, boolean accessOrder) {
        super(initialCapacity, loadFactor);
        this.accessOrder = accessOrder;
    }

    public LinkedHashMap(Map<? extends K, ? extends V> m) {
        accessOrder = false;
        putAll(m);
    }

    private void linkLast(HashMap.Node<K, V> p) {
        HashMap.Node<K, V> last = tail;
        tail = p;
        p.after = null;
        p.before = last;
        if (last == null) head = p; else last.after = p;
    }

    void afterNodeInsertion(HashMap.Node<K, V> p) {
        linkLast(p);
    }

    void afterNodeRemoval(HashMap.Node<K, V> p) {
        HashMap.Node<K, V> b = p.before, a = p.after;
        p.before = p.after = null;
        if (b == null) head = a; else b.after = a;
        if (a == null) tail = b; else a.before = b;
    }

    void afterNodeAccess(HashMap.Node<K, V> p) {
        if (accessOrder && tail != p) {
            afterNodeRemoval(p);
            linkLast(p);
            modCount++;
        }
    }

    void afterClear() {
        head = tail = null;
    }

    public V get(Object key) {
        HashMap.Node<K, V> e = getNode(key);
        if (e == null) return null;
        afterNodeAccess(e);
        return e.value;
    }

    public V put(K key, V value) {
        int before = size;
        V old = super.put(key, value);
        // Only a new mapping may push out the eldest one.
        if (size > before && head != null && removeEldestEntry(head)) remove(head.key);
        return old;
    }

    protected boolean removeEldestEntry(Map.Entry<K, V> eldest) {
        return false;
    }

    HashMap.Node<K, V> firstNode() {
        return head;
    }

    HashMap.Node<K, V> nextNode(HashMap.Node<K, V> e) {
        return e.after;
    }

    public boolean containsValue(Object value) {
        for (HashMap.Node<K, V> e = head; e != null; e = e.after) {
            if (Objects.equals(value, e.value)) return true;
        }
        return false;
    }
}
