/* The root of every class. Identity, hashing and copying come from the VM's
 * object natives; the rest is plain bytecode. */
package java.lang;

import zub.sys.Vm;

public class Object {
    public Object() {
    }

    /** A new Class object for this object's class (the VM makes one per call). */
    public final native Class<?> getClass();

    /** A shallow copy of this object or array, made by the VM without any check. */
    private native Object makeClone();

    public int hashCode() {
        return Vm.toInt(this);
    }

    public boolean equals(Object obj) {
        return this == obj;
    }

    protected Object clone() throws CloneNotSupportedException {
        if (!(this instanceof Cloneable)) {
            throw new CloneNotSupportedException(getClass().getName());
        }
        return makeClone();
    }

    public String toString() {
        return getClass().getName() + "@" + Integer.toHexString(hashCode());
    }

    // The VM records which thread owns each monitor. wait gives the monitor
    // up, parks the current thread until notify (in the order the threads
    // began to wait), an interrupt or the time-out, and takes it back.
    public final void notify() {
        Thread.notifyOn(this, false);
    }

    public final void notifyAll() {
        Thread.notifyOn(this, true);
    }

    public final void wait(long timeout) throws InterruptedException {
        if (timeout < 0) throw new IllegalArgumentException("timeout value is negative");
        Thread.waitOn(this, timeout);
    }

    public final void wait(long timeout, int nanos) throws InterruptedException {
        wait(timeout);
    }

    public final void wait() throws InterruptedException {
        wait(0);
    }

    protected void finalize() throws Throwable {
    }
}
