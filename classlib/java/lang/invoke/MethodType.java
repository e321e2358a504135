/* The type of a method: its return type and parameter types. */
package java.lang.invoke;

import java.util.Arrays;

public final class MethodType implements TypeDescriptor {
    private final Class<?> rtype;
    private final Class<?>[] ptypes;

    private MethodType(Class<?> rtype, Class<?>[] ptypes) {
        if (rtype == null) throw new NullPointerException();
        for (int i = 0; i < ptypes.length; i++)
            if (ptypes[i] == null) throw new NullPointerException();
        this.rtype = rtype;
        this.ptypes = ptypes;
    }

    public static MethodType methodType(Class<?> rtype) {
        return new MethodType(rtype, new Class<?>[0]);
    }

    public static MethodType methodType(Class<?> rtype, Class<?> ptype0) {
        return new MethodType(rtype, new Class<?>[] { ptype0 });
    }

    public static MethodType methodType(Class<?> rtype, Class<?> ptype0, Class<?>... ptypes) {
        Class<?>[] all = new Class<?>[ptypes.length + 1];
        all[0] = ptype0;
        System.arraycopy(ptypes, 0, all, 1, ptypes.length);
        return new MethodType(rtype, all);
    }

    public static MethodType methodType(Class<?> rtype, Class<?>[] ptypes) {
        return new MethodType(rtype, ptypes.clone());
    }

    public Class<?> returnType() {
        return rtype;
    }

    public int parameterCount() {
        return ptypes.length;
    }

    public Class<?> parameterType(int num) {
        return ptypes[num];
    }

    public Class<?>[] parameterArray() {
        return ptypes.clone();
    }

    public boolean equals(Object x) {
        if (!(x instanceof MethodType)) return false;
        MethodType t = (MethodType) x;
        return rtype == t.rtype && Arrays.equals(ptypes, t.ptypes);
    }

    public int hashCode() {
        int h = 31 + rtype.hashCode();
        for (int i = 0; i < ptypes.length; i++) h = 31 * h + ptypes[i].hashCode();
        return h;
    }

    public String toString() {
        StringBuilder sb = new StringBuilder("(");
        for (int i = 0; i < ptypes.length; i++) {
            if (i > 0) sb.append(',');
            sb.append(ptypes[i].getSimpleName());
        }
        return sb.append(')').append(rtype.getSimpleName()).toString();
    }

    public String descriptorString() {
        StringBuilder sb = new StringBuilder("(");
        for (int i = 0; i < ptypes.length; i++) sb.append(descriptorOf(ptypes[i]));
        return sb.append(')').append(descriptorOf(rtype)).toString();
    }

    static String descriptorOf(Class<?> c) {
        if (c == int.class) return "I";
        if (c == long.class) return "J";
        if (c == boolean.class) return "Z";
        if (c == byte.class) return "B";
        if (c == char.class) return "C";
        if (c == short.class) return "S";
        if (c == float.class) return "F";
        if (c == double.class) return "D";
        if (c == void.class) return "V";
        String n = c.getName().replace('.', '/');
        return c.isArray() ? n : "L" + n + ";";
    }
}
