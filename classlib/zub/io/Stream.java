/* Stream of the class library (fields and natives the VM relies on). */
package zub.io;

public interface Stream {
}
