/* Utils of the class library (fields and natives the VM relies on). */
package zub.util;

public class Utils {
    public static native char[] decodeJavaUtf8String(byte[] a0, int a1, int a2, char[] a3, int a4);

    public static native int encodeJavaUtf8String(char[] a0, int a1, int a2, byte[] a3, int a4);

    /**
     * Decodes UTF-8 bytes into chars (which must have room for length of
     * them from charsOffset), as String's constructors do: each malformed or
     * truncated sequence and each encoded surrogate gives one U+FFFD.
     * Returns the number of chars written.
     */
    public static native int decodeUtf8(byte[] bytes, int offset, int length, char[] chars, int charsOffset);

    public static native int findCRLF(byte[] a0, int a1, int a2);

    public static native void getIntSequence(int[] a0, int a1, int a2, int a3, int a4);

    public static native int indexOf(Object a0, long a1, int a2, int a3, boolean a4);

    public static native int makeHashCode(byte[] a0, int a1, int a2);

    public static native int makeHashCode(char[] a0, int a1, int a2);

    public static native void nativeZero(Object a0, int a1, int a2);

    public static native int readInt(byte[] a0, int a1, int a2);

    public static native int sizeofJavaUtf8String(byte[] a0, int a1, int a2);

    public static native int sizeofJavaUtf8String(char[] a0, int a1, int a2);

    public static native void sort(int[] a0, int a1, zub.util.CompareInts a2, boolean a3);
}
