// A class whose static initialiser fails: the first use raises ExceptionInInitializerError
// with the exception as its cause (an Error passes unchanged), the initialiser never runs again,
// and every later use raises NoClassDefFoundError "Could not initialize class X". A stack
// trace made inside an initialiser shows the code that triggered it.
public class ClassInitErrors {
    static int runs;

    static class Bad {
        static int x;
        static {
            runs++;
            if (runs > 0) throw new IllegalStateException("boom " + runs);
        }
        static void f() {
        }
    }

    static class BadError {
        static int y;
        static {
            if (runs >= 0) throw new AssertionError("broken");
        }
    }

    static class Child extends Bad {
        static int z = 5;
    }

    static class Traced {
        static {
            for (StackTraceElement e : new Throwable().getStackTrace()) {
                System.out.println("  at " + e.getClassName() + "." + e.getMethodName());
            }
        }
        static void touch() {
        }
    }

    static void report(Throwable e) {
        if (e instanceof NoClassDefFoundError) {
            System.out.println(e.getClass().getName() + ": " + e.getMessage());
        } else {
            System.out.println(e + " / cause " + e.getCause());
        }
    }

    static void use(int k) {
        switch (k) {
            case 0: Bad.f(); break;
            case 1: Bad.x = 3; break;
            case 2: new Bad(); break;
            case 3: System.out.println(Bad.x); break;
            case 4: System.out.println(Child.z); break;
            default: throw new IllegalStateException();
        }
    }

    public static void main(String[] args) {
        for (int k = 0; k < 5; k++) {
            try {
                use(k);
                System.out.println("no error");
            } catch (Throwable e) {
                report(e);
            }
        }
        try {
            Class.forName("ClassInitErrors$Bad");
        } catch (Throwable e) {
            report(e);
        }
        System.out.println("initialiser runs: " + runs);
        for (int i = 0; i < 2; i++) {
            try {
                System.out.println(BadError.y);
            } catch (Throwable e) {
                report(e);
            }
        }
        try {
            use(0);
        } catch (ExceptionInInitializerError e) {
            System.out.println("unexpected");
        } catch (NoClassDefFoundError e) {
            System.out.println("still " + e.getMessage());
        }
        Traced.touch();
    }
}
// expect: java.lang.ExceptionInInitializerError / cause java.lang.IllegalStateException: boom 1
// expect: java.lang.NoClassDefFoundError: Could not initialize class ClassInitErrors$Bad
// expect: java.lang.NoClassDefFoundError: Could not initialize class ClassInitErrors$Bad
// expect: java.lang.NoClassDefFoundError: Could not initialize class ClassInitErrors$Bad
// expect: java.lang.NoClassDefFoundError: Could not initialize class ClassInitErrors$Bad
// expect: java.lang.NoClassDefFoundError: Could not initialize class ClassInitErrors$Bad
// expect: initialiser runs: 1
// expect: java.lang.AssertionError: broken / cause null
// expect: java.lang.NoClassDefFoundError: Could not initialize class ClassInitErrors$BadError
// expect: still Could not initialize class ClassInitErrors$Bad
// expect:   at ClassInitErrors$Traced.<clinit>
// expect:   at ClassInitErrors.main
