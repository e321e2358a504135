// Class objects: names of classes, arrays and primitive types, superclasses and interfaces,
// Class.forName, isInstance and isAssignableFrom, newInstance, enum constants, and class
// literals compared with equals.
public class Reflection {
    public static class Animal {
        public Animal() {
        }

        public String sound() {
            return "...";
        }
    }

    public static class Dog extends Animal implements Comparable<Dog>, Runnable {
        public Dog() {
        }

        public String sound() {
            return "woof";
        }

        public int compareTo(Dog o) {
            return 0;
        }

        public void run() {
        }
    }

    enum Suit { CLUBS, DIAMONDS, HEARTS, SPADES }

    public static void main(String[] args) throws Exception {
        Object dog = new Dog();
        Class<?> c = dog.getClass();
        System.out.println(c.getName() + " " + c.getSimpleName() + " " + c.getSuperclass().getName() + " " + c.getSuperclass().getSuperclass().getName()
                + " " + (Object.class.getSuperclass() == null));
        Class<?>[] interfaces = c.getInterfaces();
        System.out.println(interfaces.length + " " + interfaces[0].getName() + " " + interfaces[1].getName() + " " + Runnable.class.isInterface() + " " + c.isInterface());
        System.out.println(new int[0].getClass().getName() + " " + new String[0][0].getClass().getName() + " " + int.class.getName() + " " + void.class.getName()
                + " " + new int[0].getClass().isArray() + " " + int.class.isPrimitive() + " " + String[].class.getSimpleName());
        Class<?> found = Class.forName("Reflection$Dog");
        System.out.println(found.getName() + " " + found.equals(c) + " " + found.isInstance(dog) + " " + Animal.class.isInstance(dog) + " " + found.isInstance("str")
                + " " + Animal.class.isAssignableFrom(Dog.class) + " " + Dog.class.isAssignableFrom(Animal.class) + " " + Object.class.isAssignableFrom(int[].class));
        Animal made = (Animal) found.newInstance();
        System.out.println(made.sound() + " " + made.getClass().getSimpleName());
        try {
            Class.forName("no.such.Klass");
        } catch (ClassNotFoundException e) {
            System.out.println("ClassNotFoundException " + e.getMessage());
        }
        Suit[] suits = Suit.class.getEnumConstants();
        System.out.println(suits.length + " " + suits[2] + " " + Suit.valueOf("SPADES").ordinal() + " " + Enum.valueOf(Suit.class, "CLUBS").name());
        System.out.println(String.class.getName() + " " + Integer.TYPE.getName() + " " + Integer.class.getName() + " " + "s".getClass().equals(String.class)
                + " " + Integer.valueOf(3).getClass().equals(Integer.class) + " " + c.toString() + " " + Runnable.class.toString());
    }
}

// expect: Reflection$Dog Dog Reflection$Animal java.lang.Object true
// expect: 2 java.lang.Comparable java.lang.Runnable true false
// expect: [I [[Ljava.lang.String; int void true true String[]
// expect: Reflection$Dog true true true false true false true
// expect: woof Dog
// expect: ClassNotFoundException no.such.Klass
// expect: 4 HEARTS 3 CLUBS
// expect: java.lang.String int java.lang.Integer true true class Reflection$Dog interface java.lang.Runnable
