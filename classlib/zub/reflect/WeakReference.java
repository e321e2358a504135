/* A reference the collector clears when nothing else keeps its referent
 * alive. The VM relies on the referent being the first field. */
package zub.reflect;

public class WeakReference {
    private Object referent;

    public WeakReference(Object referent) {
        this.referent = referent;
    }

    public Object get() {
        return referent;
    }

    public void clear() {
        referent = null;
    }
}
