// int, short, byte and char arithmetic: overflow, division, remainders, shifts and casts.
public class IntArith {
    static int id(int x) {
        return x;
    }

    public static void main(String[] args) {
        int max = Integer.MAX_VALUE, min = Integer.MIN_VALUE;
        System.out.println(max + 1);
        System.out.println(min - 1);
        System.out.println(max * 2);
        System.out.println(-min);
        System.out.println(min / -1);
        System.out.println(7 / 2 + " " + -7 / 2 + " " + 7 / -2 + " " + -7 / -2);
        System.out.println(7 % 3 + " " + -7 % 3 + " " + 7 % -3 + " " + -7 % -3);
        System.out.println(min % -1);
        try {
            System.out.println(id(1) / id(0));
        } catch (ArithmeticException e) {
            System.out.println("caught " + e.getMessage());
        }
        try {
            System.out.println(id(1) % id(0));
        } catch (ArithmeticException e) {
            System.out.println("caught " + e.getMessage());
        }
        int x = 0x12345678;
        System.out.println((x << 4) + " " + (x >> 4) + " " + (x >>> 4));
        System.out.println((-1 >> 28) + " " + (-1 >>> 28) + " " + (1 << 35) + " " + (1 << -1));
        System.out.println((x & 0xFF) + " " + (x | 0xF) + " " + (x ^ -1) + " " + ~x);
        short s = (short) 40000;
        byte b = (byte) 200;
        char c = (char) -1;
        System.out.println(s + " " + b + " " + (int) c);
        s += 30000;
        b *= 3;
        c += 2;
        System.out.println(s + " " + b + " " + (int) c);
        System.out.println((byte) 0x80 + " " + (short) 0x18000 + " " + (char) 65 + " " + (int) 'z');
        int i = 5;
        i = i++ + ++i;
        System.out.println(i);
        int acc = 1;
        for (int k = 0; k < 40; k++) acc = acc * 31 + k;
        System.out.println(acc);
        System.out.println(Integer.toBinaryString(-8) + " " + Integer.toHexString(-1) + " " + Integer.toOctalString(8));
        System.out.println(Integer.bitCount(0xF0F0) + " " + Integer.numberOfLeadingZeros(1) + " " + Integer.numberOfTrailingZeros(8)
                + " " + Integer.reverse(1) + " " + Integer.highestOneBit(100) + " " + Integer.rotateLeft(0x80000001, 1));
        System.out.println(Math.abs(min) + " " + Math.abs(-5) + " " + Math.max(3, 9) + " " + Math.min(-3, 2));
        System.out.println(Math.floorDiv(-7, 2) + " " + Math.floorMod(-7, 2) + " " + Integer.compare(3, 7) + " " + Integer.signum(-9));
        try {
            Math.addExact(max, 1);
        } catch (ArithmeticException e) {
            System.out.println(e.getMessage());
        }
    }
}

// expect: -2147483648
// expect: 2147483647
// expect: -2
// expect: -2147483648
// expect: -2147483648
// expect: 3 -3 -3 3
// expect: 1 -1 1 -1
// expect: 0
// expect: caught / by zero
// expect: caught / by zero
// expect: 591751040 19088743 19088743
// expect: -1 15 8 -2147483648
// expect: 120 305419903 -305419897 -305419897
// expect: -25536 -56 65535
// expect: 4464 88 1
// expect: -128 -32768 A 122
// expect: 12
// expect: 1655644949
// expect: 11111111111111111111111111111000 ffffffff 10
// expect: 8 31 3 -2147483648 64 3
// expect: -2147483648 5 9 -3
// expect: -4 1 -1 -1
// expect: integer overflow
