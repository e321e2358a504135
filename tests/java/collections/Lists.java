// Lists: ArrayList, LinkedList, Vector and Stack; iteration, removal through iterators,
// concurrent modification, sorting, sub-lists and the Collections helpers.
import java.util.*;

public class Lists {
    public static void main(String[] args) {
        List<Integer> list = new ArrayList<Integer>();
        for (int i = 0; i < 10; i++) list.add(i * i);
        list.add(2, -1);
        list.remove(Integer.valueOf(49));
        list.remove(0);
        System.out.println(list + " size " + list.size() + " get(3) " + list.get(3) + " indexOf(16) " + list.indexOf(16) + " contains(81) " + list.contains(81));
        Iterator<Integer> it = list.iterator();
        while (it.hasNext()) {
            if (it.next() % 2 == 1) it.remove();
        }
        System.out.println(list);
        try {
            for (Integer x : list) {
                if (x == 4) list.add(99);
            }
        } catch (ConcurrentModificationException e) {
            System.out.println("ConcurrentModificationException");
        }
        try {
            list.get(100);
        } catch (IndexOutOfBoundsException e) {
            System.out.println("IndexOutOfBoundsException");
        }
        List<String> words = new ArrayList<String>(Arrays.asList("delta", "alpha", "charlie", "bravo", "echo"));
        Collections.sort(words);
        System.out.println(words);
        Collections.sort(words, new Comparator<String>() {
            public int compare(String a, String b) {
                return a.length() != b.length() ? a.length() - b.length() : b.compareTo(a);
            }
        });
        System.out.println(words);
        Collections.reverse(words);
        System.out.println(words + " max " + Collections.max(words) + " min " + Collections.min(words));
        Collections.shuffle(words, new Random(42));
        System.out.println(words);
        List<String> sub = words.subList(1, 3);
        System.out.println(sub + " " + sub.size());
        LinkedList<String> linked = new LinkedList<String>();
        linked.add("b");
        linked.addFirst("a");
        linked.addLast("c");
        linked.add(1, "a2");
        System.out.println(linked + " first " + linked.getFirst() + " last " + linked.getLast() + " poll " + linked.poll() + " " + linked);
        ListIterator<String> li = linked.listIterator();
        while (li.hasNext()) {
            String s = li.next();
            if (s.equals("b")) li.set("B");
            if (s.equals("a2")) li.add("inserted");
        }
        System.out.println(linked + " " + linked.indexOf("B") + " " + linked.removeLast() + " " + linked.pop());
        Vector<Integer> v = new Vector<Integer>();
        for (int i = 0; i < 5; i++) v.addElement(i);
        v.removeElementAt(1);
        v.insertElementAt(7, 0);
        System.out.println(v + " " + v.firstElement() + " " + v.lastElement() + " " + v.elementAt(2) + " " + v.capacity());
        Stack<String> stack = new Stack<String>();
        stack.push("x");
        stack.push("y");
        stack.push("z");
        System.out.println(stack.peek() + " " + stack.pop() + " " + stack + " " + stack.search("x") + " " + stack.empty());
        try {
            new Stack<Integer>().pop();
        } catch (EmptyStackException e) {
            System.out.println("EmptyStackException");
        }
        List<Integer> nums = new ArrayList<Integer>();
        for (int i = 0; i < 20; i++) nums.add((i * 37) % 11);
        Collections.sort(nums);
        System.out.println(nums + " " + Collections.frequency(nums, 3) + " " + Collections.binarySearch(nums, 7));
        List<Integer> ro = Collections.unmodifiableList(nums);
        try {
            ro.add(1);
        } catch (UnsupportedOperationException e) {
            System.out.println("unmodifiable");
        }
        System.out.println(Collections.emptyList() + " " + Collections.nCopies(3, "ab") + " " + Collections.singletonList(5)
                + " " + list.equals(new ArrayList<Integer>(list)) + " " + list.hashCode());
        Object[] arr = words.toArray();
        String[] typed = words.toArray(new String[0]);
        System.out.println(arr.length + " " + typed.length + " " + typed[0].length());
    }
}

// expect: [1, -1, 4, 9, 16, 25, 36, 64, 81] size 9 get(3) 9 indexOf(16) 4 contains(81) true
// expect: [-1, 4, 16, 36, 64]
// expect: ConcurrentModificationException
// expect: IndexOutOfBoundsException
// expect: [alpha, bravo, charlie, delta, echo]
// expect: [echo, delta, bravo, alpha, charlie]
// expect: [charlie, alpha, bravo, delta, echo] max echo min alpha
// expect: [alpha, bravo, delta, echo, charlie]
// expect: [bravo, delta] 2
// expect: [a, a2, b, c] first a last c poll a [a2, b, c]
// expect: [a2, inserted, B, c] 2 c a2
// expect: [7, 0, 2, 3, 4] 7 4 2 10
// expect: z z [x, y] 2 false
// expect: EmptyStackException
// expect: [0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9, 10, 10] 1 13
// expect: unmodifiable
// expect: [] [ab, ab, ab] [5] true 863081949
// expect: 5 5 5
