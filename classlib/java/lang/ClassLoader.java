/* Defines classes from bytes. Every loader registers itself with the VM when
 * it is made; its first field links it into the VM's list of loaders. */
package java.lang;

public abstract class ClassLoader {
    /** The previous head of the VM's loader list; written by nativeCreate. */
    private ClassLoader nextLoader;
    private final ClassLoader parent;

    /** Links this loader into the VM's list of loaders. */
    private native void nativeCreate();

    protected ClassLoader() {
        this(null);
    }

    protected ClassLoader(ClassLoader parent) {
        this.parent = parent;
        nativeCreate();
    }

    public final ClassLoader getParent() {
        return parent;
    }

    /** The loader of the application's own classes (those not defined by a loader object). */
    private static ClassLoader systemLoader;

    /** Finds classes by name on the class path and in the containers, as class references do. */
    private static final class SystemLoader extends ClassLoader {
        SystemLoader() {
            super(null);
        }
    }

    public static ClassLoader getSystemClassLoader() {
        if (systemLoader == null) systemLoader = new SystemLoader();
        return systemLoader;
    }

    /** Defines a class from class-file bytes; null when the definition failed. */
    protected final native Class<?> defineClass(String name, byte[] b, int off, int len);

    protected final Class<?> defineClass(String name, byte[] b, int off, int len, Object protectionDomain) {
        return defineClass(name, b, off, len);
    }

    public Class<?> loadClass(String name) throws ClassNotFoundException {
        return loadClass(name, false);
    }

    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        try {
            return Class.forName(name);
        } catch (ClassNotFoundException e) {
            return findClass(name);
        }
    }

    protected Class<?> findClass(String name) throws ClassNotFoundException {
        throw new ClassNotFoundException(name);
    }

    protected final void resolveClass(Class<?> c) {
    }

    public java.io.InputStream getResourceAsStream(String name) {
        return null;
    }
}
