// The classes of the call stack as a security manager sees them: the
// caller of getClassContext first, then every frame below, a class once per
// frame; from a static initialiser the initialised class comes first.
public class ClassContext {
    static class Ctx extends SecurityManager {
        Class<?>[] get() {
            return getClassContext();
        }
    }

    static class Init extends SecurityManager {
        static Class<?>[] seen;

        static {
            seen = new Init().getClassContext();
        }
    }

    static class A {
        static Class<?>[] a() {
            return B.b();
        }
    }

    static class B {
        static Class<?>[] b() {
            return new Ctx().get();
        }
    }

    static class R {
        static Class<?>[] r(int n) {
            return n == 0 ? new Ctx().get() : r(n - 1);
        }
    }

    static String names(Class<?>[] c, int n) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < n && i < c.length; i++) {
            if (i > 0) sb.append(' ');
            sb.append(c[i].getName());
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        System.out.println(names(A.a(), 4));
        System.out.println(names(R.r(2), 5));
        System.out.println(names(Init.seen, 2));
        System.out.println(System.getSecurityManager() == null);
    }
}
// expect: ClassContext$Ctx ClassContext$B ClassContext$A ClassContext
// expect: ClassContext$Ctx ClassContext$R ClassContext$R ClassContext$R ClassContext
// expect: ClassContext$Init ClassContext
// expect: true
