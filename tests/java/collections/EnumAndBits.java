import java.util.*;

// EnumSet, EnumMap and BitSet: ordinal order, ranges, complements, views and the bit operations.
public class EnumAndBits {
    enum Day { MON, TUE, WED, THU, FRI, SAT, SUN }

    enum Op {
        PLUS { int apply(int a, int b) { return a + b; } },
        MINUS { int apply(int a, int b) { return a - b; } };
        abstract int apply(int a, int b);
    }

    public static void main(String[] args) {
        EnumSet<Day> weekend = EnumSet.of(Day.SUN, Day.SAT);
        EnumSet<Day> work = EnumSet.complementOf(weekend);
        System.out.println(weekend + " " + work + " " + EnumSet.range(Day.TUE, Day.THU) + " " + EnumSet.noneOf(Day.class)
                           + " " + EnumSet.allOf(Day.class).size());
        EnumSet<Day> s = EnumSet.copyOf(Arrays.asList(Day.FRI, Day.MON, Day.FRI));
        System.out.println(s + " " + s.contains(Day.MON) + " " + s.contains(Day.TUE) + " " + s.contains("MON") + " "
                           + s.add(Day.MON) + " " + s.remove(Day.MON) + " " + s.remove(Day.MON) + " " + s);
        Iterator<Day> it = work.iterator();
        while (it.hasNext()) if (it.next().ordinal() % 2 == 0) it.remove();
        System.out.println(work + " " + work.size() + " " + work.equals(EnumSet.of(Day.TUE, Day.THU)) + " "
                           + work.equals(new HashSet<Day>(Arrays.asList(Day.TUE, Day.THU))) + " "
                           + (work.hashCode() == new HashSet<Day>(work).hashCode()));
        EnumSet<Op> ops = EnumSet.allOf(Op.class);
        System.out.println(ops + " " + ops.contains(Op.PLUS) + " " + EnumSet.of(Op.MINUS).iterator().next().apply(5, 3));
        try {
            EnumSet.range(Day.FRI, Day.MON);
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        try {
            EnumSet.copyOf(new ArrayList<Day>());
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
        try {
            weekend.add(null);
        } catch (NullPointerException e) {
            System.out.println("add null NPE");
        }
        EnumSet<Day> clone = weekend.clone();
        clone.add(Day.MON);
        System.out.println(weekend + " " + clone);

        EnumMap<Day, String> m = new EnumMap<Day, String>(Day.class);
        m.put(Day.WED, "mid");
        m.put(Day.MON, "start");
        m.put(Day.SUN, null);
        System.out.println(m + " " + m.size() + " " + m.get(Day.MON) + " " + m.get(Day.TUE) + " " + m.containsKey(Day.SUN)
                           + " " + m.containsValue(null) + " " + m.get("MON") + " " + m.keySet() + " " + m.values());
        for (Map.Entry<Day, String> e : m.entrySet()) if (e.getKey() == Day.WED) e.setValue("hump");
        m.remove(Day.SUN);
        EnumMap<Day, String> copy = new EnumMap<Day, String>(m);
        copy.put(Day.FRI, "end");
        Map<Day, String> hm = new HashMap<Day, String>(copy);
        System.out.println(m + " " + copy + " " + copy.equals(hm) + " " + (copy.hashCode() == hm.hashCode()) + " "
                           + new EnumMap<Day, String>(hm));
        Iterator<Day> ki = copy.keySet().iterator();
        ki.next();
        ki.remove();
        System.out.println(copy);
        try {
            new EnumMap<Day, String>(new HashMap<Day, String>());
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }

        BitSet b = new BitSet();
        b.set(1);
        b.set(3);
        b.set(64);
        b.set(10, 13);
        BitSet c = new BitSet(200);
        c.set(3);
        c.set(11);
        c.set(150);
        System.out.println(b + " " + b.cardinality() + " " + b.length() + " " + b.size() + " " + c.size() + " "
                           + b.get(64) + b.get(65) + " " + b.nextSetBit(4) + " " + b.nextClearBit(10) + " "
                           + b.previousSetBit(63) + " " + b.nextSetBit(65) + " " + b.intersects(c) + " " + b.get(2, 12));
        BitSet and = (BitSet) b.clone();
        and.and(c);
        BitSet or = (BitSet) b.clone();
        or.or(c);
        BitSet xor = (BitSet) b.clone();
        xor.xor(c);
        BitSet andNot = (BitSet) b.clone();
        andNot.andNot(c);
        System.out.println(and + " " + or + " " + xor + " " + andNot);
        b.clear(64);
        b.flip(0, 4);
        System.out.println(b + " " + b.length() + " " + Arrays.toString(b.toLongArray()) + " "
                           + Arrays.toString(b.toByteArray()) + " " + BitSet.valueOf(new long[] {5L, 0L}) + " "
                           + BitSet.valueOf(new byte[] {(byte) 0x81, 2}) + " " + b.equals(BitSet.valueOf(b.toLongArray()))
                           + " " + b.hashCode() + " " + new BitSet().hashCode() + " " + new BitSet().isEmpty());
        b.clear();
        System.out.println(b + " " + b.length() + " " + b.isEmpty() + " " + b.nextClearBit(0));
        try {
            b.set(-1);
        } catch (IndexOutOfBoundsException e) {
            System.out.println(e.getMessage());
        }
        try {
            b.set(5, 2);
        } catch (IndexOutOfBoundsException e) {
            System.out.println(e.getMessage());
        }
    }
}
// expect: [SAT, SUN] [MON, TUE, WED, THU, FRI] [TUE, WED, THU] [] 7
// expect: [MON, FRI] true false false false true false [FRI]
// expect: [TUE, THU] 2 true true true
// expect: [PLUS, MINUS] true 2
// expect: FRI > MON
// expect: Collection is empty
// expect: add null NPE
// expect: [SAT, SUN] [MON, SAT, SUN]
// expect: {MON=start, WED=mid, SUN=null} 3 start null true true null [MON, WED, SUN] [start, mid, null]
// expect: {MON=start, WED=hump} {MON=start, WED=hump, FRI=end} true true {MON=start, WED=hump, FRI=end}
// expect: {WED=hump, FRI=end}
// expect: Specified map is empty
// expect: {1, 3, 10, 11, 12, 64} 6 65 128 256 truefalse 10 13 12 -1 true {1, 8, 9}
// expect: {3, 11} {1, 3, 10, 11, 12, 64, 150} {1, 10, 12, 64, 150} {1, 10, 12, 64}
// expect: {0, 2, 10, 11, 12} 13 [7173] [5, 28] {0, 2} {0, 7, 9} true 6359 1234 true
// expect: {} 0 true 0
// expect: bitIndex < 0: -1
// expect: fromIndex: 5 > toIndex: 2
