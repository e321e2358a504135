/* A field of a class, over zub.reflect.Field. Reads box primitive values;
 * writes unbox and widen them. */
package java.lang.reflect;

import zub.reflect.Wrapper;

public final class Field extends AccessibleObject implements Member {
    private final zub.reflect.Field field;

    /** Made by java.lang.Class from the VM's field object. */
    public Field(zub.reflect.Field field) {
        this.field = field;
    }

    public Class<?> getDeclaringClass() {
        return field.getDeclaringClass();
    }

    public String getName() {
        return field.getName();
    }

    public int getModifiers() {
        return field.getModifiers();
    }

    public Class<?> getType() {
        return Types.classOf(field.getDescriptor());
    }

    private void checkObject(Object obj) {
        if (!Modifier.isStatic(getModifiers())) {
            if (obj == null) throw new NullPointerException();
            if (!getDeclaringClass().isInstance(obj)) {
                throw new IllegalArgumentException("Can not access field " + getName() + " on " + obj.getClass().getName());
            }
        }
    }

    private Wrapper read(Object obj) throws IllegalAccessException {
        checkObject(obj);
        checkAccess(getDeclaringClass(), getModifiers());
        Wrapper w = GrantedAccess.get(field, obj, new Wrapper());
        if (w == null) throw new IllegalAccessException("Can not access field " + getName());
        return w;
    }

    public Object get(Object obj) throws IllegalAccessException {
        return read(obj).toJavaObject();
    }

    public boolean getBoolean(Object obj) throws IllegalAccessException {
        Object v = get(obj);
        if (!(v instanceof Boolean)) throw Types.mismatch();
        return ((Boolean) v).booleanValue();
    }

    public int getInt(Object obj) throws IllegalAccessException {
        return (int) Types.wrap("I", get(obj)).getInt();
    }

    public long getLong(Object obj) throws IllegalAccessException {
        return Types.wrap("J", get(obj)).getLong();
    }

    public double getDouble(Object obj) throws IllegalAccessException {
        return Types.wrap("D", get(obj)).getDouble();
    }

    public float getFloat(Object obj) throws IllegalAccessException {
        return Types.wrap("F", get(obj)).getFloat();
    }

    public char getChar(Object obj) throws IllegalAccessException {
        return (char) Types.wrap("C", get(obj)).getInt();
    }

    public short getShort(Object obj) throws IllegalAccessException {
        return (short) Types.wrap("S", get(obj)).getInt();
    }

    public byte getByte(Object obj) throws IllegalAccessException {
        return (byte) Types.wrap("B", get(obj)).getInt();
    }

    public void set(Object obj, Object value) throws IllegalAccessException {
        checkObject(obj);
        int access = checkAccess(getDeclaringClass(), getModifiers());
        // A final field: only an accessible instance field (or a system class) may be written.
        if (Modifier.isFinal(getModifiers()) && access != 2 && (Modifier.isStatic(getModifiers()) || !isAccessible())) {
            throw new IllegalAccessException("Can not set final field " + getDeclaringClass().getName() + "." + getName());
        }
        Wrapper w = Types.wrap(field.getDescriptor(), value);
        if (GrantedAccess.set(field, obj, w) == null) throw new IllegalAccessException("Can not set field " + getName());
    }

    public void setInt(Object obj, int v) throws IllegalAccessException {
        set(obj, Integer.valueOf(v));
    }

    public void setLong(Object obj, long v) throws IllegalAccessException {
        set(obj, Long.valueOf(v));
    }

    public void setDouble(Object obj, double v) throws IllegalAccessException {
        set(obj, Double.valueOf(v));
    }

    public void setBoolean(Object obj, boolean v) throws IllegalAccessException {
        set(obj, Boolean.valueOf(v));
    }

    public boolean equals(Object o) {
        return o instanceof Field && ((Field) o).getDeclaringClass().equals(getDeclaringClass())
                && ((Field) o).getName().equals(getName());
    }

    public int hashCode() {
        return getDeclaringClass().getName().hashCode() ^ getName().hashCode();
    }

    public String toString() {
        String mods = Modifier.toString(getModifiers());
        return (mods.isEmpty() ? "" : mods + " ") + Types.typeName(getType()) + " " + getDeclaringClass().getTypeName()
                + "." + getName();
    }
}
