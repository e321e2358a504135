/* ByteArray of the class library (fields and natives the VM relies on). */
package zub.util;

public class ByteArray {
    public byte[] data;
    public int length;
}
