package exec;

/** Callers of two natives that the tests make start their targets reflectively. */
public class Reflective {
    static native Object invoke(Object receiver, Object[] args, Object wrapper);
    static native Object construct(Object[] args);

    static int callInvoke() {
        Object w = new Object();
        return invoke(null, null, w) == w ? 1 : 0;
    }

    static int callInvokeThatThrows() {
        try {
            invoke(null, null, new Object());
            return 0;
        } catch (IllegalStateException e) {
            return 2;
        }
    }

    static int callConstruct() {
        Object o = construct(null);
        return ((Rect) o).area();
    }
}
