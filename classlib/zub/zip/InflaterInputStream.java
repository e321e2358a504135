/* InflaterInputStream of the class library (fields and natives the VM relies on). */
package zub.zip;

public class InflaterInputStream {
    public Object reserved;

    public native int inflate(zub.util.ByteArray a0, zub.util.ByteArray a1);

    public native int inflateEnd();

    public native int inflateInit(boolean a0);
}
