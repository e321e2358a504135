/* A destination whose buffered output can be written out. */
package java.io;

public interface Flushable {
    void flush() throws IOException;
}
