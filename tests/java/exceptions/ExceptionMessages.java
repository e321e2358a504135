// The messages of the exceptions the VM raises, as Java words them, with class names in Java form.
public class ExceptionMessages {
    static Object value;

    static void step(int k) {
        int[] ints = new int[3];
        String[] strings = new String[2];
        Object[] integers = new Integer[1];
        Object o;
        switch (k) {
            case 0: ints[5] = 1; break;
            case 1: value = ints[-1]; break;
            case 2: value = strings[2]; break;
            case 3: value = new long[4][1][7]; break;
            case 4: value = new int[-2]; break;
            case 5: value = new String[-3]; break;
            case 6: value = new int[1][-4]; break;
            case 7: value = new int[-5][2]; break;
            case 8: value = new Object[2][3][-1]; break;
            case 9: o = 1; value = (String) o; break;
            case 10: o = new int[0]; value = (String) o; break;
            case 11: o = "s"; value = (Integer[]) o; break;
            case 12: o = new ExceptionMessages(); value = (Runnable) o; break;
            case 13: o = new String[0][]; value = (Integer[][]) o; break;
            case 14: integers[0] = "s"; break;
            case 15: integers[0] = new int[0]; break;
            case 16: integers[0] = new String[0]; break;
            case 17: o = new int[1][]; ((Object[]) o)[0] = new long[0]; break;
            case 18: value = "abc".charAt(5); break;
            case 19: value = 1 / (ints.length - 3); break;
            default: throw new IllegalStateException("no step " + k);
        }
    }

    public static void main(String[] args) {
        for (int k = 0; k < 20; k++) {
            try {
                step(k);
                System.out.println("no exception");
            } catch (ClassCastException e) {
                // Java adds where each class comes from after " (": that part is left out here
                String m = e.getMessage();
                int cut = m.indexOf(" (");
                System.out.println(e.getClass().getName() + ": " + (cut < 0 ? m : m.substring(0, cut)));
            } catch (RuntimeException e) {
                System.out.println(e);
            }
        }
    }
}
// expect: java.lang.ArrayIndexOutOfBoundsException: Index 5 out of bounds for length 3
// expect: java.lang.ArrayIndexOutOfBoundsException: Index -1 out of bounds for length 3
// expect: java.lang.ArrayIndexOutOfBoundsException: Index 2 out of bounds for length 2
// expect: no exception
// expect: java.lang.NegativeArraySizeException: -2
// expect: java.lang.NegativeArraySizeException: -3
// expect: java.lang.NegativeArraySizeException: -4
// expect: java.lang.NegativeArraySizeException: -5
// expect: java.lang.NegativeArraySizeException: -1
// expect: java.lang.ClassCastException: class java.lang.Integer cannot be cast to class java.lang.String
// expect: java.lang.ClassCastException: class [I cannot be cast to class java.lang.String
// expect: java.lang.ClassCastException: class java.lang.String cannot be cast to class [Ljava.lang.Integer;
// expect: java.lang.ClassCastException: class ExceptionMessages cannot be cast to class java.lang.Runnable
// expect: java.lang.ClassCastException: class [[Ljava.lang.String; cannot be cast to class [[Ljava.lang.Integer;
// expect: java.lang.ArrayStoreException: java.lang.String
// expect: java.lang.ArrayStoreException: [I
// expect: java.lang.ArrayStoreException: [Ljava.lang.String;
// expect: java.lang.ArrayStoreException: [J
// expect: java.lang.StringIndexOutOfBoundsException: String index out of range: 5
// expect: java.lang.ArithmeticException: / by zero
