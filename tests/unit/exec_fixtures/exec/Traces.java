package exec;

/** Exceptions whose stack-trace text the tests read. */
public class Traces {
    static void inner() {
        throw new IllegalArgumentException("bad");
    }

    static void outer() {
        inner();
    }

    static int run() {
        outer();
        return 0;
    }

    static native int callBack(int x);

    static int throwsFromCallback(int x) {
        if (x > 0) throw new IllegalStateException("from callback");
        return 5;
    }

    static int throughNative() {
        try {
            return callBack(1);
        } catch (IllegalStateException e) {
            return 42;
        }
    }

    static int plainThroughNative() {
        return callBack(0);
    }

    static void noOperands() {
        outer();
    }

    static int unwindsThroughAFrameWithoutOperandSlots() {
        try {
            noOperands();
            return 0;
        } catch (IllegalArgumentException e) {
            return 3;
        }
    }
}
