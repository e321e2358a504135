/* A Java face over the VM's class records. A Class object holds the address
 * of its class record, its type text and its class loader; the VM makes a new
 * one each time one is asked for, so Class objects are compared by type text
 * (equals), not by identity. */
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

    static Class<?> primitive(String letter) {
        return new Class<Object>(letter);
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
        if (classRecord == 0) return isArray() && obj.getClass().typeText.equals(typeText);
        return reflect().isInstance(obj);
    }

    public boolean isAssignableFrom(Class<?> cls) {
        if (cls.typeText.equals(typeText)) return true;
        if (classRecord == 0 || cls.classRecord == 0) {
            return cls.isArray() && (typeText.equals("Ljava/lang/Object;") || typeText.equals("Ljava/lang/Cloneable;")
                    || typeText.equals("Ljava/io/Serializable;"));
        }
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

    /** A new instance through the public no-argument constructor. */
    public T newInstance() throws InstantiationException, IllegalAccessException {
        Reflect r = reflect();
        if (r == null) throw new InstantiationException(getName());
        Constructor c = new Constructor();
        if (!r.nativeGetMethodConstructor("<init>", "()V", 1, c, true)) {
            throw new InstantiationException(getName());
        }
        Object o = c.nativeNewInstance(new Wrapper[0]);
        if (o == null) throw new InstantiationException(getName());
        return (T) o;
    }

    /** The values of an enum class, through its generated values() method. */
    T[] getEnumConstantsShared() {
        Reflect r = reflect();
        if (r == null) return null;
        Method m = new Method();
        if (!r.nativeGetMethodConstructor("values", "()[" + typeText, 1, m, false)) return null;
        Wrapper result = new Wrapper();
        Wrapper w = m.nativeInvoke(null, new Wrapper[0], result);
        return w == null ? null : (T[]) w.getObject();
    }

    public T[] getEnumConstants() {
        T[] values = getEnumConstantsShared();
        return values == null ? null : (T[]) values.clone();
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
