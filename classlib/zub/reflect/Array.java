/* Reflective access to array elements. */
package zub.reflect;

public final class Array {
    private Array() {
    }

    /** Reads the element into the box (get true) or writes the box into the element. */
    public static native void getSetElement(Object array, int index, Wrapper value, boolean get);

    public static Object get(Object array, int index) {
        Wrapper w = new Wrapper();
        getSetElement(array, index, w, true);
        return w.toJavaObject();
    }

    public static int getLength(Object array) {
        int n = Reflect.arrayLength(array);
        if (n < 0) throw new IllegalArgumentException("Argument is not an array");
        return n;
    }
}
