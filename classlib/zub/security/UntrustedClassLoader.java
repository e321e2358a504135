/* The class loader of code that is not trusted; the default for the loader-on-stack check. */
package zub.security;

public class UntrustedClassLoader extends ClassLoader {
    public UntrustedClassLoader() {
    }

    public UntrustedClassLoader(ClassLoader parent) {
        super(parent);
    }
}
