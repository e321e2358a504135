/* The accessibility switch of reflected members. The VM decides what may be
 * read, written and called; the switch is kept for programs that set it. */
package java.lang.reflect;

public class AccessibleObject {
    private boolean accessible;

    protected AccessibleObject() {
    }

    public void setAccessible(boolean flag) {
        accessible = flag;
    }

    public boolean isAccessible() {
        return accessible;
    }
}
