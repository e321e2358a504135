// Maps: HashMap (with its iteration order), LinkedHashMap, TreeMap, Hashtable; nulls, views,
// removal through views, entry updates, equality and resizing.
import java.util.*;

public class Maps {
    public static void main(String[] args) {
        Map<String, Integer> hm = new HashMap<String, Integer>();
        String[] keys = {"banana", "apple", "cherry", "date", "elderberry", "fig", "grape", "kiwi", "lemon", "mango", "nectarine", "orange", "papaya", "quince", "raspberry"};
        for (int i = 0; i < keys.length; i++) hm.put(keys[i], i);
        System.out.println(hm);
        System.out.println(hm.size() + " " + hm.get("fig") + " " + hm.get("none") + " " + hm.containsKey("kiwi") + " " + hm.containsValue(14) + " " + hm.getOrDefault("x", -1));
        hm.put("apple", 100);
        hm.remove("banana");
        hm.put(null, -5);
        System.out.println(hm.get("apple") + " " + hm.get(null) + " " + hm.containsKey(null) + " " + hm.size());
        Iterator<Map.Entry<String, Integer>> it = hm.entrySet().iterator();
        while (it.hasNext()) {
            Map.Entry<String, Integer> e = it.next();
            if (e.getValue() != null && e.getValue() % 2 == 0) it.remove();
            else e.setValue(e.getValue() * 10);
        }
        System.out.println(hm);
        hm.keySet().remove("lemon");
        hm.values().remove(-50);
        System.out.println(hm.keySet() + " " + hm.values());
        Map<Integer, String> ints = new HashMap<Integer, String>();
        for (int i = 20; i >= 0; i -= 3) ints.put(i * 17, "v" + i);
        System.out.println(ints);
        Map<String, Integer> linked = new LinkedHashMap<String, Integer>();
        for (int i = 0; i < 6; i++) linked.put(keys[i], i);
        linked.put("apple", 99);
        linked.remove("cherry");
        System.out.println(linked);
        TreeMap<String, Integer> tree = new TreeMap<String, Integer>(hm.size() > 0 ? linked : hm);
        tree.put("aardvark", 0);
        System.out.println(tree + " first " + tree.firstKey() + " last " + tree.lastKey() + " floor(c) " + tree.floorKey("c") + " ceiling(c) " + tree.ceilingKey("c"));
        System.out.println(tree.headMap("cherry") + " " + tree.tailMap("date"));
        TreeMap<Integer, String> byLength = new TreeMap<Integer, String>(Collections.<Integer>reverseOrder());
        for (String k : keys) byLength.put(k.length(), k);
        System.out.println(byLength);
        Hashtable<String, Integer> table = new Hashtable<String, Integer>();
        for (int i = 0; i < 12; i++) table.put(keys[i], i);
        System.out.println(table);
        try {
            table.put("x", null);
        } catch (NullPointerException e) {
            System.out.println("Hashtable refuses null");
        }
        Enumeration<String> en = table.keys();
        int n = 0;
        while (en.hasMoreElements()) {
            en.nextElement();
            n++;
        }
        System.out.println(n + " " + table.contains(3) + " " + table.get("fig"));
        Map<String, Integer> copy = new HashMap<String, Integer>(linked);
        System.out.println(copy.equals(linked) + " " + (copy.hashCode() == linked.hashCode()) + " " + copy.equals(tree));
        Map<Character, Integer> freq = new TreeMap<Character, Integer>();
        for (char c : "mississippi".toCharArray()) {
            Integer old = freq.get(c);
            freq.put(c, old == null ? 1 : old + 1);
        }
        System.out.println(freq);
        Map<Integer, Integer> big = new HashMap<Integer, Integer>();
        for (int i = 0; i < 5000; i++) big.put(i * 7, i);
        long sum = 0;
        for (int v : big.values()) sum += v;
        System.out.println(big.size() + " " + sum + " " + big.get(7 * 4999));
    }
}

// expect: {banana=0, date=3, papaya=12, cherry=2, raspberry=14, kiwi=7, nectarine=10, fig=5, grape=6, elderberry=4, mango=9, orange=11, apple=1, lemon=8, quince=13}
// expect: 15 5 null true true -1
// expect: 100 -5 true 15
// expect: {date=30, null=-50, kiwi=70, fig=50, mango=90, orange=110, quince=130}
// expect: [date, kiwi, fig, mango, orange, quince] [30, 70, 50, 90, 110, 130]
// expect: {289=v17, 34=v2, 340=v20, 85=v5, 136=v8, 187=v11, 238=v14}
// expect: {banana=0, apple=99, date=3, elderberry=4, fig=5}
// expect: {aardvark=0, apple=99, banana=0, date=3, elderberry=4, fig=5} first aardvark last fig floor(c) banana ceiling(c) date
// expect: {aardvark=0, apple=99, banana=0} {date=3, elderberry=4, fig=5}
// expect: {10=elderberry, 9=raspberry, 6=quince, 5=mango, 4=kiwi, 3=fig}
// expect: {grape=6, elderberry=4, fig=5, date=3, mango=9, orange=11, lemon=8, banana=0, nectarine=10, apple=1, cherry=2, kiwi=7}
// expect: Hashtable refuses null
// expect: 12 true 5
// expect: true true false
// expect: {i=4, m=1, p=2, s=4}
// expect: 5000 12497500 4999
