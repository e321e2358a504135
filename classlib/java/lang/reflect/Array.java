/* Arrays made and accessed reflectively, over zub.reflect. */
package java.lang.reflect;

import zub.reflect.Reflect;
import zub.reflect.Wrapper;

public final class Array {
    private Array() {
    }

    public static Object newInstance(Class<?> componentType, int length) {
        if (componentType == null) throw new NullPointerException();
        if (length < 0) throw new NegativeArraySizeException(String.valueOf(length));
        if (componentType == Void.TYPE) throw new IllegalArgumentException("void");
        Object a = Reflect.newArrayInstance(Types.descriptorOf(componentType), length);
        if (a == null) throw new IllegalArgumentException(componentType.getName());
        return a;
    }

    public static Object newInstance(Class<?> componentType, int... dimensions) {
        if (dimensions.length == 0) throw new IllegalArgumentException("no dimensions");
        return make(componentType, dimensions, 0);
    }

    private static Object make(Class<?> componentType, int[] dims, int level) {
        String d = Types.descriptorOf(componentType);
        for (int i = level + 1; i < dims.length; i++) d = "[" + d;
        if (dims[level] < 0) throw new NegativeArraySizeException(String.valueOf(dims[level]));
        Object a = Reflect.newArrayInstance(d, dims[level]);
        if (level + 1 < dims.length) {
            Object[] outer = (Object[]) a;
            for (int i = 0; i < outer.length; i++) outer[i] = make(componentType, dims, level + 1);
        }
        return a;
    }

    public static int getLength(Object array) {
        if (array == null) throw new NullPointerException();
        return zub.reflect.Array.getLength(array);
    }

    public static Object get(Object array, int index) {
        return zub.reflect.Array.get(array, index);
    }

    public static int getInt(Object array, int index) {
        return Types.wrap("I", get(array, index)).getInt();
    }

    public static long getLong(Object array, int index) {
        return Types.wrap("J", get(array, index)).getLong();
    }

    public static double getDouble(Object array, int index) {
        return Types.wrap("D", get(array, index)).getDouble();
    }

    public static boolean getBoolean(Object array, int index) {
        Object v = get(array, index);
        if (!(v instanceof Boolean)) throw Types.mismatch();
        return ((Boolean) v).booleanValue();
    }

    /** Stores value (unboxed and widened for a primitive array). */
    public static void set(Object array, int index, Object value) {
        if (array == null) throw new NullPointerException();
        if (!Reflect.isArray(array)) throw new IllegalArgumentException("Argument is not an array");
        String element = array.getClass().getName().substring(1).replace('.', '/');
        Wrapper w = element.length() == 1 ? Types.wrap(element, value) : new Wrapper().setObject(value);
        zub.reflect.Array.getSetElement(array, index, w, false);
    }

    public static void setInt(Object array, int index, int v) {
        set(array, index, Integer.valueOf(v));
    }

    public static void setLong(Object array, int index, long v) {
        set(array, index, Long.valueOf(v));
    }

    public static void setDouble(Object array, int index, double v) {
        set(array, index, Double.valueOf(v));
    }
}
