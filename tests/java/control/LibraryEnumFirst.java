// A class-library enum as the first enum a program uses: values() and valueOf() work at once.
import java.util.Arrays;

public class LibraryEnumFirst {
    public static void main(String[] args) {
        System.out.println(Arrays.toString(Thread.State.values()));
        System.out.println(Thread.State.valueOf("BLOCKED").ordinal());
        int[] copy = new int[] {4, 5}.clone();
        System.out.println(copy[1]);
    }
}
// expect: [NEW, RUNNABLE, BLOCKED, WAITING, TIMED_WAITING, TERMINATED]
// expect: 2
// expect: 5
