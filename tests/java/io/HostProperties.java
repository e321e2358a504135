// The host as the system properties, the environment and java.io.File see it:
// the directories exist and are absolute, relative files resolve against
// user.dir, and a file's modification time is the real one. Values differ
// between machines, so the program prints what it checked.
import java.io.File;
import java.io.FileOutputStream;

public class HostProperties {
    static void check(String what, boolean ok) {
        System.out.println(what + ": " + (ok ? "ok" : "WRONG"));
    }

    static boolean absoluteDirectory(String path) {
        return path != null && path.startsWith("/") && new File(path).isDirectory();
    }

    public static void main(String[] args) throws Exception {
        String dir = System.getProperty("user.dir");
        check("user.dir", absoluteDirectory(dir));
        // expect: user.dir: ok
        check("user.home", absoluteDirectory(System.getProperty("user.home")));
        // expect: user.home: ok
        check("java.io.tmpdir", absoluteDirectory(System.getProperty("java.io.tmpdir")));
        // expect: java.io.tmpdir: ok
        check("java.home", absoluteDirectory(System.getProperty("java.home")));
        // expect: java.home: ok
        check("java.class.path", System.getProperty("java.class.path") != null);
        // expect: java.class.path: ok
        System.out.println(System.getProperty("os.name") + " " + System.getProperty("file.separator") + " "
                + System.getProperty("path.separator") + " " + System.getProperty("line.separator").equals("\n"));
        // expect: Linux / : true
        check("getProperties", dir.equals(System.getProperties().getProperty("user.dir")));
        // expect: getProperties: ok
        File relative = new File("some/name.txt");
        check("getAbsolutePath", relative.getAbsolutePath().equals(dir + "/some/name.txt") && !relative.isAbsolute());
        // expect: getAbsolutePath: ok
        check("empty path", new File("").getAbsolutePath().equals(dir));
        // expect: empty path: ok
        check("canonical", new File("a/../b/./c").getCanonicalPath().equals(dir + "/b/c"));
        // expect: canonical: ok

        String path = System.getenv("PATH");
        check("getenv(PATH)", path != null && path.length() > 0);
        // expect: getenv(PATH): ok
        System.out.println(System.getenv("HOST_PROPERTIES_SURELY_UNSET"));
        // expect: null
        java.util.Map<String, String> env = System.getenv();
        check("getenv()", path.equals(env.get("PATH")) && env.size() > 1);
        // expect: getenv(): ok
        try {
            env.put("X", "y");
            System.out.println("changed");
        } catch (UnsupportedOperationException e) {
            System.out.println("environment map is read-only");
        }
        // expect: environment map is read-only
        try {
            System.getenv(null);
        } catch (NullPointerException e) {
            System.out.println("getenv(null): NullPointerException");
        }
        // expect: getenv(null): NullPointerException

        File f = File.createTempFile("hostprops", ".txt");
        FileOutputStream out = new FileOutputStream(f);
        out.write(1);
        out.close();
        long age = System.currentTimeMillis() - f.lastModified();
        check("lastModified", age > -5000 && age < 60000);
        // expect: lastModified: ok
        f.delete();
        System.out.println(f.lastModified());
        // expect: 0
    }
}
