/* One field of a class, read and written through Wrapper boxes. The VM fills
 * the first seven fields. */
package zub.reflect;

public class Field {
    int fieldRecord;
    int typeLetter;
    String descriptor;
    int modifiers;
    Class<?> declaringClass;
    Reflect reflect;
    String name;

    public Field() {
    }

    public native Wrapper nativeGetValue(Object o, Wrapper dest);

    public native Wrapper nativeSetValue(Object o, Wrapper value);

    public String getName() {
        return name;
    }

    public String getDescriptor() {
        return descriptor;
    }

    public int getModifiers() {
        return modifiers;
    }

    public Class<?> getDeclaringClass() {
        return declaringClass;
    }

    public Object get(Object o) {
        Wrapper w = nativeGetValue(o, new Wrapper());
        return w == null ? null : w.toJavaObject();
    }
}
