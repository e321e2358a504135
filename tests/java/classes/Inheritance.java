// Inheritance and dispatch: overriding, super calls, abstract classes, field hiding, static methods,
// overloading resolution, casts and instanceof, Object methods.
public class Inheritance {
    abstract static class Shape {
        protected String name;

        Shape(String name) {
            this.name = name;
        }

        abstract double area();

        String describe() {
            return name + " with area " + area();
        }

        public String toString() {
            return "Shape(" + name + ")";
        }
    }

    static class Rect extends Shape {
        final double w, h;

        Rect(double w, double h) {
            super("rect");
            this.w = w;
            this.h = h;
        }

        Rect(String name, double w, double h) {
            super(name);
            this.w = w;
            this.h = h;
        }

        double area() {
            return w * h;
        }
    }

    static class Square extends Rect {
        Square(double side) {
            super("square", side, side);
        }

        String describe() {
            return "square! " + super.describe();
        }

        public boolean equals(Object o) {
            return o instanceof Square && ((Square) o).w == w;
        }

        public int hashCode() {
            return (int) w;
        }
    }

    static class Parent {
        String field = "parent-field";

        static String stat() {
            return "parent-static";
        }

        String field() {
            return field;
        }
    }

    static class Child extends Parent {
        String field = "child-field";

        static String stat() {
            return "child-static";
        }

        String field() {
            return field + "/" + super.field;
        }
    }

    static String over(Object o) {
        return "Object";
    }

    static String over(String s) {
        return "String";
    }

    static String over(Integer i) {
        return "Integer";
    }

    static String over(long l) {
        return "long";
    }

    static String over(double d) {
        return "double";
    }

    public static void main(String[] args) {
        Shape[] shapes = {new Rect(2, 3), new Square(4)};
        for (Shape s : shapes) System.out.println(s.describe() + " " + s);
        Parent p = new Child();
        System.out.println(p.field + " " + ((Child) p).field + " " + p.field() + " " + Parent.stat() + " " + Child.stat());
        System.out.println(over("s") + " " + over(1) + " " + over(1L) + " " + over(1.5f) + " " + over((Object) "s") + " " + over('c') + " " + over(Integer.valueOf(3)));
        Object o = shapes[1];
        System.out.println((o instanceof Shape) + " " + (o instanceof Rect) + " " + (o instanceof Square) + " " + (shapes[0] instanceof Square) + " " + (null instanceof Object));
        try {
            Square sq = (Square) shapes[0];
            System.out.println(sq);
        } catch (ClassCastException e) {
            System.out.println("ClassCastException");
        }
        System.out.println(new Square(4).equals(shapes[1]) + " " + new Square(5).equals(shapes[1]) + " " + new Square(3).hashCode()
                + " " + shapes[0].equals(shapes[0]) + " " + shapes[0].equals(new Rect(2, 3)));
        System.out.println(shapes[1].getClass().getName() + " " + shapes[1].getClass().getSimpleName() + " " + shapes[1].getClass().getSuperclass().getSimpleName());
        Object plain = new Object();
        String text = plain.toString();
        System.out.println(text.startsWith("java.lang.Object@") + " " + text.substring(17).equals(Integer.toHexString(plain.hashCode())));
    }
}

// expect: rect with area 6.0 Shape(rect)
// expect: square! square with area 16.0 Shape(square)
// expect: parent-field child-field child-field/parent-field parent-static child-static
// expect: String long long double Object long Integer
// expect: true true true false false
// expect: ClassCastException
// expect: true false 3 true false
// expect: Inheritance$Square Square Rect
// expect: true true
