import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.lang.reflect.UndeclaredThrowableException;
import java.util.Arrays;

// java.lang.reflect.Proxy: calls of every argument and return type reach the
// handler boxed, results come back unboxed, Object's methods go to the
// handler too, one class per interface list, and what the handler throws.
public class Proxies {
    interface Calc {
        int add(int a, int b);
        long twice(long x);
        double half(double d);
        boolean flag(boolean z);
        char next(char c);
        String name();
        void note(String s, int[] values);
        default String hello() { return "default"; }
    }
    interface Other {
        Object echo(Object o) throws java.io.IOException;
    }

    public static void main(String[] args) throws Exception {
        InvocationHandler h = (proxy, m, a) -> {
            String n = m.getName();
            switch (n) {
                case "add": return (Integer) a[0] + (Integer) a[1];
                case "twice": return (Long) a[0] * 2;
                case "half": return (Double) a[0] / 2;
                case "flag": return !(Boolean) a[0];
                case "next": return (char) ((Character) a[0] + 1);
                case "name": return "calc";
                case "note": System.out.println("note " + a[0] + " " + Arrays.toString((int[]) a[1])); return null;
                case "hashCode": return 42;
                case "equals": return proxy == a[0];
                case "toString": return "Proxy for " + m.getDeclaringClass().getName();
                case "hello": return "proxied " + (a == null ? "no args" : "args");
                case "echo":
                    if ("io".equals(a[0])) throw new java.io.IOException("declared");
                    if ("checked".equals(a[0])) throw new Exception("undeclared");
                    if ("runtime".equals(a[0])) throw new IllegalStateException("runtime");
                    return a[0];
                default: throw new AssertionError(n);
            }
        };
        Calc c = (Calc) Proxy.newProxyInstance(Calc.class.getClassLoader(), new Class<?>[] {Calc.class, Other.class}, h);
        System.out.println(c.add(2, 3) + " " + c.twice(1L << 40) + " " + c.half(5) + " " + c.flag(true) + " " + c.next('a'));
        System.out.println(c.name() + " " + c.hello());
        c.note("n", new int[] {1, 2});
        System.out.println(c.hashCode() + " " + c.equals(c) + " " + c.equals("x") + " " + c);
        System.out.println(Proxy.isProxyClass(c.getClass()) + " " + Proxy.isProxyClass(Proxies.class)
                + " " + (Proxy.getInvocationHandler(c) == h));
        Object again = Proxy.newProxyInstance(Calc.class.getClassLoader(), new Class<?>[] {Calc.class, Other.class}, h);
        System.out.println(again.getClass() == c.getClass());
        Other o = (Other) c;
        System.out.println(o.echo("same"));
        try {
            o.echo("io");
        } catch (java.io.IOException e) {
            System.out.println("IOException " + e.getMessage());
        }
        try {
            o.echo("checked");
        } catch (UndeclaredThrowableException e) {
            System.out.println("undeclared " + e.getUndeclaredThrowable().getMessage());
        }
        try {
            o.echo("runtime");
        } catch (IllegalStateException e) {
            System.out.println("runtime " + e.getMessage());
        }
        Calc nulls = (Calc) Proxy.newProxyInstance(Calc.class.getClassLoader(), new Class<?>[] {Calc.class}, (p, m, a) -> null);
        try {
            nulls.add(1, 2);
        } catch (NullPointerException e) {
            System.out.println("null for int: NPE");
        }
        try {
            Proxy.newProxyInstance(Calc.class.getClassLoader(), new Class<?>[] {String.class}, h);
        } catch (IllegalArgumentException e) {
            System.out.println("IllegalArgumentException");
        }
    }
}
// expect: 5 2199023255552 2.5 false b
// expect: calc proxied no args
// expect: note n [1, 2]
// expect: 42 true false Proxy for java.lang.Object
// expect: true false true
// expect: true
// expect: same
// expect: IOException declared
// expect: undeclared undeclared
// expect: runtime runtime
// expect: null for int: NPE
// expect: IllegalArgumentException
