// Boxing and unboxing: caches, equality, arithmetic on wrappers, conversions, parsing and the
// wrapper constants.
import java.util.ArrayList;
import java.util.List;

public class Boxing {
    static Object box(int i) {
        return i;
    }

    public static void main(String[] args) {
        Integer a = 127, b = 127, c = 128, d = 128;
        System.out.println((a == b) + " " + (c == d) + " " + c.equals(d) + " " + (c.intValue() == d));
        Long l1 = 100L, l2 = 100L;
        Character ch1 = 'x', ch2 = 'x';
        Boolean t1 = true, t2 = Boolean.valueOf("TRUE");
        System.out.println((l1 == l2) + " " + (ch1 == ch2) + " " + (t1 == t2) + " " + Boolean.parseBoolean("yes"));
        Integer sum = 0;
        for (int i = 1; i <= 100; i++) sum += i;
        System.out.println(sum + " " + sum.getClass().getName() + " " + box(5).getClass().getSimpleName());
        List<Integer> list = new ArrayList<Integer>();
        list.add(3);
        list.add(4);
        int total = list.get(0) * list.get(1);
        System.out.println(total);
        Double dd = 2.5;
        double prim = dd * 2;
        Float ff = 1.5f;
        Short ss = (short) 7;
        Byte bb = (byte) -2;
        System.out.println(prim + " " + (ff + ss + bb) + " " + dd.intValue() + " " + ff.longValue() + " " + ss.doubleValue());
        System.out.println(Integer.valueOf("-42") + " " + Integer.parseInt("ff", 16) + " " + Integer.parseInt("+17") + " " + Long.valueOf(9) + " "
                + Short.parseShort("123") + " " + Byte.parseByte("-128") + " " + Integer.decode("0x1F") + " " + Integer.valueOf(65).hashCode());
        try {
            Integer.parseInt("2147483648");
        } catch (NumberFormatException e) {
            System.out.println(e.getMessage());
        }
        try {
            Byte.parseByte("128");
        } catch (NumberFormatException e) {
            System.out.println("byte out of range");
        }
        System.out.println(Integer.MAX_VALUE + " " + Integer.MIN_VALUE + " " + Long.MAX_VALUE + " " + Short.MIN_VALUE + " " + Byte.MAX_VALUE
                + " " + (int) Character.MAX_VALUE + " " + Float.MAX_VALUE + " " + Double.MIN_VALUE);
        System.out.println(Integer.toString(255, 2) + " " + Integer.toString(-255, 36) + " " + Integer.toHexString(4096) + " " + Character.valueOf('A').compareTo('C'));
        Integer nothing = null;
        try {
            int x = nothing;
            System.out.println(x);
        } catch (NullPointerException e) {
            System.out.println("unboxing null");
        }
        Object[] objs = {1, 2L, 3.0f, 4.0, 'c', true, (short) 1, (byte) 2};
        StringBuilder sb = new StringBuilder();
        for (Object o : objs) sb.append(o.getClass().getSimpleName()).append(' ');
        System.out.println(sb.toString().trim());
        System.out.println(Integer.compare(5, 3) + " " + Double.compare(1.0, 2.0) + " " + Boolean.compare(true, false) + " " + Character.compare('a', 'b')
                + " " + Integer.valueOf(5).compareTo(7) + " " + Double.valueOf(0.0).equals(-0.0) + " " + (0.0 == -0.0));
    }
}

// expect: true false true true
// expect: true true true false
// expect: 5050 java.lang.Integer Integer
// expect: 12
// expect: 5.0 6.5 2 1 7.0
// expect: -42 255 17 9 123 -128 31 65
// expect: For input string: "2147483648"
// expect: byte out of range
// expect: 2147483647 -2147483648 9223372036854775807 -32768 127 65535 3.4028235E38 4.9E-324
// expect: 11111111 -73 1000 -2
// expect: unboxing null
// expect: Integer Long Float Double Character Boolean Short Byte
// expect: 1 -1 1 -1 -1 false true
