// Views that write through: TreeMap sub-maps and the TreeSet views are live
// and check their ranges; descending iterators remove; ArrayDeque iterators
// notice changes made behind their back.
import java.util.*;

public class LiveViews {
    static void attempt(String what, Runnable r) {
        try {
            r.run();
            System.out.println(what + ": ok");
        } catch (RuntimeException e) {
            System.out.println(what + ": " + e.getClass().getSimpleName());
        }
    }

    public static void main(String[] args) {
        final TreeMap<Integer, String> map = new TreeMap<Integer, String>();
        for (int i = 1; i <= 9; i++) map.put(i * 10, "v" + i);
        final SortedMap<Integer, String> head = map.headMap(40);
        final SortedMap<Integer, String> tail = map.tailMap(70);
        final SortedMap<Integer, String> sub = map.subMap(30, 60);
        System.out.println(head + " " + tail + " " + sub);
        // expect: {10=v1, 20=v2, 30=v3} {70=v7, 80=v8, 90=v9} {30=v3, 40=v4, 50=v5}
        map.put(35, "new");
        map.remove(80);
        System.out.println(head.size() + " " + tail.keySet() + " " + sub.values());
        // expect: 4 [70, 90] [v3, new, v4, v5]
        sub.clear();
        System.out.println(map);
        // expect: {10=v1, 20=v2, 60=v6, 70=v7, 90=v9}
        head.put(5, "five");
        tail.remove(70);
        System.out.println(map + " " + head.firstKey() + " " + tail.lastKey());
        // expect: {5=five, 10=v1, 20=v2, 60=v6, 90=v9} 5 90
        attempt("head.put(40)", new Runnable() { public void run() { head.put(40, "x"); } });
        // expect: head.put(40): IllegalArgumentException
        attempt("sub.put(60)", new Runnable() { public void run() { sub.put(60, "x"); } });
        // expect: sub.put(60): IllegalArgumentException
        attempt("subMap(50, 20)", new Runnable() { public void run() { map.subMap(50, 20); } });
        // expect: subMap(50, 20): IllegalArgumentException
        attempt("head.headMap(50)", new Runnable() { public void run() { head.headMap(50); } });
        // expect: head.headMap(50): IllegalArgumentException
        System.out.println(map.headMap(60, true).tailMap(10, false) + " " + map.descendingMap() + " "
                + map.descendingMap().headMap(20));
        // expect: {20=v2, 60=v6} {90=v9, 60=v6, 20=v2, 10=v1, 5=five} {90=v9, 60=v6}
        Iterator<Map.Entry<Integer, String>> entries = map.tailMap(10).entrySet().iterator();
        entries.next().setValue("ten");
        entries.next();
        entries.remove();
        System.out.println(map + " " + map.navigableKeySet().descendingSet().headSet(10));
        // expect: {5=five, 10=ten, 60=v6, 90=v9} [90, 60]

        final TreeSet<String> set = new TreeSet<String>(Arrays.asList("a", "b", "c", "d", "e", "f"));
        final SortedSet<String> low = set.headSet("d");
        NavigableSet<String> mid = set.subSet("b", true, "e", true);
        set.add("bb");
        low.remove("a");
        mid.remove("e");
        System.out.println(set + " " + low + " " + mid + " " + set.tailSet("c"));
        // expect: [b, bb, c, d, f] [b, bb, c] [b, bb, c, d] [c, d, f]
        attempt("low.add(z)", new Runnable() { public void run() { low.add("z"); } });
        // expect: low.add(z): IllegalArgumentException
        for (Iterator<String> it = set.descendingIterator(); it.hasNext();) {
            if (it.next().length() == 1 && !it.hasNext()) it.remove();
        }
        Iterator<String> it = set.descendingSet().iterator();
        it.next();
        it.remove();
        System.out.println(set + " " + set.descendingSet() + " " + set.descendingSet().first());
        // expect: [bb, c, d] [d, c, bb] d
        mid.clear();
        System.out.println(set + " " + low.isEmpty());
        // expect: [] true

        final ArrayDeque<Integer> deque = new ArrayDeque<Integer>();
        for (int i = 0; i < 8; i++) deque.add(i);
        for (Iterator<Integer> d = deque.descendingIterator(); d.hasNext();) {
            if (d.next() % 3 == 0) d.remove();
        }
        for (Iterator<Integer> d = deque.iterator(); d.hasNext();) {
            if (d.next() == 4) d.remove();
        }
        System.out.println(deque);
        // expect: [1, 2, 5, 7]
        attempt("pollLast while iterating", new Runnable() {
            public void run() {
                for (Integer x : deque) if (x == 2) deque.pollLast();
            }
        });
        // expect: pollLast while iterating: ConcurrentModificationException
        attempt("remove while iterating", new Runnable() {
            public void run() {
                for (Integer x : deque) if (x == 1) deque.remove(Integer.valueOf(2));
            }
        });
        // expect: remove while iterating: ConcurrentModificationException
        System.out.println(deque);
        // expect: [1, 5]
    }
}
