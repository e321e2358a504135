/* InetAddress of the class library (fields and natives the VM relies on). */
package zub.net;

public class InetAddress {
    public String name;
    public String address;

    public static native zub.net.InetAddress[] _nativeGetAllByName(String a0, zub.io.IOHandle a1);

    public static native String getLocalHostName();

    public static native boolean isANetAddress(String a0);
}
