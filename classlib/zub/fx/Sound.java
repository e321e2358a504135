/* Sound of the class library (fields and natives the VM relies on). */
package zub.fx;

public class Sound {
    public static native void beep();

    public static native void beep(int a0);

    public static native void tone(int a0, int a1);
}
