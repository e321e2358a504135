// The VM's one security manager: installed through java.lang.System (a
// trusted caller), never replaced; application code and reflective calls
// cannot reach the security natives directly.
import zub.security.Security;

public class SecurityOnce {
    static class M extends SecurityManager {
    }

    static void illegal(Runnable r) {
        try {
            r.run();
            System.out.println("allowed");
        } catch (SecurityException e) {
            System.out.println(e.getMessage());
        }
    }

    public static void main(String[] args) throws Exception {
        System.out.println(System.getSecurityManager() == null);
        // expect: true
        M m = new M();
        System.setSecurityManager(m);
        System.out.println(System.getSecurityManager() == m);
        // expect: true
        try {
            System.setSecurityManager(new M());
        } catch (SecurityException e) {
            System.out.println(e.getMessage());
        }
        // expect: SecurityManager already set.
        System.out.println(System.getSecurityManager() == m);
        // expect: true
        illegal(new Runnable() {
            public void run() {
                Security.setSecurityManager(new M());
            }
        });
        // expect: Illegal Security method call.
        illegal(new Runnable() {
            public void run() {
                Security.isLoaderOnStack(null);
            }
        });
        // expect: Illegal Security method call.
        try {
            Class.forName("zub.security.Security").getMethod("getSecurityManager").invoke(null);
            System.out.println("allowed");
        } catch (java.lang.reflect.InvocationTargetException e) {
            System.out.println("through invoke: " + e.getCause().getMessage());
        }
        // expect: through invoke: Illegal Security method call.
    }
}
