/* Descriptors and value boxes shared by the reflected members: the Class of
 * a descriptor, the descriptor of a Class, and values moved between objects
 * (boxed for primitive types) and zub.reflect.Wrapper boxes with the
 * language's widening conversions. */
package java.lang.reflect;

import zub.reflect.Wrapper;

final class Types {
    private Types() {
    }

    /** The Class of a type descriptor ("I", "Ljava/lang/String;", "[I"). */
    static Class<?> classOf(String d) {
        switch (d.charAt(0)) {
            case 'B': return Byte.TYPE;
            case 'C': return Character.TYPE;
            case 'D': return Double.TYPE;
            case 'F': return Float.TYPE;
            case 'I': return Integer.TYPE;
            case 'J': return Long.TYPE;
            case 'S': return Short.TYPE;
            case 'Z': return Boolean.TYPE;
            case 'V': return Void.TYPE;
            default:
                try {
                    if (d.charAt(0) == 'L') return Class.forName(d.substring(1, d.length() - 1).replace('/', '.'));
                    return Class.forName(d.replace('/', '.'));
                } catch (ClassNotFoundException e) {
                    throw new TypeNotPresent(d);
                }
        }
    }

    /** Raised when a descriptor names a class that cannot be found. */
    static final class TypeNotPresent extends RuntimeException {
        TypeNotPresent(String d) {
            super("Type " + d + " not present");
        }
    }

    /** The descriptor of a Class. */
    static String descriptorOf(Class<?> c) {
        if (c.isArray()) return c.getName().replace('.', '/');
        if (c.isPrimitive()) {
            String n = c.getName();
            if (n.equals("boolean")) return "Z";
            if (n.equals("long")) return "J";
            return String.valueOf(Character.toUpperCase(n.charAt(0)));
        }
        return "L" + c.getName().replace('.', '/') + ";";
    }

    /** "(" + the parameter descriptors + ")". */
    static String parameterDescriptor(Class<?>[] types) {
        StringBuilder sb = new StringBuilder("(");
        if (types != null) {
            for (int i = 0; i < types.length; i++) sb.append(descriptorOf(types[i]));
        }
        return sb.append(')').toString();
    }

    /** The parameter descriptors of a method descriptor, one per parameter. */
    static String[] parameterDescriptors(String desc) {
        java.util.ArrayList<String> out = new java.util.ArrayList<String>();
        int i = 1;
        while (i < desc.length() && desc.charAt(i) != ')') {
            int start = i;
            while (desc.charAt(i) == '[') i++;
            if (desc.charAt(i) == 'L') i = desc.indexOf(';', i);
            i++;
            out.add(desc.substring(start, i));
        }
        return out.toArray(new String[out.size()]);
    }

    static Class<?>[] parameterTypes(String desc) {
        String[] d = parameterDescriptors(desc);
        Class<?>[] out = new Class<?>[d.length];
        for (int i = 0; i < d.length; i++) out[i] = classOf(d[i]);
        return out;
    }

    static String returnDescriptor(String desc) {
        return desc.substring(desc.indexOf(')') + 1);
    }

    /** A box holding value for a slot of descriptor d; IllegalArgumentException when it does not fit. */
    static Wrapper wrap(String d, Object value) {
        Wrapper w = new Wrapper();
        char t = d.charAt(0);
        if (t == 'L' || t == '[') {
            if (value != null && !classOf(d).isInstance(value)) throw mismatch();
            return w.setObject(value);
        }
        if (value == null) throw mismatch();
        if (t == 'Z') {
            if (!(value instanceof Boolean)) throw mismatch();
            return w.setBoolean(((Boolean) value).booleanValue());
        }
        if (value instanceof Character) {
            char c = ((Character) value).charValue();
            switch (t) {
                case 'C': return w.setChar(c);
                case 'I': return w.setInt(c);
                case 'J': return w.setLong(c);
                case 'F': return w.setFloat(c);
                case 'D': return w.setDouble(c);
                default: throw mismatch();
            }
        }
        if (!(value instanceof Number)) throw mismatch();
        Number n = (Number) value;
        int rank = rank(value);
        switch (t) {
            case 'B': if (rank == 1) return w.setByte(n.byteValue()); break;
            case 'S': if (rank <= 2) return w.setShort(n.shortValue()); break;
            case 'I': if (rank <= 3) return w.setInt(n.intValue()); break;
            case 'J': if (rank <= 4) return w.setLong(n.longValue()); break;
            case 'F': if (rank <= 5) return w.setFloat(n.floatValue()); break;
            case 'D': if (rank <= 6) return w.setDouble(n.doubleValue()); break;
            default: break;
        }
        throw mismatch();
    }

    /** Widening order of the boxes: Byte 1, Short 2, Integer 3, Long 4, Float 5, Double 6. */
    private static int rank(Object v) {
        if (v instanceof Byte) return 1;
        if (v instanceof Short) return 2;
        if (v instanceof Integer) return 3;
        if (v instanceof Long) return 4;
        if (v instanceof Float) return 5;
        if (v instanceof Double) return 6;
        return 99;
    }

    static Wrapper[] wrapAll(String desc, Object[] args) {
        String[] d = parameterDescriptors(desc);
        int n = args == null ? 0 : args.length;
        if (n != d.length) throw new IllegalArgumentException("wrong number of arguments");
        Wrapper[] out = new Wrapper[n];
        for (int i = 0; i < n; i++) out[i] = wrap(d[i], args[i]);
        return out;
    }

    static IllegalArgumentException mismatch() {
        return new IllegalArgumentException("argument type mismatch");
    }

    /** The source form of a type: "int", "java.lang.String", "int[][]". */
    static String typeName(Class<?> c) {
        return c.getTypeName();
    }

    static String parameterList(Class<?>[] types) {
        StringBuilder sb = new StringBuilder("(");
        for (int i = 0; i < types.length; i++) {
            if (i > 0) sb.append(',');
            sb.append(typeName(types[i]));
        }
        return sb.append(')').toString();
    }

    static String throwsClause(Class<?>[] types) {
        if (types == null || types.length == 0) return "";
        StringBuilder sb = new StringBuilder(" throws ");
        for (int i = 0; i < types.length; i++) {
            if (i > 0) sb.append(',');
            sb.append(types[i].getName());
        }
        return sb.toString();
    }
}
