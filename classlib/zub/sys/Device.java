/* Device of the class library (fields and natives the VM relies on). */
package zub.sys;

public class Device {
    public static native int nativeGetBatteryState(int a0);

    public static native boolean nativeResetIdleState();

    // Supplied by an extension library when one provides them.
    public static native int nativeGetSetScreen(int value, boolean set);

    public static native boolean nativeHasFeature(int feature);

    public static native int nativeGetSetState(int value, boolean set);
}
