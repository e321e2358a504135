// Reflection over nested classes: their modifiers as declared, instances of
// package-private ones, public methods of package-private classes, and
// private fields once made accessible (and refused before).
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

public class NestedMembers {
    static class StaticNested {
        private int secret = 7;
        private static String hidden = "hidden";
        private final int fixed = 1;
        private static final int CONSTANT = 2;

        public int answer() {
            return 42;
        }

        private int privateAnswer() {
            return 43;
        }
    }

    private static final class PrivateFinal {
    }

    protected abstract static class ProtectedAbstract {
    }

    public interface PublicInterface {
    }

    class Inner {
    }

    static class Child extends StaticNested {
    }

    static String mods(Class<?> c) {
        return c.getSimpleName() + " [" + Modifier.toString(c.getModifiers()) + "]";
    }

    public static void main(String[] args) throws Exception {
        System.out.println(mods(StaticNested.class));
        // expect: StaticNested [static]
        System.out.println(mods(PrivateFinal.class));
        // expect: PrivateFinal [private static final]
        System.out.println(mods(ProtectedAbstract.class));
        // expect: ProtectedAbstract [protected abstract static]
        System.out.println(mods(PublicInterface.class));
        // expect: PublicInterface [public abstract static interface]
        System.out.println(mods(Inner.class));
        // expect: Inner []
        System.out.println(mods(NestedMembers.class));
        // expect: NestedMembers [public]

        Object o = StaticNested.class.newInstance();
        System.out.println(o.getClass().getSimpleName());
        // expect: StaticNested
        Method m = StaticNested.class.getMethod("answer");
        System.out.println(m.getName() + " " + m.invoke(o));
        // expect: answer 42
        System.out.println(Child.class.getMethod("answer").invoke(new Child()));
        // expect: 42
        Method p = StaticNested.class.getDeclaredMethod("privateAnswer");
        p.setAccessible(true);
        System.out.println(p.invoke(o));
        // expect: 43
        Constructor<?> c = PrivateFinal.class.getDeclaredConstructors()[0];
        c.setAccessible(true);
        System.out.println(c.newInstance().getClass().getSimpleName());
        // expect: PrivateFinal

        Field secret = StaticNested.class.getDeclaredField("secret");
        secret.setAccessible(true);
        System.out.println(secret.get(o));
        // expect: 7
        secret.set(o, 8);
        System.out.println(secret.getInt(o));
        // expect: 8
        Field hidden = StaticNested.class.getDeclaredField("hidden");
        hidden.setAccessible(true);
        hidden.set(null, "seen");
        System.out.println(hidden.get(null));
        // expect: seen
        Field fixed = StaticNested.class.getDeclaredField("fixed");
        fixed.setAccessible(true);
        fixed.set(o, 5);
        System.out.println(fixed.get(o));
        // expect: 5
        Field constant = StaticNested.class.getDeclaredField("CONSTANT");
        constant.setAccessible(true);
        try {
            constant.set(null, 3);
            System.out.println("static final written");
        } catch (IllegalAccessException e) {
            System.out.println("static final: IllegalAccessException");
        }
        // expect: static final: IllegalAccessException

        // Without setAccessible: a private member of another class is refused.
        try {
            StaticNested.class.getDeclaredField("secret").get(o);
            System.out.println("read");
        } catch (IllegalAccessException e) {
            System.out.println("private field: IllegalAccessException");
        }
        // expect: private field: IllegalAccessException
        try {
            StaticNested.class.getDeclaredMethod("privateAnswer").invoke(o);
            System.out.println("called");
        } catch (IllegalAccessException e) {
            System.out.println("private method: IllegalAccessException");
        }
        // expect: private method: IllegalAccessException
        try {
            Class.forName("java.lang.Math").getDeclaredConstructor().newInstance();
            System.out.println("made");
        } catch (IllegalAccessException e) {
            System.out.println("private constructor: IllegalAccessException");
        }
        // expect: private constructor: IllegalAccessException
    }
}
