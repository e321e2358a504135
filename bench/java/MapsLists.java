/* HashMap and ArrayList use: boxed-integer keys put, looked up and removed,
 * string keys counted, entries iterated, a list filled, sorted and read.
 * Sums only, so the maps' iteration order does not reach the checksum.
 * Argument: repetitions (default 8) over 50 000 keys. */
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Map;

public final class MapsLists {
    public static void main(String[] args) {
        int reps = args.length > 0 ? Integer.parseInt(args[0]) : 8;
        int n = 50000;
        String[] words = new String[1000];
        for (int i = 0; i < words.length; i++) {
            words[i] = "w" + (i * 37 % 1000);
        }
        long checksum = 0;
        for (int r = 0; r < reps; r++) {
            HashMap<Integer, Integer> map = new HashMap<Integer, Integer>();
            ArrayList<Integer> list = new ArrayList<Integer>();
            for (int i = 0; i < n; i++) {
                int key = (int) ((i * 2654435761L + r) & 0xfffff);
                map.put(key, i);
                list.add(key);
            }
            long sum = map.size();
            for (int i = 0; i < n; i += 2) {
                Integer v = map.get(list.get(i));
                if (v != null) {
                    sum += v;
                }
                if (map.containsKey(i)) {
                    sum++;
                }
            }
            for (int i = 0; i < n; i += 3) {
                map.remove(list.get(i));
            }
            for (Map.Entry<Integer, Integer> e : map.entrySet()) {
                sum += e.getKey() ^ e.getValue();
            }
            HashMap<String, Integer> counts = new HashMap<String, Integer>();
            for (int i = 0; i < n; i++) {
                String w = words[(i * 7 + r) % words.length];
                Integer c = counts.get(w);
                counts.put(w, c == null ? 1 : c + 1);
            }
            for (Iterator<Integer> it = counts.values().iterator(); it.hasNext();) {
                int c = it.next();
                sum += (long) c * c;
            }
            Collections.sort(list);
            for (int i = 0; i < list.size(); i += 97) {
                sum += (long) list.get(i) * i;
            }
            checksum = checksum * 31 + sum;
        }
        System.out.println("maps checksum " + checksum);
    }
}
