/* A constructor of a class, over zub.reflect.Constructor. */
package java.lang.reflect;

import zub.reflect.Wrapper;

public final class Constructor<T> extends AccessibleObject implements Member {
    private final zub.reflect.Constructor constructor;

    /** Made by java.lang.Class from the VM's constructor object. */
    public Constructor(zub.reflect.Constructor constructor) {
        this.constructor = constructor;
    }

    public Class<T> getDeclaringClass() {
        return (Class<T>) constructor.getDeclaringClass();
    }

    public String getName() {
        return getDeclaringClass().getName();
    }

    public int getModifiers() {
        return constructor.getModifiers();
    }

    public Class<?>[] getParameterTypes() {
        return Types.parameterTypes(constructor.getDescriptor());
    }

    public int getParameterCount() {
        return Types.parameterDescriptors(constructor.getDescriptor()).length;
    }

    public Class<?>[] getExceptionTypes() {
        Class<?>[] t = constructor.getExceptionTypes();
        return t == null ? new Class<?>[0] : t;
    }

    /** A new instance made with the arguments; what the constructor throws arrives wrapped. */
    public T newInstance(Object... args)
            throws InstantiationException, IllegalAccessException, InvocationTargetException {
        if (Modifier.isAbstract(getDeclaringClass().getModifiers())) {
            throw new InstantiationException(getName());
        }
        checkAccess(getDeclaringClass(), getModifiers());
        Wrapper[] w = Types.wrapAll(constructor.getDescriptor(), args);
        Object o;
        try {
            o = GrantedAccess.newInstance(constructor, w);
        } catch (Throwable t) {
            throw new InvocationTargetException(t);
        }
        if (o == null) {
            throw new InstantiationException(getName());
        }
        return (T) o;
    }

    public boolean equals(Object o) {
        if (!(o instanceof Constructor)) return false;
        Constructor<?> c = (Constructor<?>) o;
        return getDeclaringClass().equals(c.getDeclaringClass())
                && constructor.getDescriptor().equals(c.constructor.getDescriptor());
    }

    public int hashCode() {
        return getDeclaringClass().getName().hashCode();
    }

    public String toString() {
        String mods = Modifier.toString(getModifiers() & (Modifier.PUBLIC | Modifier.PROTECTED | Modifier.PRIVATE));
        return (mods.isEmpty() ? "" : mods + " ") + getDeclaringClass().getTypeName()
                + Types.parameterList(getParameterTypes()) + Types.throwsClause(getExceptionTypes());
    }
}
