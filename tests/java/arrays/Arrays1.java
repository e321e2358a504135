// Arrays of every element type: defaults, stores, lengths, multi-dimensional arrays, cloning,
// bounds and store checks, and the java.util.Arrays helpers.
import java.util.Arrays;

public class Arrays1 {
    public static void main(String[] args) {
        boolean[] z = new boolean[2];
        byte[] b = new byte[3];
        char[] c = new char[2];
        short[] s = new short[2];
        int[] i = new int[4];
        long[] l = new long[2];
        float[] f = new float[2];
        double[] d = new double[2];
        String[] o = new String[2];
        System.out.println(z[1] + " " + b[2] + " " + (int) c[0] + " " + s[1] + " " + i[3] + " " + l[0] + " " + f[1] + " " + d[0] + " " + o[1]);
        z[0] = true;
        b[0] = (byte) 255;
        c[0] = 'q';
        s[0] = (short) 70000;
        i[0] = -5;
        l[0] = 1L << 40;
        f[0] = 2.5f;
        d[0] = -1e-3;
        o[0] = "str";
        System.out.println(z[0] + " " + b[0] + " " + c[0] + " " + s[0] + " " + i[0] + " " + l[0] + " " + f[0] + " " + d[0] + " " + o[0]);
        b[1] += 130;
        c[1]++;
        l[1] -= 1;
        d[1] += 0.5;
        System.out.println(b[1] + " " + (int) c[1] + " " + l[1] + " " + d[1]);
        int[][] grid = new int[3][4];
        grid[1][2] = 7;
        int[][] jag = {{1}, {2, 3}, {}};
        long[][][] cube = new long[2][3][];
        System.out.println(grid.length + " " + grid[0].length + " " + grid[1][2] + " " + jag[1][1] + " " + jag[2].length + " " + (cube[1][2] == null));
        System.out.println(Arrays.deepToString(grid) + " " + Arrays.deepToString(jag));
        int[] copy = i.clone();
        copy[1] = 9;
        System.out.println(Arrays.toString(i) + " " + Arrays.toString(copy) + " " + (copy != i));
        String[][] names = {{"a", "b"}, {"c"}};
        String[][] shallow = names.clone();
        shallow[1][0] = "changed";
        System.out.println(names[1][0] + " " + (shallow[0] == names[0]));
        try {
            i[4] = 1;
        } catch (ArrayIndexOutOfBoundsException e) {
            System.out.println("out of bounds");
        }
        try {
            int[] neg = new int[-1];
            System.out.println(neg.length);
        } catch (NegativeArraySizeException e) {
            System.out.println("negative size");
        }
        try {
            Object[] objs = new String[1];
            objs[0] = Integer.valueOf(1);
        } catch (ArrayStoreException e) {
            System.out.println("array store");
        }
        int[] sorted = {5, -2, 9, 0, 5, 3};
        Arrays.sort(sorted);
        System.out.println(Arrays.toString(sorted) + " " + Arrays.binarySearch(sorted, 5) + " " + Arrays.binarySearch(sorted, 4));
        double[] ds = {3.5, -0.0, 0.0, Double.NaN, -7, 1e-9};
        Arrays.sort(ds);
        System.out.println(Arrays.toString(ds));
        String[] words = {"pear", "Apple", "fig", "banana"};
        Arrays.sort(words);
        System.out.println(Arrays.toString(words));
        Arrays.sort(words, String.CASE_INSENSITIVE_ORDER);
        System.out.println(Arrays.toString(words));
        char[] chars = "hello".toCharArray();
        Arrays.sort(chars);
        System.out.println(new String(chars) + " " + Arrays.toString(Arrays.copyOf(chars, 7)).length() + " " + Arrays.toString(Arrays.copyOfRange(sorted, 1, 3)));
        long[] filled = new long[3];
        Arrays.fill(filled, 42L);
        System.out.println(Arrays.toString(filled) + " " + Arrays.equals(new int[] {1, 2}, new int[] {1, 2}) + " " + Arrays.hashCode(new int[] {1, 2})
                + " " + Arrays.asList(words).indexOf("fig") + " " + Arrays.asList(1, 2, 3));
        String[] grown = Arrays.copyOf(words, 5);
        System.out.println(grown.length + " " + grown[4] + " " + grown.getClass().getSimpleName());
        int[] big = new int[10000];
        for (int k = 0; k < big.length; k++) big[k] = (k * 7919) % 10007;
        Arrays.sort(big);
        boolean ok = true;
        for (int k = 1; k < big.length; k++) ok &= big[k - 1] <= big[k];
        System.out.println(ok + " " + big[0] + " " + big[9999]);
        Object[] mixed = {1, "two", 3.0, 'c', null, new int[] {1}};
        System.out.println(mixed.length + " " + mixed[1] + " " + (mixed[5] instanceof int[]));
        int[] arr = {1, 2, 3, 4, 5};
        System.arraycopy(arr, 0, arr, 1, 4);
        System.out.println(Arrays.toString(arr));
    }
}

// expect: false 0 0 0 0 0 0.0 0.0 null
// expect: true -1 q 4464 -5 1099511627776 2.5 -0.001 str
// expect: -126 1 -1 0.5
// expect: 3 4 7 3 0 true
// expect: [[0, 0, 0, 0], [0, 0, 7, 0], [0, 0, 0, 0]] [[1], [2, 3], []]
// expect: [-5, 0, 0, 0] [-5, 9, 0, 0] true
// expect: changed true
// expect: out of bounds
// expect: negative size
// expect: array store
// expect: [-2, 0, 3, 5, 5, 9] 4 -4
// expect: [-7.0, -0.0, 0.0, 1.0E-9, 3.5, NaN]
// expect: [Apple, banana, fig, pear]
// expect: [Apple, banana, fig, pear]
// expect: ehllo 21 [0, 3]
// expect: [42, 42, 42] true 994 2 [1, 2, 3]
// expect: 5 null String[]
// expect: true 0 10006
// expect: 6 two true
// expect: [1, 1, 2, 3, 4]
