/* RemoteConnection of the class library (fields and natives the VM relies on). */
package zub.io;

public class RemoteConnection {
    public static native int getServicePort();
}
