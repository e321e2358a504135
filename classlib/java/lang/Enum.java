/* The common base class of every enum type. */
package java.lang;

public abstract class Enum<E extends Enum<E>> implements Comparable<E>, java.io.Serializable {
    private final String name;
    private final int ordinal;

    protected Enum(String name, int ordinal) {
        this.name = name;
        this.ordinal = ordinal;
    }

    public final String name() {
        return name;
    }

    public final int ordinal() {
        return ordinal;
    }

    public String toString() {
        return name;
    }

    public final boolean equals(Object other) {
        return this == other;
    }

    public final int hashCode() {
        return super.hashCode();
    }

    protected final Object clone() throws CloneNotSupportedException {
        throw new CloneNotSupportedException();
    }

    public final int compareTo(E o) {
        Enum<?> other = (Enum<?>) o;
        if (!getDeclaringClass().equals(other.getDeclaringClass())) throw new ClassCastException();
        return ordinal - other.ordinal;
    }

    public final Class<E> getDeclaringClass() {
        Class<?> c = getClass();
        Class<?> s = c.getSuperclass();
        return (Class<E>) (s.getName().equals("java.lang.Enum") ? c : s);
    }

    /** The constant of that name, found among the values of the enum class. */
    public static <T extends Enum<T>> T valueOf(Class<T> enumType, String name) {
        if (name == null) throw new NullPointerException("Name is null");
        T[] values = enumType.getEnumConstantsShared();
        if (values == null) throw new IllegalArgumentException(enumType.getName() + " is not an enum type");
        for (int i = 0; i < values.length; i++) {
            if (values[i].name().equals(name)) return values[i];
        }
        throw new IllegalArgumentException("No enum constant " + enumType.getCanonicalName() + "." + name);
    }
}
