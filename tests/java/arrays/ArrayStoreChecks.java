// Stores of references into arrays are checked against the array's element type on every path:
// aastore, System.arraycopy between reference arrays of different element types (the elements
// before the first that does not fit are copied), java.lang.reflect.Array.set; and the messages
// of arraycopy's failures name the right array.
import java.lang.reflect.Array;
import java.util.ArrayList;
import java.util.Arrays;

public class ArrayStoreChecks {
    static void copy(Object src, int srcPos, Object dst, int dstPos, int length) {
        try {
            System.arraycopy(src, srcPos, dst, dstPos, length);
            System.out.println("copied");
        } catch (RuntimeException e) {
            System.out.println(e);
        }
    }

    public static void main(String[] args) {
        String[] strings = new String[4];
        copy(new Object[] {"a", "b", 42, "c"}, 0, strings, 0, 4);
        System.out.println(Arrays.toString(strings));
        Object[] objects = new Object[3];
        copy(new String[] {"x", "y", "z"}, 0, objects, 0, 3);
        System.out.println(Arrays.toString(objects));
        CharSequence[] chars = new CharSequence[2];
        copy(new Object[] {"s", new StringBuilder("sb")}, 0, chars, 0, 2);
        System.out.println(Arrays.toString(chars));
        Number[] numbers = new Number[3];
        copy(new Object[] {1, null, 2.5}, 0, numbers, 0, 3);
        System.out.println(Arrays.toString(numbers));
        copy(new Object[] {new int[] {1}, new long[1]}, 0, new int[2][], 0, 2);
        copy(new int[][] {{1}, {2}}, 0, new Object[2], 0, 2);
        copy(new int[][] {{1}, {2}}, 0, new Cloneable[2], 0, 2);
        copy(new String[][] {{"q"}}, 0, new Object[1][], 0, 1);
        copy(new Object[][] {{"q"}}, 0, new String[1][], 0, 1);
        Object[] self = {"a", "b", "c", "d"};
        copy(self, 0, self, 1, 3);
        System.out.println(Arrays.toString(self));
        // primitive arrays and the failure messages
        copy(new int[1], 0, new long[1], 5, -1);
        copy(new int[3], 0, new Object[3], 0, 1);
        copy(new Object[3], 0, new int[3], 0, 1);
        copy(new int[1], -1, new int[1], -1, -1);
        copy(new int[1], 0, new int[1], -1, -1);
        copy(new int[1], 0, new int[1], 0, -1);
        copy(new int[1], 1, new int[1], 1, 1);
        copy(new byte[4], 1, new byte[2], 0, 3);
        copy(new String[1], 1, new Object[2], 0, 1);
        copy(new String[1], 0, new Object[2], 2, 1);
        copy(new double[2], 0, new double[2], 1, 2);
        copy(new int[1], 0, null, 0, 1);
        copy(null, 0, new int[1], 0, 1);
        copy("text", 0, new int[1], 0, 1);
        copy(new int[1], 0, "text", 0, 1);
        // aastore
        Object[] integers = new Integer[2];
        Object[][] stores = {{"s"}, {new int[0]}, {new String[0]}, {7}};
        for (Object[] value : stores) {
            try {
                integers[0] = value[0];
                System.out.println("stored " + integers[0]);
            } catch (ArrayStoreException e) {
                System.out.println(e);
            }
        }
        // reflection
        try {
            Array.set(new String[1], 0, 42);
            System.out.println("set");
        } catch (IllegalArgumentException e) {
            System.out.println("IllegalArgumentException");
        }
        // collections copy through arraycopy
        ArrayList<Object> list = new ArrayList<Object>(Arrays.asList("p", 3));
        try {
            String[] out = list.toArray(new String[2]);
            System.out.println(Arrays.toString(out));
        } catch (ArrayStoreException e) {
            System.out.println("toArray: " + e.getClass().getName());
        }
    }
}
// expect: java.lang.ArrayStoreException: arraycopy: element type mismatch: can not cast one of the elements of java.lang.Object[] to the type of the destination array, java.lang.String
// expect: [a, b, null, null]
// expect: copied
// expect: [x, y, z]
// expect: copied
// expect: [s, sb]
// expect: copied
// expect: [1, null, 2.5]
// expect: java.lang.ArrayStoreException: arraycopy: element type mismatch: can not cast one of the elements of java.lang.Object[] to the type of the destination array, [I
// expect: copied
// expect: copied
// expect: copied
// expect: java.lang.ArrayStoreException: arraycopy: element type mismatch: can not cast one of the elements of [Ljava.lang.Object;[] to the type of the destination array, [Ljava.lang.String;
// expect: copied
// expect: [a, a, b, c]
// expect: java.lang.ArrayStoreException: arraycopy: type mismatch: can not copy int[] into long[]
// expect: java.lang.ArrayStoreException: arraycopy: type mismatch: can not copy int[] into object array[]
// expect: java.lang.ArrayStoreException: arraycopy: type mismatch: can not copy object array[] into int[]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: source index -1 out of bounds for int[1]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: destination index -1 out of bounds for int[1]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: length -1 is negative
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: last source index 2 out of bounds for int[1]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: last destination index 3 out of bounds for byte[2]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: last source index 2 out of bounds for object array[1]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: last destination index 3 out of bounds for object array[2]
// expect: java.lang.ArrayIndexOutOfBoundsException: arraycopy: last destination index 3 out of bounds for double[2]
// expect: java.lang.NullPointerException
// expect: java.lang.NullPointerException
// expect: java.lang.ArrayStoreException: arraycopy: source type java.lang.String is not an array
// expect: java.lang.ArrayStoreException: arraycopy: destination type java.lang.String is not an array
// expect: java.lang.ArrayStoreException: java.lang.String
// expect: java.lang.ArrayStoreException: [I
// expect: java.lang.ArrayStoreException: [Ljava.lang.String;
// expect: stored 7
// expect: IllegalArgumentException
// expect: toArray: java.lang.ArrayStoreException
