/* StreamObject of the class library (fields and natives the VM relies on). */
package zub.io;

public class StreamObject extends zub.util.Errorable implements zub.io.Stream, zub.io.BasicStream, zub.io.StreamCanPause {
}
