/* DatagramPacket of the class library (fields and natives the VM relies on). */
package zub.net;

public class DatagramPacket {
    public byte[] data;
    public int length;
    public zub.net.InetAddress address;
    public int port;
}
