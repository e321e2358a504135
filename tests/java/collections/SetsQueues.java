// Sets and queues: HashSet, LinkedHashSet, TreeSet, ArrayDeque, PriorityQueue; set algebra,
// ordering and the queue and deque operations.
import java.util.*;

public class SetsQueues {
    public static void main(String[] args) {
        Set<String> hs = new HashSet<String>(Arrays.asList("one", "two", "three", "four", "five", "six", "two"));
        System.out.println(hs + " " + hs.size() + " " + hs.contains("three") + " " + hs.add("one") + " " + hs.remove("six"));
        Set<Integer> a = new TreeSet<Integer>(Arrays.asList(5, 1, 9, 3, 7));
        Set<Integer> b = new TreeSet<Integer>(Arrays.asList(3, 4, 5, 6));
        Set<Integer> union = new TreeSet<Integer>(a);
        union.addAll(b);
        Set<Integer> inter = new TreeSet<Integer>(a);
        inter.retainAll(b);
        Set<Integer> diff = new TreeSet<Integer>(a);
        diff.removeAll(b);
        System.out.println(union + " " + inter + " " + diff);
        TreeSet<String> ts = new TreeSet<String>(hs);
        System.out.println(ts + " first " + ts.first() + " last " + ts.last() + " higher(one) " + ts.higher("one") + " lower(a) " + ts.lower("a"));
        Set<Character> lhs = new LinkedHashSet<Character>();
        for (char c : "hello world".toCharArray()) lhs.add(c);
        System.out.println(lhs);
        Deque<Integer> dq = new ArrayDeque<Integer>();
        for (int i = 0; i < 20; i++) {
            if (i % 2 == 0) dq.addFirst(i); else dq.addLast(i);
        }
        System.out.println(dq + " " + dq.peekFirst() + " " + dq.peekLast() + " " + dq.pollFirst() + " " + dq.pollLast() + " " + dq.size());
        Queue<String> q = new LinkedList<String>();
        q.offer("first");
        q.offer("second");
        System.out.println(q.peek() + " " + q.poll() + " " + q.poll() + " " + q.poll());
        PriorityQueue<Integer> pq = new PriorityQueue<Integer>();
        int[] vals = {5, 3, 8, 1, 9, 2, 7};
        for (int v : vals) pq.add(v);
        System.out.println(pq + " peek " + pq.peek());
        StringBuilder sb = new StringBuilder();
        while (!pq.isEmpty()) sb.append(pq.poll()).append(' ');
        System.out.println(sb.toString().trim());
        PriorityQueue<String> byLen = new PriorityQueue<String>(11, new Comparator<String>() {
            public int compare(String x, String y) {
                return x.length() - y.length();
            }
        });
        byLen.addAll(Arrays.asList("ccc", "a", "bb", "dddd"));
        System.out.println(byLen.poll() + " " + byLen.poll() + " " + byLen.size());
        Set<List<Integer>> nested = new HashSet<List<Integer>>();
        nested.add(Arrays.asList(1, 2));
        nested.add(new ArrayList<Integer>(Arrays.asList(1, 2)));
        System.out.println(nested.size() + " " + new HashSet<Integer>(Arrays.asList(1, 2, 3)).equals(new TreeSet<Integer>(Arrays.asList(3, 2, 1))));
    }
}

// expect: [six, four, one, two, three, five] 6 true false true
// expect: [1, 3, 4, 5, 6, 7, 9] [3, 5] [1, 7, 9]
// expect: [five, four, one, three, two] first five last two higher(one) three lower(a) null
// expect: [h, e, l, o,  , w, r, d]
// expect: [18, 16, 14, 12, 10, 8, 6, 4, 2, 0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19] 18 19 18 19 18
// expect: first first second null
// expect: [1, 3, 2, 5, 9, 8, 7] peek 1
// expect: 1 2 3 5 7 8 9
// expect: a bb 2
// expect: 1 true
