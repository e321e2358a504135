/* A method of a class, over zub.reflect.Method. */
package java.lang.reflect;

import zub.reflect.Wrapper;

public final class Method extends AccessibleObject implements Member {
    private final zub.reflect.Method method;

    /** Made by java.lang.Class from the VM's method object. */
    public Method(zub.reflect.Method method) {
        this.method = method;
    }

    public Class<?> getDeclaringClass() {
        return method.getDeclaringClass();
    }

    public String getName() {
        return method.getName();
    }

    public int getModifiers() {
        return method.getModifiers();
    }

    public Class<?> getReturnType() {
        return Types.classOf(Types.returnDescriptor(method.getDescriptor()));
    }

    public Class<?>[] getParameterTypes() {
        return Types.parameterTypes(method.getDescriptor());
    }

    public int getParameterCount() {
        return Types.parameterDescriptors(method.getDescriptor()).length;
    }

    public Class<?>[] getExceptionTypes() {
        Class<?>[] t = method.getExceptionTypes();
        return t == null ? new Class<?>[0] : t;
    }

    public boolean isVarArgs() {
        return (getModifiers() & 0x0080) != 0;
    }

    /**
     * Calls the method on obj (ignored for a static method) with the
     * arguments, unboxed and widened to the parameter types; the result is
     * boxed for a primitive return type and null for void. An exception the
     * method throws arrives wrapped in InvocationTargetException.
     */
    public Object invoke(Object obj, Object... args) throws IllegalAccessException, InvocationTargetException {
        if (!Modifier.isStatic(getModifiers())) {
            if (obj == null) throw new NullPointerException();
            if (!getDeclaringClass().isInstance(obj)) {
                throw new IllegalArgumentException("object is not an instance of declaring class");
            }
        }
        checkAccess(getDeclaringClass(), getModifiers());
        Wrapper[] w = Types.wrapAll(method.getDescriptor(), args);
        String ret = Types.returnDescriptor(method.getDescriptor());
        Wrapper result = new Wrapper().setType(ret.charAt(0) == '[' ? 'L' : ret.charAt(0));
        Wrapper r;
        try {
            r = GrantedAccess.invoke(method, obj, w, result);
        } catch (Throwable t) {
            throw new InvocationTargetException(t);
        }
        if (r == null) {
            throw new IllegalAccessException("cannot call " + this);
        }
        return ret.equals("V") ? null : r.toJavaObject();
    }

    public boolean equals(Object o) {
        if (!(o instanceof Method)) return false;
        Method m = (Method) o;
        return getDeclaringClass().equals(m.getDeclaringClass()) && getName().equals(m.getName())
                && method.getDescriptor().equals(m.method.getDescriptor());
    }

    public int hashCode() {
        return getDeclaringClass().getName().hashCode() ^ getName().hashCode();
    }

    String descriptor() {
        return method.getDescriptor();
    }

    public String toString() {
        String mods = Modifier.toString(getModifiers() & ~(Modifier.SYNCHRONIZED | Modifier.NATIVE | 0x0080 | 0x0040));
        return (mods.isEmpty() ? "" : mods + " ") + Types.typeName(getReturnType()) + " "
                + getDeclaringClass().getTypeName() + "." + getName() + Types.parameterList(getParameterTypes())
                + Types.throwsClause(getExceptionTypes());
    }
}
