/* SubString of the class library (fields and natives the VM relies on). */
package zub.util;

public class SubString {
    public char[] data;
    public int start;
    public int length;

    public static native int compare(char[] a0, int a1, int a2, char[] a3, int a4, int a5);

    public static native boolean equals(char[] a0, int a1, int a2, char[] a3, int a4, int a5, int a6);

    public static native int indexOf(char a0, char[] a1, int a2, int a3, int a4, int a5);
}
