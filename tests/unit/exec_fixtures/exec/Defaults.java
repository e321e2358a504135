package exec;

// Default methods reached through every kind of call: inherited only
// through a superclass, overridden by a more specific interface, called
// through super, and a class's own method beating every default.
interface Named {
    int id();

    default int label() { return 1; }
}

interface Titled extends Named {
    default int label() { return 10; }
}

interface Sized {
    int size();

    default int half() { return size() / 2; }
}

class Plain implements Titled, Sized {
    public int id() { return 7; }
    public int size() { return 8; }
}

// Implements nothing itself: every default comes through Plain.
class Child extends Plain {
}

class Loud implements Titled, Sized {
    public int id() { return 1; }
    public int size() { return 2; }
    public int label() { return 100 + Titled.super.label(); }
}

// Names the less specific interface first: Titled's label still wins.
class Diamond implements Named, Titled {
    public int id() { return 3; }
}

abstract class Partial implements Sized {
}

class Whole extends Partial {
    public int size() { return 30; }
}

public class Defaults {
    static int label(Named n) { return n.label(); }

    static int childVirtual() { return new Child().label(); }
    static int childInterface() { return label(new Child()); }
    static int childOtherInterface() { return new Child().half(); }
    static int overrideWithSuperCall() { return label(new Loud()); }
    static int diamond() { return new Diamond().label(); }
    static int diamondInterface() { return label(new Diamond()); }
    static int abstractClassLeavesIt() { Partial p = new Whole(); return p.half() + p.size(); }

    // Class literals and getClass() give one Class object per type.
    static Object childLiteral() { return Child.class; }
    static int classIdentity() {
        int r = 0;
        if (new Child().getClass() == Child.class) r |= 1;
        if (new int[0].getClass() == int[].class) r |= 2;
        if (new String[1].getClass() == String[].class) r |= 4;
        if (Child.class.getSuperclass() == Plain.class) r |= 8;
        try {
            if (Class.forName("exec.Child") == Child.class) r |= 16;
        } catch (ClassNotFoundException e) {
            r |= 1024;
        }
        Object a = Child.class, b = Plain.class, c = int[].class, d = long[].class;
        if (a != b && c != d) r |= 32;
        return r;
    }
}
