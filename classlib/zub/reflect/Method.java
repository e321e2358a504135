/* A method that can be invoked reflectively. */
package zub.reflect;

public class Method extends MethodConstructor {
    public Method() {
    }

    /**
     * Calls the method on receiver (ignored for a static method) with the
     * argument boxes; the result goes into result, which is returned. Null
     * when the method cannot be called (abstract, not public, no arguments).
     */
    public native Wrapper nativeInvoke(Object receiver, Wrapper[] args, Wrapper result);
}
