/* The process: standard streams, time, properties, exit and array copies. */
package java.lang;

import java.io.BufferedInputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.util.Properties;
import zub.reflect.Reflect;
import zub.sys.Console;
import zub.sys.ConsoleInputStream;
import zub.sys.ConsoleOutputStream;
import zub.sys.Vm;

public final class System {
    public static PrintStream out = new PrintStream(new ConsoleOutputStream(Console.STDOUT), true);
    public static PrintStream err = new PrintStream(new ConsoleOutputStream(Console.STDERR), true);
    public static InputStream in = new BufferedInputStream(new ConsoleInputStream());

    private static Properties props;

    private System() {
    }

    public static void setOut(PrintStream s) {
        out = s;
    }

    public static void setErr(PrintStream s) {
        err = s;
    }

    public static void setIn(InputStream s) {
        in = s;
    }

    public static long currentTimeMillis() {
        return Console.currentTimeMillis();
    }

    /** Nanoseconds of the VM's millisecond tick counter. */
    public static long nanoTime() {
        return Vm.getTimeStampLong() * 1000000L;
    }

    /** Copies when both are arrays of one element type and the ranges fit; false (nothing done) otherwise. */
    private static native boolean copyIfValid(Object src, int srcPos, Object dest, int destPos, int length);

    public static void arraycopy(Object src, int srcPos, Object dest, int destPos, int length) {
        if (copyIfValid(src, srcPos, dest, destPos, length)) return;
        if (src == null || dest == null) throw new NullPointerException();
        int srcLen = Reflect.arrayLength(src), destLen = Reflect.arrayLength(dest);
        if (srcLen < 0) throw new ArrayStoreException("arraycopy: source type " + src.getClass().getName() + " is not an array");
        if (destLen < 0) throw new ArrayStoreException("arraycopy: destination type " + dest.getClass().getName() + " is not an array");
        String srcKind = arrayKind(src), destKind = arrayKind(dest);
        if (!srcKind.equals(destKind)) {
            throw new ArrayStoreException("arraycopy: type mismatch: can not copy " + srcKind + "[] into " + destKind + "[]");
        }
        if (srcPos < 0) throw outOfBounds("source index " + srcPos, srcKind, srcLen);
        if (destPos < 0) throw outOfBounds("destination index " + destPos, destKind, destLen);
        if (length < 0) throw new ArrayIndexOutOfBoundsException("arraycopy: length " + length + " is negative");
        if (srcPos > srcLen - length) throw outOfBounds("last source index " + (srcPos + length), srcKind, srcLen);
        if (destPos > destLen - length) throw outOfBounds("last destination index " + (destPos + length), destKind, destLen);
        if (!Vm.copyArray(src, srcPos, dest, destPos, length)) {
            throw new ArrayStoreException("arraycopy: type mismatch: can not copy " + srcKind + "[] into " + destKind + "[]");
        }
    }

    /** An array's element kind as arraycopy's messages name it: the primitive keyword or "object array". */
    private static String arrayKind(Object array) {
        String name = array.getClass().getName();
        int i = "ZBCSIJFD".indexOf(name.charAt(1));
        if (name.length() != 2 || i < 0) return "object array";
        return new String[] {"boolean", "byte", "char", "short", "int", "long", "float", "double"}[i];
    }

    private static ArrayIndexOutOfBoundsException outOfBounds(String what, String kind, int length) {
        return new ArrayIndexOutOfBoundsException("arraycopy: " + what + " out of bounds for " + kind + "[" + length + "]");
    }

    public static int identityHashCode(Object x) {
        return Vm.toInt(x);
    }

    public static void exit(int status) {
        Runtime.getRuntime().exit(status);
    }

    public static void gc() {
        Vm.gc();
    }

    public static void runFinalization() {
    }

    public static String lineSeparator() {
        return "\n";
    }

    private static native String environmentValue(String name);

    private static native String[] environmentPairs();

    private static native String[] hostDirectories();

    /** The value of the process's environment variable, or null when it is not set. */
    public static String getenv(String name) {
        if (name == null) throw new NullPointerException();
        return environmentValue(name);
    }

    /** The process's environment, read once; the map cannot be changed. */
    public static java.util.Map<String, String> getenv() {
        if (environment == null) {
            String[] pairs = environmentPairs();
            java.util.HashMap<String, String> map = new java.util.HashMap<String, String>();
            for (int i = 0; i + 1 < pairs.length; i += 2) map.put(pairs[i], pairs[i + 1]);
            environment = java.util.Collections.unmodifiableMap(map);
        }
        return environment;
    }

    private static java.util.Map<String, String> environment;

    private static synchronized Properties properties() {
        if (props == null) {
            props = new Properties();
            props.setProperty("java.version", "1.8");
            props.setProperty("java.specification.version", "1.8");
            props.setProperty("java.vendor", "zub");
            props.setProperty("java.vm.name", "zub");
            props.setProperty("java.vm.version", zub.sys.Version.TEXT);
            props.setProperty("os.name", "Linux");
            props.setProperty("os.arch", "amd64");
            props.setProperty("file.separator", "/");
            props.setProperty("path.separator", ":");
            props.setProperty("line.separator", "\n");
            props.setProperty("file.encoding", "UTF-8");
            String user = Vm.getUserName();
            if (user != null) props.setProperty("user.name", user);
            String[] dirs = hostDirectories();
            for (int i = 0; i + 1 < dirs.length; i += 2) props.setProperty(dirs[i], dirs[i + 1]);
            String home = installationDirectory();
            if (home != null) props.setProperty("java.home", home);
            String classPath = Vm.getProperty("java.class.path");
            props.setProperty("java.class.path", classPath == null ? "" : classPath);
            // -Dname=value on the command line: over the defaults, as given.
            String[] given = Vm.getCommandLineProperties();
            if (given != null)
                for (int i = 0; i + 1 < given.length; i += 2) props.setProperty(given[i], given[i + 1]);
        }
        return props;
    }

    /** The folder above the launcher's own (the launcher lives in its bin folder). */
    private static String installationDirectory() {
        String exe = Vm.getProperty("this.exe.path");
        if (exe == null) return null;
        exe = exe.replace('\\', '/');
        int slash = exe.lastIndexOf('/');
        if (slash <= 0) return null;
        String bin = exe.substring(0, slash);
        slash = bin.lastIndexOf('/');
        return slash <= 0 ? bin : bin.substring(0, slash);
    }

    public static Properties getProperties() {
        return properties();
    }

    /** Properties set by the program, then the VM's own (class path, program paths), then the defaults. */
    public static String getProperty(String key) {
        if (key == null) throw new NullPointerException("key can't be null");
        if (key.length() == 0) throw new IllegalArgumentException("key can't be empty");
        Properties p = properties();
        String v = p.getProperty(key);
        if (v != null) return v;
        v = Vm.getProperty(key);
        if (v == null && key.equals("java.class.path")) v = "";
        return v;
    }

    public static String getProperty(String key, String def) {
        String v = getProperty(key);
        return v == null ? def : v;
    }

    public static String setProperty(String key, String value) {
        return (String) properties().setProperty(key, value);
    }

    public static String clearProperty(String key) {
        return (String) properties().remove(key);
    }

    public static SecurityManager getSecurityManager() {
        return zub.security.Security.getSecurityManager();
    }

    /** Installs the security manager; only one can ever be installed. */
    public static void setSecurityManager(SecurityManager manager) {
        zub.security.Security.setSecurityManager(manager);
    }
}
