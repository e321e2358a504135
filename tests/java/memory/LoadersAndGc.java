// System.gc, Runtime's memory figures and class loaders: a loader made by
// the program (an anonymous subclass and a named one) defining a class from
// bytes, the system class loader, and the loader of the program's own
// classes (the class library's own classes answer null, as bootstrap
// classes do).
public class LoadersAndGc {
    // The class file of: public class Tiny { public String toString() { return "tiny"; } }
    static final String TINY =
        "cafebabe00000034000e0a000200030700040c000500060100106a6176612f6c616e672f4f626a6563740100063c696e" +
        "69743e01000328295608000801000474696e7907000a01000454696e79010004436f6465010008746f537472696e6701" +
        "001428294c6a6176612f6c616e672f537472696e673b0021000900020000000000020001000500060001000b00000011" +
        "00010001000000052ab70001b1000000000001000c000d0001000b0000000f00010001000000031207b0000000000000";

    static byte[] bytes(String hex) {
        byte[] b = new byte[hex.length() / 2];
        for (int i = 0; i < b.length; i++) b[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        return b;
    }

    static class Child extends ClassLoader {
        Child(ClassLoader parent) {
            super(parent);
        }

        Class<?> define(String name, byte[] b, int off, int len) {
            return defineClass(name, b, off, len);
        }
    }

    public static void main(String[] args) throws Exception {
        Object keep = new int[1000];
        System.gc();
        Runtime rt = Runtime.getRuntime();
        rt.gc();
        long free = rt.freeMemory(), total = rt.totalMemory(), max = rt.maxMemory();
        System.out.println("free <= total: " + (free >= 0 && free <= total));
        System.out.println("total <= max: " + (total > 0 && total <= max));
        System.out.println("kept: " + ((int[]) keep).length);

        ClassLoader system = ClassLoader.getSystemClassLoader();
        System.out.println("system loader: " + (system != null));
        System.out.println("own class loader: " + (LoadersAndGc.class.getClassLoader() != null));
        System.out.println("String's loader: " + String.class.getClassLoader());
        ClassLoader anonymous = new ClassLoader(system) {};
        System.out.println("parent: " + (anonymous.getParent() == system));
        Child child = new Child(anonymous);
        System.out.println("child's parent: " + (child.getParent() == anonymous));

        byte[] tiny = bytes(TINY);
        Class<?> c = child.define("Tiny", tiny, 0, tiny.length);
        System.out.println("defined: " + c.getName() + " by the child: " + (c.getClassLoader() == child));
        System.out.println("instance: " + c.newInstance());
        try {
            child.define("Tiny2", tiny, 1, tiny.length);
            System.out.println("bad range: no exception");
        } catch (IndexOutOfBoundsException e) {
            System.out.println("bad range: IndexOutOfBoundsException");
        }
    }
}
// expect: free <= total: true
// expect: total <= max: true
// expect: kept: 1000
// expect: system loader: true
// expect: own class loader: true
// expect: String's loader: null
// expect: parent: true
// expect: child's parent: true
// expect: defined: Tiny by the child: true
// expect: instance: tiny
// expect: bad range: IndexOutOfBoundsException
