// An exception that leaves main ends the program with exit code 1 after what was printed before it.
public class Uncaught {
    static void level(int n) {
        if (n == 0) throw new IllegalStateException("nobody catches this");
        level(n - 1);
    }

    public static void main(String[] args) {
        System.out.println("before");
        try {
            level(3);
        } finally {
            System.out.println("finally still runs");
        }
        System.out.println("never printed");
    }
}

// expect: before
// expect: finally still runs
// exit: 1
