// System.exit ends the program at once with its code; shutdown hooks run first.
public class ExitCode {
    public static void main(String[] args) {
        Runtime.getRuntime().addShutdownHook(new Thread() {
            public void run() {
                System.out.println("hook");
            }
        });
        System.out.println("exiting");
        try {
            System.exit(3);
        } finally {
            System.out.println("not reached");
        }
    }
}

// expect: exiting
// expect: hook
// exit: 3
