/* Reflection over one class or array type: its members, interfaces and
 * instances. The VM fills the first three fields. */
package zub.reflect;

public class Reflect {
    /** The class record's address; 0 for array types. */
    int classRecord;
    /** The internal name of a class, or the descriptor of an array type. */
    String type;
    Class<?> reflectedClass;

    public static final int DECLARED = 1;

    /** Fills this from the class object's class record. */
    private native void nativeSetup(Class<?> c);

    public Reflect(Class<?> c) {
        nativeSetup(c);
    }

    Reflect() {
    }

    public static native Reflect nativeGetForObject(Object o);

    public static native Reflect nativeGetForName(String name);

    public static Reflect getForName(String name) {
        return nativeGetForName(name);
    }

    public static Reflect getForObject(Object o) {
        return nativeGetForObject(o);
    }

    public native Class<?> getReflectedClass();

    public native String getSuperClass();

    public native int getNumberOfInterfaces();

    public native String getInterface(int index);

    public static native boolean isArray(Object o);

    public static native int arrayLength(Object o);

    public static native Object newArrayInstance(String elementType, int length);

    public native boolean isInstance(Object o);

    /** Whether the first class (internal or dotted name) is assignable to the second. */
    public static native boolean nativeIsTypeOf(String type, String to);

    public native Field[] getFields(int flags);

    public native boolean nativeGetField(String name, int flags, Field dest);

    /** Fills dest (a Method, or a Constructor when constructor is true) with the member found. */
    public native boolean nativeGetMethodConstructor(String name, String descriptor, int flags, Object dest,
            boolean constructor);

    public native Object[] getMethodsConstructors(int flags, boolean constructors);

    public String getClassName() {
        return type;
    }

    public Field getField(String name, int flags) {
        Field f = new Field();
        return nativeGetField(name, flags, f) ? f : null;
    }

    public Method getMethod(String name, String descriptor, int flags) {
        Method m = new Method();
        return nativeGetMethodConstructor(name, descriptor, flags, m, false) ? m : null;
    }

    public Constructor getConstructor(String descriptor, int flags) {
        Constructor c = new Constructor();
        return nativeGetMethodConstructor("<init>", descriptor, flags, c, true) ? c : null;
    }
}
