// long arithmetic: overflow, division, shifts, mixing with int, and conversions.
public class LongArith {
    static long id(long x) {
        return x;
    }

    public static void main(String[] args) {
        long max = Long.MAX_VALUE, min = Long.MIN_VALUE;
        System.out.println(max + 1);
        System.out.println(min - 1);
        System.out.println(max * 3);
        System.out.println(min / -1);
        System.out.println(min % -1);
        System.out.println(1234567890123L * 1000 + " " + -9876543210L / 7 + " " + -9876543210L % 7);
        try {
            System.out.println(id(5) / id(0));
        } catch (ArithmeticException e) {
            System.out.println("caught " + e.getMessage());
        }
        long v = 0x123456789ABCDEFL;
        System.out.println((v << 8) + " " + (v >> 8) + " " + (v >>> 60) + " " + (-1L >>> 1));
        System.out.println((1L << 63) + " " + (1L << 64) + " " + (1L << 65) + " " + (-1L >> 63));
        int i = 1 << 30;
        long widened = i * 4;
        long correct = i * 4L;
        System.out.println(widened + " " + correct);
        System.out.println((int) 0x1_0000_0001L + " " + (int) -1L + " " + (short) 0x12345L + " " + (byte) 0x1FFL);
        System.out.println(Long.toHexString(-1L) + " " + Long.toBinaryString(5) + " " + Long.toString(-255, 16));
        System.out.println(Long.parseLong("-9223372036854775808") + " " + Long.parseLong("7fffffffffffffff", 16));
        System.out.println(Long.numberOfLeadingZeros(1) + " " + Long.bitCount(-1L) + " " + Long.reverseBytes(1L));
        System.out.println(Long.compare(1, 2) + " " + Long.signum(-5) + " " + Long.hashCode(v));
        long acc = 7;
        for (int k = 0; k < 70; k++) acc = acc * 1_000_003L ^ k;
        System.out.println(acc);
        System.out.println(Long.divideUnsigned(-1L, 10) + " " + Long.remainderUnsigned(-1L, 10) + " " + Long.toUnsignedString(-1L));
        System.out.println(Math.abs(min) + " " + Math.abs(-5L) + " " + Math.max(3L, 9L));
    }
}

// expect: -9223372036854775808
// expect: 9223372036854775807
// expect: 9223372036854775805
// expect: -9223372036854775808
// expect: 0
// expect: 1234567890123000 -1410934744 -2
// expect: caught / by zero
// expect: 2541551405711093504 320255973501901 0 9223372036854775807
// expect: -9223372036854775808 1 2 -1
// expect: 0 4294967296
// expect: 1 -1 9029 -1
// expect: ffffffffffffffff 101 -ff
// expect: -9223372036854775808 9223372036854775807
// expect: 63 64 72057594037927936
// expect: -1 -1 -2004318072
// expect: -5164897190332721206
// expect: 1844674407370955161 5 18446744073709551615
// expect: -9223372036854775808 5 9
