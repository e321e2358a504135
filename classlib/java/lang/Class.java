/* A Java face over the VM's class records. A Class object holds the address
 * of its class record, its type text and its class loader. The VM keeps one
 * Class object per class and per array type, so they compare by identity;
 * equals also compares the type text, which covers the classes of a class
 * loader (they get a fresh object each time) and the primitive types. */
package java.lang;

import zub.reflect.Constructor;
import zub.reflect.Method;
import zub.reflect.Reflect;
import zub.reflect.Wrapper;

public final class Class<T> implements java.io.Serializable {
    /** The class record's address; 0 for array and primitive types. */
    private int classRecord;
    /** "Lname;" for a class, the descriptor for an array, the letter for a primitive type. */
    private String typeText;
    private ClassLoader loader;

    /** Class objects are made by the VM, or here for the primitive types. */
    private Class(String typeText) {
        this.typeText = typeText;
    }

    /** One Class per primitive type (and void), made on first use. */
    private static Class<?>[] primitives;

    static Class<?> primitive(String letter) {
        int i = "BCDFIJSVZ".indexOf(letter);
        if (letter.length() != 1 || i < 0) return new Class<Object>(letter);
        if (primitives == null) primitives = new Class<?>[9];
        if (primitives[i] == null) primitives[i] = new Class<Object>(letter);
        return primitives[i];
    }

    /** The class named by the text (dots or slashes); ClassNotFoundException when there is none. */
    public static native Class<?> forName(String className) throws ClassNotFoundException;

    public static Class<?> forName(String name, boolean initialize, ClassLoader loader) throws ClassNotFoundException {
        if (loader != null) return loader.loadClass(name);
        return forName(name);
    }

    /** The name with dots; for arrays the descriptor with dots; for primitive types their keyword. */
    public native String getName();

    public native Class<? super T> getSuperclass();

    public native boolean isInterface();

    public native Class<?>[] getInterfaces();

    public native Class<?>[] getDeclaredClasses();

    public native ClassLoader getClassLoader();

    public native int getModifiers();

    public String getSimpleName() {
        if (isArray()) return getComponentType().getSimpleName() + "[]";
        String n = getName();
        int i = Math.max(n.lastIndexOf('.'), n.lastIndexOf('$'));
        String s = n.substring(i + 1);
        // Anonymous classes have only digits after '$'.
        int k = 0;
        while (k < s.length() && Character.isDigit(s.charAt(k))) k++;
        return s.substring(k);
    }

    public String getTypeName() {
        if (isArray()) return getComponentType().getTypeName() + "[]";
        return getName();
    }

    public String getCanonicalName() {
        if (isArray()) return getComponentType().getCanonicalName() + "[]";
        return getName().replace('$', '.');
    }

    public String getPackageName() {
        if (isArray()) return getComponentType().getPackageName();
        if (isPrimitive()) return "java.lang";
        String n = getName();
        int i = n.lastIndexOf('.');
        return i < 0 ? "" : n.substring(0, i);
    }

    public boolean isArray() {
        return typeText != null && typeText.startsWith("[");
    }

    public boolean isPrimitive() {
        return typeText != null && typeText.length() == 1;
    }

    public boolean isEnum() {
        return (getModifiers() & 0x4000) != 0 && getSuperclass() != null && getSuperclass().getName().equals("java.lang.Enum");
    }

    public boolean isAnnotation() {
        return (getModifiers() & 0x2000) != 0;
    }

    public boolean isAnonymousClass() {
        String n = getName();
        int i = n.lastIndexOf('$');
        if (i < 0 || i == n.length() - 1) return false;
        for (int k = i + 1; k < n.length(); k++) {
            if (!Character.isDigit(n.charAt(k))) return false;
        }
        return true;
    }

    public Class<?> getComponentType() {
        if (!isArray()) return null;
        String t = typeText.substring(1);
        if (t.length() == 1) return primitive(t);
        try {
            if (t.startsWith("L")) return forName(t.substring(1, t.length() - 1).replace('/', '.'));
            return forName(t.replace('/', '.'));
        } catch (ClassNotFoundException e) {
            return null;
        }
    }

    private Reflect reflect() {
        if (classRecord == 0) return null;
        return new Reflect(this);
    }

    public boolean isInstance(Object obj) {
        if (obj == null) return false;
        if (classRecord == 0) return isArray() && isAssignableFrom(obj.getClass());
        return reflect().isInstance(obj);
    }

    public boolean isAssignableFrom(Class<?> cls) {
        if (cls.typeText.equals(typeText)) return true;
        if (isPrimitive() || cls.isPrimitive()) return false;
        if (cls.isArray()) {
            if (!isArray()) {
                return typeText.equals("Ljava/lang/Object;") || typeText.equals("Ljava/lang/Cloneable;")
                        || typeText.equals("Ljava/io/Serializable;");
            }
            // Arrays of references follow their element types; primitive elements must be the same.
            Class<?> mine = getComponentType(), theirs = cls.getComponentType();
            if (mine == null || theirs == null || mine.isPrimitive() || theirs.isPrimitive()) return false;
            return mine.isAssignableFrom(theirs);
        }
        if (classRecord == 0 || cls.classRecord == 0) return false;
        return Reflect.nativeIsTypeOf(cls.internalName(), internalName());
    }

    private String internalName() {
        if (typeText.startsWith("L") && typeText.endsWith(";")) return typeText.substring(1, typeText.length() - 1);
        return typeText;
    }

    public T cast(Object obj) {
        if (obj != null && !isInstance(obj)) {
            throw new ClassCastException("Cannot cast " + obj.getClass().getName() + " to " + getName());
        }
        return (T) obj;
    }

    /**
     * A new instance through the no-argument constructor, which the caller
     * must be allowed to use; what the constructor throws passes unchanged.
     */
    public T newInstance() throws InstantiationException, IllegalAccessException {
        Reflect r = reflect();
        if (r == null) throw new InstantiationException(getName());
        Constructor c = new Constructor();
        if (!r.nativeGetMethodConstructor("<init>", "()V", Reflect.DECLARED, c, true)) {
            throw new InstantiationException(getName());
        }
        try {
            return new java.lang.reflect.Constructor<T>(c).newInstance();
        } catch (java.lang.reflect.InvocationTargetException e) {
            Class.<RuntimeException>rethrow(e.getCause());
            return null;
        }
    }

    /** Throws t whatever its kind (the type argument only satisfies the compiler). */
    private static <E extends Throwable> void rethrow(Throwable t) throws E {
        throw (E) t;
    }

    /** The values of an enum class, through its generated values() method. */
    T[] getEnumConstantsShared() {
        Reflect r = reflect();
        if (r == null) return null;
        Method m = new Method();
        if (!r.nativeGetMethodConstructor("values", "()[" + typeText, 1, m, false)) return null;
        Wrapper result = new Wrapper().setType('L');
        Wrapper w = m.nativeInvoke(null, new Wrapper[0], result);
        return w == null ? null : (T[]) w.getObject();
    }

    public T[] getEnumConstants() {
        T[] values = getEnumConstantsShared();
        return values == null ? null : (T[]) values.clone();
    }

    // ---- Members, as java.lang.reflect objects ----

    private static String parameterDescriptor(Class<?>[] types) {
        StringBuilder sb = new StringBuilder("(");
        if (types != null) {
            for (int i = 0; i < types.length; i++) sb.append(types[i].typeText);
        }
        return sb.append(')').toString();
    }

    /** The public methods of this class and its superclasses (an overridden one once). */
    public java.lang.reflect.Method[] getMethods() {
        return methods(0, true);
    }

    /** Every method this class declares. */
    public java.lang.reflect.Method[] getDeclaredMethods() {
        return methods(Reflect.DECLARED, false);
    }

    private java.lang.reflect.Method[] methods(int flags, boolean dropOverridden) {
        Reflect r = reflect();
        if (r == null) return new java.lang.reflect.Method[0];
        Object[] found = r.getMethodsConstructors(flags, false);
        java.util.ArrayList<java.lang.reflect.Method> out = new java.util.ArrayList<java.lang.reflect.Method>();
        java.util.HashSet<String> seen = new java.util.HashSet<String>();
        for (int i = 0; i < found.length; i++) {
            Method m = (Method) found[i];
            if (dropOverridden && !seen.add(m.getName() + m.getDescriptor())) continue;
            out.add(new java.lang.reflect.Method(m));
        }
        return out.toArray(new java.lang.reflect.Method[out.size()]);
    }

    public java.lang.reflect.Method getMethod(String name, Class<?>... parameterTypes) throws NoSuchMethodException {
        return method(name, parameterTypes, 0);
    }

    public java.lang.reflect.Method getDeclaredMethod(String name, Class<?>... parameterTypes)
            throws NoSuchMethodException {
        return method(name, parameterTypes, Reflect.DECLARED);
    }

    private java.lang.reflect.Method method(String name, Class<?>[] parameterTypes, int flags)
            throws NoSuchMethodException {
        if (name == null) throw new NullPointerException();
        Reflect r = reflect();
        Method m = new Method();
        // A descriptor that ends at ')' matches any return type.
        if (r == null || !r.nativeGetMethodConstructor(name, parameterDescriptor(parameterTypes), flags, m, false)) {
            throw new NoSuchMethodException(getName() + "." + name + argumentList(parameterTypes));
        }
        return new java.lang.reflect.Method(m);
    }

    private static String argumentList(Class<?>[] types) {
        StringBuilder sb = new StringBuilder("(");
        if (types != null) {
            for (int i = 0; i < types.length; i++) {
                if (i > 0) sb.append(", ");
                sb.append(types[i] == null ? "null" : types[i].getName());
            }
        }
        return sb.append(')').toString();
    }

    public java.lang.reflect.Field[] getFields() {
        return fields(0);
    }

    public java.lang.reflect.Field[] getDeclaredFields() {
        return fields(Reflect.DECLARED);
    }

    private java.lang.reflect.Field[] fields(int flags) {
        Reflect r = reflect();
        if (r == null) return new java.lang.reflect.Field[0];
        zub.reflect.Field[] found = r.getFields(flags);
        java.lang.reflect.Field[] out = new java.lang.reflect.Field[found.length];
        for (int i = 0; i < found.length; i++) out[i] = new java.lang.reflect.Field(found[i]);
        return out;
    }

    public java.lang.reflect.Field getField(String name) throws NoSuchFieldException {
        return field(name, 0);
    }

    public java.lang.reflect.Field getDeclaredField(String name) throws NoSuchFieldException {
        return field(name, Reflect.DECLARED);
    }

    private java.lang.reflect.Field field(String name, int flags) throws NoSuchFieldException {
        if (name == null) throw new NullPointerException();
        Reflect r = reflect();
        zub.reflect.Field f = r == null ? null : r.getField(name, flags);
        if (f == null) throw new NoSuchFieldException(name);
        return new java.lang.reflect.Field(f);
    }

    public java.lang.reflect.Constructor<?>[] getConstructors() {
        return constructors(0);
    }

    public java.lang.reflect.Constructor<?>[] getDeclaredConstructors() {
        return constructors(Reflect.DECLARED);
    }

    private java.lang.reflect.Constructor<?>[] constructors(int flags) {
        Reflect r = reflect();
        if (r == null) return new java.lang.reflect.Constructor<?>[0];
        Object[] found = r.getMethodsConstructors(flags, true);
        java.lang.reflect.Constructor<?>[] out = new java.lang.reflect.Constructor<?>[found.length];
        for (int i = 0; i < found.length; i++) out[i] = new java.lang.reflect.Constructor<Object>((Constructor) found[i]);
        return out;
    }

    public java.lang.reflect.Constructor<T> getConstructor(Class<?>... parameterTypes) throws NoSuchMethodException {
        return constructor(parameterTypes, 0);
    }

    public java.lang.reflect.Constructor<T> getDeclaredConstructor(Class<?>... parameterTypes)
            throws NoSuchMethodException {
        return constructor(parameterTypes, Reflect.DECLARED);
    }

    private java.lang.reflect.Constructor<T> constructor(Class<?>[] parameterTypes, int flags)
            throws NoSuchMethodException {
        Reflect r = reflect();
        Constructor c = new Constructor();
        if (r == null || !r.nativeGetMethodConstructor("<init>", parameterDescriptor(parameterTypes) + "V", flags, c, true)) {
            throw new NoSuchMethodException(getName() + ".<init>" + argumentList(parameterTypes));
        }
        return new java.lang.reflect.Constructor<T>(c);
    }

    public boolean desiredAssertionStatus() {
        return false;
    }

    public Object[] getSigners() {
        return null;
    }

    public java.io.InputStream getResourceAsStream(String name) {
        return null;
    }

    public boolean equals(Object obj) {
        return obj instanceof Class && ((Class<?>) obj).typeText.equals(typeText);
    }

    public int hashCode() {
        return typeText.hashCode();
    }

    public String toString() {
        return (isInterface() ? "interface " : (isPrimitive() ? "" : "class ")) + getName();
    }
}
