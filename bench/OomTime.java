// Allocation up to a full heap: "oom" adds small arrays to a list until
// OutOfMemoryError and prints how many it held; "fill N" adds N of them and
// stops. bench/oom_time.sh times both at the same maximum heap.
import java.util.ArrayList;

public class OomTime {
    public static void main(String[] args) {
        ArrayList<Object> keep = new ArrayList<Object>();
        if (args.length > 1 && args[0].equals("fill")) {
            int n = Integer.parseInt(args[1]);
            for (int i = 0; i < n; i++) keep.add(new long[4]);
            System.out.println("filled " + keep.size());
            return;
        }
        try {
            while (true) keep.add(new long[4]);
        } catch (OutOfMemoryError e) {
            int n = keep.size();
            keep = null;
            System.out.println("OutOfMemoryError after " + n);
        }
    }
}
