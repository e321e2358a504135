// Arrays are objects that implement Cloneable and java.io.Serializable with Object as their
// superclass; interfaces have no superclass.
import java.io.Serializable;
import java.util.Arrays;

public class ArraysAsObjects {
    static String kinds(Object o) {
        return (o instanceof Object) + " " + (o instanceof Cloneable) + " " + (o instanceof Serializable)
                + " " + (o instanceof Object[]) + " " + (o instanceof Cloneable[]) + " " + (o instanceof Serializable[]);
    }

    public static void main(String[] args) {
        Object[] samples = {new int[0], new String[0], new int[0][], new String[0][], new Object(), "s"};
        for (Object o : samples) System.out.println(o.getClass().getName() + ": " + kinds(o));
        Cloneable c = (Cloneable) (Object) new int[1];
        Serializable s = (Serializable) (Object) new double[1];
        Object[] nested = (Object[]) (Object) new long[1][];
        System.out.println(c.getClass().getName() + " " + s.getClass().getName() + " " + nested.getClass().getName());
        Cloneable[] cloneables = new Cloneable[2];
        cloneables[0] = new int[3];
        cloneables[1] = new String[1];
        Serializable[] serials = {new long[0], "x", 5};
        Object[] objects = new Object[1];
        objects[0] = new char[2];
        System.out.println(cloneables.length + serials.length + objects.length);
        Class<?>[] types = {int[].class, String[].class, int[][].class, Runnable.class, Object.class, int.class,
                Cloneable.class};
        for (Class<?> t : types) {
            System.out.println(t.getName() + " super " + t.getSuperclass() + " interfaces "
                    + Arrays.toString(t.getInterfaces()));
        }
        System.out.println(Cloneable.class.isAssignableFrom(int[].class) + " " + Serializable.class.isAssignableFrom(String[].class)
                + " " + Object.class.isAssignableFrom(int[].class) + " " + Object[].class.isAssignableFrom(int[][].class)
                + " " + Object[].class.isAssignableFrom(String[].class) + " " + Cloneable[].class.isAssignableFrom(int[][].class)
                + " " + String[].class.isAssignableFrom(Object[].class) + " " + int[].class.isAssignableFrom(long[].class)
                + " " + Object[].class.isAssignableFrom(int[].class));
        System.out.println(Cloneable.class.isInstance(new int[0]) + " " + Serializable.class.isInstance(new Object[0])
                + " " + Object[].class.isInstance(new String[0]) + " " + Runnable.class.isInstance(new int[0])
                + " " + Object[].class.isInstance(new int[0]));
    }
}
// expect: [I: true true true false false false
// expect: [Ljava.lang.String;: true true true true false true
// expect: [[I: true true true true true true
// expect: [[Ljava.lang.String;: true true true true true true
// expect: java.lang.Object: true false false false false false
// expect: java.lang.String: true false true false false false
// expect: [I [D [[J
// expect: 6
// expect: [I super class java.lang.Object interfaces [interface java.lang.Cloneable, interface java.io.Serializable]
// expect: [Ljava.lang.String; super class java.lang.Object interfaces [interface java.lang.Cloneable, interface java.io.Serializable]
// expect: [[I super class java.lang.Object interfaces [interface java.lang.Cloneable, interface java.io.Serializable]
// expect: java.lang.Runnable super null interfaces []
// expect: java.lang.Object super null interfaces []
// expect: int super null interfaces []
// expect: java.lang.Cloneable super null interfaces []
// expect: true true true true true true false false false
// expect: true true true false false
