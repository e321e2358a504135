// Static and instance initialisation order: superclass first, static blocks and field initialisers
// in text order, instance initialisers before the constructor body, constructors chained with this().
public class InitOrder {
    static StringBuilder log = new StringBuilder();

    static void log(String s) {
        log.append(s).append(' ');
    }

    static class Base {
        static int baseStatic = init("Base.static");
        int baseField = init("Base.field");

        static {
            log("Base.clinit");
        }

        {
            log("Base.init-block");
        }

        Base() {
            log("Base()");
            describe();
        }

        void describe() {
            log("Base.describe");
        }
    }

    static class Derived extends Base {
        static int derivedStatic = init("Derived.static");
        int value = 42;
        String name;

        static {
            log("Derived.clinit");
        }

        {
            log("Derived.init-block");
        }

        Derived() {
            this("default");
            log("Derived()");
        }

        Derived(String name) {
            super();
            this.name = name;
            log("Derived(String)");
        }

        void describe() {
            log("Derived.describe(value=" + value + ",name=" + name + ")");
        }
    }

    static class Lazy {
        static {
            log("Lazy.clinit");
        }

        static final int CONSTANT = 7;
        static int counter = 0;

        static int next() {
            return ++counter;
        }
    }

    static int init(String what) {
        log(what);
        return 1;
    }

    public static void main(String[] args) {
        log("main");
        new Derived();
        System.out.println(log.toString().trim());
        log.setLength(0);
        new Derived("x");
        System.out.println(log.toString().trim());
        log.setLength(0);
        int k = Lazy.CONSTANT;
        log("constant=" + k);
        log("next=" + Lazy.next());
        log("next=" + Lazy.next());
        System.out.println(log.toString().trim());
        System.out.println(Base.baseStatic + Derived.derivedStatic);
    }
}

// expect: main Base.static Base.clinit Derived.static Derived.clinit Base.field Base.init-block Base() Derived.describe(value=0,name=null) Derived.init-block Derived(String) Derived()
// expect: Base.field Base.init-block Base() Derived.describe(value=0,name=null) Derived.init-block Derived(String)
// expect: constant=7 Lazy.clinit next=1 next=2
// expect: 2
