package example;

/**
 * Natives supplied by the example extension library libmathx.so (examples/extension/mathx.cpp).
 * The library is loaded by name once; each native binds to its export at its first call.
 */
public class MathX {
    /** The value the instance natives read (a field the extension reads through the support layer). */
    public int base;

    public MathX(int base) {
        this.base = base;
    }

    /** Loads the extension; false when it cannot be found. */
    public static boolean load() {
        return zub.sys.Vm.nativeLoadLibrary("mathx");
    }

    // Plain convention: export example_MathX_<name>, the argument words as for a built-in native.
    public static native int add(int a, int b);
    public static native long mulLong(long a, long b);
    public native String describe();

    // Extended convention: export Zni_example_MathX_<name>, one 8-byte slot per parameter, the
    // value returned in the registers of its C type.
    public static native double hypot(double x, double y);
    public static native long mix(int a, long b, double c, int d);
    public static native float half(float x);
    public static native byte toByte(int v);
    public static native char toChar(int v);
    public static native short toShort(int v);
    public static native boolean isOdd(int v);
    public native int plusBase(int v);
    public static native String label(int v);
    /** Calls back into bytecode (inner), which calls another extended native. */
    public static native int outer(int v);

    static int inner(int v) {
        return toShort(v * 2);
    }

    public static native void remember(int v);
    public static native int remembered();
}
