/* A host address as the natives see it: the host's name and its address
 * text. Look-ups run on a worker thread and finish a zub.io.IOHandle. */
package zub.net;

public class InetAddress {
    public String name;
    public String address;

    public static final String INFRA_RED = "infra-red";

    public static native zub.net.InetAddress[] _nativeGetAllByName(String a0, zub.io.IOHandle a1);

    public static native String getLocalHostName();

    public static native boolean isANetAddress(String a0);

    /**
     * Every address of the host, waiting (the current coroutine sleeps) for the
     * look-up; null when the name is unknown. Without a coroutine (the window
     * thread) the look-up blocks.
     */
    public static InetAddress[] lookUp(String host) {
        if (zub.sys.Coroutine.getCurrent() == null) return _nativeGetAllByName(host, null);
        zub.io.IOHandle h = new zub.io.IOHandle();
        _nativeGetAllByName(host, h);
        if (!h.waitOn(zub.sys.Handle.Succeeded, -1)) return null;
        return (InetAddress[]) h.returnValue;
    }
}
