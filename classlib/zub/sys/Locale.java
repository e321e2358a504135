/* Locale of the class library (fields and natives the VM relies on). */
package zub.sys;

public class Locale {
    public int myLocalID;

    public native char changeCase(char a0, boolean a1);

    public native void changeCase(char[] a0, int a1, int a2, boolean a3);

    public native int compare(char a0, char a1, int a2);

    public native int compare(char[] a0, int a1, int a2, char[] a3, int a4, int a5, int a6);

    public native String format(int a0, Object a1, Object a2);

    public native int fromString(int a0, String a1, int a2);

    public static native int[] getAllIDs(int a0);

    public static native String getDefaultLanguage();

    public native String nativeGetString(int a0, int a1, int a2);

    public native boolean parse(String a0, int a1, Object a2, Object a3);
}
