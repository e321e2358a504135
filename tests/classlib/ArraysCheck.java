// Runs the class library's Arrays and Collections (compiled into this package by
// classlib_collections.sh) against the JDK's on random arrays: sorting every primitive type
// (with NaN and signed zeros), stable object sorting, searching, and shuffling.
package zubcheck;

public class ArraysCheck {
    static int failures = 0;
    static int checks = 0;

    static void check(String what, String want, String got) {
        checks++;
        if (!want.equals(got) && failures++ < 20) System.out.println("MISMATCH " + what + ": want " + want + ", got " + got);
    }

    static final class Item {
        final int key;
        final int order;

        Item(int key, int order) {
            this.key = key;
            this.order = order;
        }

        public String toString() {
            return key + ":" + order;
        }
    }

    public static void main(String[] args) {
        java.util.Random r = new java.util.Random(5);
        for (int round = 0; round < 300; round++) {
            int n = r.nextInt(round < 150 ? 40 : 3000);
            int[] ia = new int[n];
            long[] la = new long[n];
            short[] sa = new short[n];
            char[] ca = new char[n];
            byte[] ba = new byte[n];
            float[] fa = new float[n];
            double[] da = new double[n];
            for (int i = 0; i < n; i++) {
                ia[i] = round % 3 == 0 ? r.nextInt(10) : r.nextInt();
                la[i] = r.nextLong() >> r.nextInt(64);
                sa[i] = (short) r.nextInt();
                ca[i] = (char) r.nextInt();
                ba[i] = (byte) r.nextInt();
                int kind = r.nextInt(12);
                da[i] = kind == 0 ? Double.NaN : kind == 1 ? -0.0 : kind == 2 ? 0.0 : kind == 3 ? Double.NEGATIVE_INFINITY : r.nextGaussian();
                fa[i] = (float) da[i];
            }
            int[] ia2 = ia.clone();
            java.util.Arrays.sort(ia);
            Arrays.sort(ia2);
            check("int sort", java.util.Arrays.toString(ia), java.util.Arrays.toString(ia2));
            long[] la2 = la.clone();
            java.util.Arrays.sort(la);
            Arrays.sort(la2);
            check("long sort", java.util.Arrays.toString(la), java.util.Arrays.toString(la2));
            short[] sa2 = sa.clone();
            java.util.Arrays.sort(sa);
            Arrays.sort(sa2);
            check("short sort", java.util.Arrays.toString(sa), java.util.Arrays.toString(sa2));
            char[] ca2 = ca.clone();
            java.util.Arrays.sort(ca);
            Arrays.sort(ca2);
            check("char sort", java.util.Arrays.toString(ca), java.util.Arrays.toString(ca2));
            byte[] ba2 = ba.clone();
            java.util.Arrays.sort(ba);
            Arrays.sort(ba2);
            check("byte sort", java.util.Arrays.toString(ba), java.util.Arrays.toString(ba2));
            float[] fa2 = fa.clone();
            java.util.Arrays.sort(fa);
            Arrays.sort(fa2);
            check("float sort", java.util.Arrays.toString(fa), java.util.Arrays.toString(fa2));
            double[] da2 = da.clone();
            java.util.Arrays.sort(da);
            Arrays.sort(da2);
            check("double sort", java.util.Arrays.toString(da), java.util.Arrays.toString(da2));
            if (n > 0) {
                int key = ia[r.nextInt(n)] + (r.nextBoolean() ? 0 : 1);
                check("binarySearch", String.valueOf(java.util.Arrays.binarySearch(ia, key) >= 0), String.valueOf(Arrays.binarySearch(ia2, key) >= 0));
            }
            Item[] items = new Item[n];
            for (int i = 0; i < n; i++) items[i] = new Item(r.nextInt(20), i);
            Item[] items2 = items.clone();
            java.util.Arrays.sort(items, new java.util.Comparator<Item>() {
                public int compare(Item x, Item y) {
                    return Integer.compare(x.key, y.key);
                }
            });
            Arrays.sort(items2, new Comparator<Item>() {
                public int compare(Item x, Item y) {
                    return Integer.compare(x.key, y.key);
                }
            });
            check("stable object sort", java.util.Arrays.toString(items), java.util.Arrays.toString(items2));
            java.util.List<Integer> jl = new java.util.ArrayList<Integer>();
            List<Integer> ml = new ArrayList<Integer>();
            for (int i = 0; i < Math.min(n, 200); i++) {
                jl.add(i);
                ml.add(i);
            }
            java.util.Collections.shuffle(jl, new java.util.Random(round));
            Collections.shuffle(ml, new Random(round));
            check("shuffle", jl.toString(), ml.toString());
        }
        System.out.println((checks - failures) + " passed, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
