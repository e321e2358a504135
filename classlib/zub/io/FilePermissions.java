/* File attribute flags. */
package zub.io;

public class FilePermissions {
    public static final int FLAG_HIDDEN = 4096;
    public static final int FLAG_SYSTEM = 8192;
    public static final int FLAG_ARCHIVE = 16384;
    public static final int FLAG_READONLY = 32768;
    public static final int FLAG_ROM = 65536;
    public static final int FLAG_ROMMODULE = 131072;
}
