// String concatenation as plain javac compiles it (one call site per
// expression): every primitive type, null, char, constants, the text that
// looks like the recipe's own markers, and expressions of many pieces.
public class Concat {
    static class P {
        public String toString() { return "P!"; }
    }
    static class Nul {
        public String toString() { return null; }
    }

    public static void main(String[] args) {
        boolean z = true;
        byte b = -8;
        short s = 300;
        char c = 'c';
        int i = -42;
        long l = 1L << 50;
        float f = 1.5f;
        double d = 0.1 + 0.2;
        String str = null;
        Object o = new P();
        System.out.println("z=" + z + " b=" + b + " s=" + s + " c=" + c + " i=" + i);
        System.out.println("l=" + l + " f=" + f + " d=" + d + " null=" + str + " o=" + o);
        System.out.println(c + "" + c);
        System.out.println("" + i + l);
        System.out.println(1 + 2 + "x" + 1 + 2);
        String marked = "m\u0001\u0002" + i;
        System.out.println(marked.length() + " " + (int) marked.charAt(1) + " " + (int) marked.charAt(2));
        System.out.println("nul:" + new Nul());
        System.out.println(Float.NaN + " " + Double.NEGATIVE_INFINITY + " " + 1e20 + " " + 1e-5f);
        char[] chars = {'a', 'b'};
        String s2 = "x";
        s2 += chars.length;
        s2 += c;
        System.out.println(s2);
        StringBuilder sb = new StringBuilder("sb");
        System.out.println("builder " + sb + " " + (Object) null);
        final String K = "konst";
        System.out.println(K + i + K);
        int a0 = 0, a1 = 1, a2 = 2, a3 = 3, a4 = 4, a5 = 5, a6 = 6, a7 = 7, a8 = 8, a9 = 9;
        long w0 = 10, w1 = 11, w2 = 12, w3 = 13, w4 = 14, w5 = 15, w6 = 16, w7 = 17;
        System.out.println(a0 + "," + a1 + "," + a2 + "," + a3 + "," + a4 + "," + a5 + "," + a6 + "," + a7 + ","
                + a8 + "," + a9 + "," + w0 + "," + w1 + "," + w2 + "," + w3 + "," + w4 + "," + w5 + "," + w6
                + "," + w7);
        String many = "";
        many = a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9
                + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8
                + "-" + a9 + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7
                + "-" + a8 + "-" + a9 + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6
                + "-" + a7 + "-" + a8 + "-" + a9 + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5
                + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9 + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4
                + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9 + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3
                + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9 + "-" + a0 + "-" + a1 + "-" + a2
                + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9 + "-" + a0 + "-" + a1
                + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9 + "-" + a0
                + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8 + "-" + a9
                + "-" + a0 + "-" + a1 + "-" + a2 + "-" + a3 + "-" + a4 + "-" + a5 + "-" + a6 + "-" + a7 + "-" + a8
                + "-" + a9 + "-" + w0 + "-" + w1 + "-" + w2 + "-" + w3 + "-" + w4 + "-" + w5 + "-" + w6 + "-" + w7
                + "-" + w0 + "-" + w1 + "-" + w2 + "-" + w3 + "-" + w4 + "-" + w5 + "-" + w6 + "-" + w7 + "-" + w0
                + "-" + w1 + "-" + w2 + "-" + w3 + "-" + w4 + "-" + w5 + "-" + w6 + "-" + w7 + "-" + w0 + "-" + w1
                + "-" + w2 + "-" + w3 + "-" + w4 + "-" + w5 + "-" + w6 + "-" + w7 + "-" + w0 + "-" + w1 + "-" + w2
                + "-" + w3 + "-" + w4 + "-" + w5 + "-" + w6 + "-" + w7 + "-" + w0 + "-" + w1 + "-" + w2 + "-" + w3
                + "-" + w4 + "-" + w5 + "-" + w6 + "-" + w7 + "-" + w0 + "-" + w1 + "-" + w2 + "-" + w3 + "-" + w4
                + "-" + w5 + "-" + w6 + "-" + w7;
        System.out.println(many.length() + " " + many.hashCode());
        System.out.println(many.substring(many.length() - 30));
    }
}
// expect: z=true b=-8 s=300 c=c i=-42
// expect: l=1125899906842624 f=1.5 d=0.30000000000000004 null=null o=P!
// expect: cc
// expect: -421125899906842624
// expect: 3x12
// expect: 6 1 2
// expect: nul:null
// expect: NaN -Infinity 1.0E20 1.0E-5
// expect: x2c
// expect: builder sb null
// expect: konst-42konst
// expect: 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17
// expect: 387 -1608227678
// expect: -16-17-10-11-12-13-14-15-16-17
