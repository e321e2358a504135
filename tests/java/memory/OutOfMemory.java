// A program that fills the heap with small objects gets OutOfMemoryError
// promptly (not after a collection at every allocation), catches it, and
// goes on once it has let go of what it held; an array larger than the whole
// heap fails at once.
// zub-options: -Xmx 16M
// jdk-options: -Xmx16m
// gc-stress: skip (it fills a heap, a collection at every allocation would take minutes)
import java.util.ArrayList;
import java.util.List;

public class OutOfMemory {
    static int fill(List<Object> keep) {
        try {
            while (true) keep.add(new long[4]);
        } catch (OutOfMemoryError e) {
            int n = keep.size();
            keep.clear();
            return n;
        }
    }

    public static void main(String[] args) {
        List<Object> keep = new ArrayList<Object>();
        int n = fill(keep);
        System.out.println("OutOfMemoryError after many objects: " + (n > 50000));
        List<Object> again = new ArrayList<Object>();
        for (int i = 0; i < 50000; i++) again.add(new long[4]);
        System.out.println("allocates again: " + again.size());
        again = null;
        int m = fill(new ArrayList<Object>());
        System.out.println("a second fill holds as much: " + (m > n / 2));
        try {
            long[] huge = new long[64 * 1024 * 1024];
            System.out.println("huge " + huge.length);
        } catch (OutOfMemoryError e) {
            System.out.println("huge array: OutOfMemoryError");
        }
    }
}
// expect: OutOfMemoryError after many objects: true
// expect: allocates again: 50000
// expect: a second fill holds as much: true
// expect: huge array: OutOfMemoryError
