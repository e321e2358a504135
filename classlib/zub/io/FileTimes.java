/* File times in Java's terms, for java.io.File. */
package zub.io;

public final class FileTimes {
    private FileTimes() {
    }

    /** Milliseconds since 1970 UTC of the file's last write, 0 when there is no such file. */
    public static native long lastWriteMillis(String path);
}
