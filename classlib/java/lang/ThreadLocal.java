/* A value of its own for each thread. */
package java.lang;

public class ThreadLocal<T> {
    public ThreadLocal() {
    }

    protected T initialValue() {
        return null;
    }

    private java.util.HashMap<Object, Object> map() {
        Thread t = Thread.currentThread();
        if (t.locals == null) t.locals = new java.util.HashMap<Object, Object>();
        return t.locals;
    }

    public T get() {
        java.util.HashMap<Object, Object> m = map();
        if (!m.containsKey(this)) {
            T v = initialValue();
            m.put(this, v);
            return v;
        }
        return (T) m.get(this);
    }

    public void set(T value) {
        map().put(this, value);
    }

    public void remove() {
        map().remove(this);
    }
}
