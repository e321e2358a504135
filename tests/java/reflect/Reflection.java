// Reflection: a class's methods, fields and constructors listed by name,
// static, virtual and interface calls through Method.invoke with primitive
// and reference arguments, an exception thrown through invoke, field reads and
// writes with their checks, arrays made and filled reflectively.
import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Collections;

public class Reflection {
    public interface Shape {
        double area();
    }

    public static class Box implements Shape {
        public int width;
        public long depth = 7L;
        public String label = "box";
        public static final int SIDES = 6;
        private int hidden = 1;

        public Box() {
        }

        public Box(int width, String label) {
            this.width = width;
            this.label = label;
        }

        public static int twice(int x) {
            return 2 * x;
        }

        public String describe(String prefix, long n, double f, boolean b, char c) {
            return prefix + ":" + label + ":" + n + ":" + f + ":" + b + ":" + c;
        }

        public double area() {
            return width * 1.5;
        }

        public void fail(String why) {
            throw new IllegalStateException(why);
        }
    }

    public static void main(String[] args) throws Exception {
        Class<?> c = Box.class;
        ArrayList<String> names = new ArrayList<String>();
        for (Method m : c.getDeclaredMethods()) names.add(m.getName() + "/" + m.getParameterCount());
        Collections.sort(names);
        System.out.println(names);
        ArrayList<String> fields = new ArrayList<String>();
        for (Field f : c.getFields()) fields.add(f.getName() + ":" + f.getType().getName());
        Collections.sort(fields);
        System.out.println(fields);
        System.out.println(c.getConstructors().length + " " + c.getSimpleName() + " " + c.getName());

        Method twice = c.getMethod("twice", int.class);
        System.out.println(Modifier.toString(twice.getModifiers()) + " " + twice.getReturnType() + " " + twice.invoke(null, 21));
        Constructor<?> make = c.getConstructor(int.class, String.class);
        Object box = make.newInstance(4, "crate");
        Method describe = c.getMethod("describe", String.class, long.class, double.class, boolean.class, char.class);
        System.out.println(describe.invoke(box, "d", 5, 2.5f, true, 'q'));
        Method area = Shape.class.getMethod("area");
        System.out.println(area.invoke(box));
        try {
            c.getMethod("fail", String.class).invoke(box, "broken");
        } catch (InvocationTargetException e) {
            System.out.println("target: " + e.getCause().getClass().getName() + " " + e.getCause().getMessage());
        }
        try {
            twice.invoke(null, "not a number");
        } catch (IllegalArgumentException e) {
            System.out.println("argument refused");
        }
        try {
            c.getMethod("nothing");
        } catch (NoSuchMethodException e) {
            System.out.println("no such method");
        }

        Field width = c.getField("width");
        width.setInt(box, 9);
        System.out.println(width.get(box) + " " + c.getField("depth").getLong(box) + " " + c.getField("label").get(box));
        try {
            c.getField("label").set(box, Integer.valueOf(3));
        } catch (IllegalArgumentException e) {
            System.out.println("value refused");
        }
        try {
            width.get("a string");
        } catch (IllegalArgumentException e) {
            System.out.println("object refused");
        }
        try {
            c.getField("hidden");
        } catch (NoSuchFieldException e) {
            System.out.println("hidden is not public");
        }
        System.out.println(c.getField("SIDES").getInt(null));

        int[] ints = (int[]) Array.newInstance(int.class, 3);
        Array.setInt(ints, 1, 42);
        Object strings = Array.newInstance(String.class, 2);
        Array.set(strings, 0, "s0");
        try {
            Array.set(strings, 1, Integer.valueOf(1));
        } catch (IllegalArgumentException e) {
            System.out.println("element refused");
        }
        System.out.println(Array.getLength(ints) + " " + Array.get(ints, 1) + " " + Array.get(strings, 0) + " "
                + strings.getClass().getName() + " " + ints.getClass().getComponentType());
        System.out.println(Box.class.newInstance().label + " " + c.isInstance(box) + " " + Shape.class.isAssignableFrom(c)
                + " " + Shape.class.isInterface());
    }
}
// expect: [area/0, describe/5, fail/1, twice/1]
// expect: [SIDES:int, depth:long, label:java.lang.String, width:int]
// expect: 2 Box Reflection$Box
// expect: public static int 42
// expect: d:crate:5:2.5:true:q
// expect: 6.0
// expect: target: java.lang.IllegalStateException broken
// expect: argument refused
// expect: no such method
// expect: 9 7 crate
// expect: value refused
// expect: object refused
// expect: hidden is not public
// expect: 6
// expect: element refused
// expect: 3 42 s0 [Ljava.lang.String; int
// expect: box true true true
