/* RandomAccessStream of the class library (fields and natives the VM relies on). */
package zub.io;

public class RandomAccessStream extends zub.io.StreamObject {
}
