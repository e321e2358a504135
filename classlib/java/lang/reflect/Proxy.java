/*
 * Classes made at run time that implement a list of interfaces by handing
 * every call to an InvocationHandler. The VM writes each proxy class (the
 * native defineProxyClass): every method boxes its arguments into an
 * Object[] and calls invokeHandler with its index into the class's Method
 * list, then unboxes or casts the handler's result. hashCode, equals and
 * toString go to the handler as well. One class per list of interfaces.
 */
package java.lang.reflect;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;

public class Proxy implements java.io.Serializable {
    protected InvocationHandler h;

    private static final HashMap<Class<?>, Method[]> methodsOf = new HashMap<Class<?>, Method[]>();
    private static final HashMap<String, Class<?>> classes = new HashMap<String, Class<?>>();
    private static int made;

    protected Proxy(InvocationHandler h) {
        if (h == null) throw new NullPointerException();
        this.h = h;
    }

    public static synchronized Class<?> getProxyClass(ClassLoader loader, Class<?>... interfaces) {
        StringBuilder key = new StringBuilder();
        for (int i = 0; i < interfaces.length; i++) {
            Class<?> c = interfaces[i];
            if (c == null) throw new NullPointerException();
            if (!c.isInterface()) throw new IllegalArgumentException(c.getName() + " is not an interface");
            for (int j = 0; j < i; j++)
                if (interfaces[j] == c) throw new IllegalArgumentException("repeated interface: " + c.getName());
            key.append(c.getName()).append(';');
        }
        Class<?> known = classes.get(key.toString());
        if (known != null) return known;

        ArrayList<Method> methods = new ArrayList<Method>();
        HashSet<String> seen = new HashSet<String>();
        try {
            add(Object.class.getMethod("hashCode"), methods, seen);
            add(Object.class.getMethod("equals", Object.class), methods, seen);
            add(Object.class.getMethod("toString"), methods, seen);
        } catch (NoSuchMethodException e) {
            throw new InternalError(e.toString());
        }
        for (int i = 0; i < interfaces.length; i++) {
            Method[] ms = interfaces[i].getMethods();
            for (int j = 0; j < ms.length; j++)
                // (Object's own methods other than the three above are not the interface's)
                if (!Modifier.isStatic(ms[j].getModifiers()) && ms[j].getDeclaringClass() != Object.class)
                    add(ms[j], methods, seen);
        }
        String[] names = new String[methods.size()];
        String[] descriptors = new String[methods.size()];
        for (int i = 0; i < names.length; i++) {
            Method m = methods.get(i);
            names[i] = m.getName();
            descriptors[i] = descriptorOf(m);
        }
        String[] interfaceNames = new String[interfaces.length];
        for (int i = 0; i < interfaces.length; i++) interfaceNames[i] = interfaces[i].getName().replace('.', '/');
        Class<?> c = defineProxyClass(loader, "$Proxy" + made++, interfaceNames, names, descriptors);
        methodsOf.put(c, methods.toArray(new Method[methods.size()]));
        classes.put(key.toString(), c);
        return c;
    }

    public static Object newProxyInstance(ClassLoader loader, Class<?>[] interfaces, InvocationHandler h) {
        if (h == null) throw new NullPointerException();
        Class<?> c = getProxyClass(loader, interfaces);
        try {
            return c.getConstructor(InvocationHandler.class).newInstance(h);
        } catch (InvocationTargetException e) {
            throw new InternalError(String.valueOf(e.getCause()));
        } catch (Exception e) {
            throw new InternalError(e.toString());
        }
    }

    public static synchronized boolean isProxyClass(Class<?> cl) {
        return methodsOf.containsKey(cl);
    }

    public static InvocationHandler getInvocationHandler(Object proxy) {
        if (proxy == null || !isProxyClass(proxy.getClass())) throw new IllegalArgumentException("not a proxy instance");
        return ((Proxy) proxy).h;
    }

    // Called by every method of a proxy class.
    static Object invokeHandler(Proxy self, int index, Object[] args) throws Throwable {
        Method m;
        synchronized (Proxy.class) {
            m = methodsOf.get(self.getClass())[index];
        }
        try {
            return self.h.invoke(self, m, args);
        } catch (RuntimeException e) {
            throw e;
        } catch (Error e) {
            throw e;
        } catch (Throwable t) {
            Class<?>[] declared = m.getExceptionTypes();
            for (int i = 0; i < declared.length; i++)
                if (declared[i].isInstance(t)) throw t;
            throw new UndeclaredThrowableException(t);
        }
    }

    private static void add(Method m, ArrayList<Method> methods, HashSet<String> seen) {
        if (seen.add(m.getName() + descriptorOf(m))) methods.add(m);
    }

    private static String descriptorOf(Method m) {
        StringBuilder sb = new StringBuilder("(");
        Class<?>[] p = m.getParameterTypes();
        for (int i = 0; i < p.length; i++) sb.append(descriptorOf(p[i]));
        return sb.append(')').append(descriptorOf(m.getReturnType())).toString();
    }

    private static String descriptorOf(Class<?> c) {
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

    private static native Class<?> defineProxyClass(ClassLoader loader, String name, String[] interfaces,
                                                    String[] methodNames, String[] descriptors);
}
