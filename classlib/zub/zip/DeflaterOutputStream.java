/* DeflaterOutputStream of the class library (fields and natives the VM relies on). */
package zub.zip;

public class DeflaterOutputStream {
    public Object reserved;

    public native int deflate(zub.util.ByteArray a0, zub.util.ByteArray a1, boolean a2);

    public native int deflateEnd();

    public native int deflateInit(int a0, boolean a1);
}
