// Per-call cost of invokedynamic's two common forms against the code they
// replace: a lambda through a functional interface against an anonymous
// class, and a string concatenation against a StringBuilder. Compiled by the
// JDK's plain javac (bench/indy.sh), so `+` on strings is invokedynamic.
public class IndyBench {
    interface IntOp { int apply(int x); }
    interface Body { int run(int n); }

    static int viaLambda(int n) {
        int k = 3;
        IntOp op = x -> x * k + 1;
        int s = 0;
        for (int i = 0; i < n; i++) s += op.apply(i);
        return s;
    }

    static int viaAnonymous(int n) {
        final int k = 3;
        IntOp op = new IntOp() {
            public int apply(int x) { return x * k + 1; }
        };
        int s = 0;
        for (int i = 0; i < n; i++) s += op.apply(i);
        return s;
    }

    static int viaConcat(int n) {
        int s = 0;
        String name = "item";
        for (int i = 0; i < n; i++) s += (name + i + ':' + (i & 7)).length();
        return s;
    }

    static int viaBuilder(int n) {
        int s = 0;
        String name = "item";
        for (int i = 0; i < n; i++) s += new StringBuilder().append(name).append(i).append(':').append(i & 7).toString().length();
        return s;
    }

    static void time(String what, int n, Body body) {
        body.run(n / 10);  // link the sites, warm the caches
        long best = Long.MAX_VALUE;
        int check = 0;
        for (int round = 0; round < 5; round++) {
            long t0 = System.nanoTime();
            check = body.run(n);
            long t = System.nanoTime() - t0;
            if (t < best) best = t;
        }
        System.out.println(what + " " + (best / (double) n) + " ns/call (check " + check + ")");
    }

    public static void main(String[] args) {
        int calls = args.length > 0 ? Integer.parseInt(args[0]) : 1000000;
        int concats = calls / 5;
        time("lambda", calls, IndyBench::viaLambda);
        time("anonymous", calls, IndyBench::viaAnonymous);
        time("concat", concats, IndyBench::viaConcat);
        time("builder", concats, IndyBench::viaBuilder);
    }
}
