/* A failed input or output operation of the zub stream classes (raised by the file natives). */
package zub.io;

public class IOException extends java.io.IOException {
    public IOException() {
    }

    public IOException(String message) {
        super(message);
    }
}
