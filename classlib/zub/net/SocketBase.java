/* SocketBase of the class library (fields and natives the VM relies on). */
package zub.net;

public class SocketBase extends zub.io.StreamObject {
    public String remoteHost;
    public int remotePort;
}
