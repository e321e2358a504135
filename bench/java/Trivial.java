/* The trivial program for start-up time and peak memory: prints one line. */
public final class Trivial {
    public static void main(String[] args) {
        System.out.println("hello");
    }
}
