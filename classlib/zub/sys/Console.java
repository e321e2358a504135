/* The process's standard streams, its wall clock, for command-line programs.
 * These natives are the project's own additions to the VM's native table. */
package zub.sys;

public final class Console {
    public static final int STDIN = 0;
    public static final int STDOUT = 1;
    public static final int STDERR = 2;

    private Console() {
    }

    /** Writes len bytes to the file descriptor (1 or 2); the count written, or -1 on failure. */
    public static native int write(int fd, byte[] b, int off, int len);

    /** Reads up to len bytes of standard input; 0 at its end, -1 on failure. */
    public static native int read(byte[] b, int off, int len);

    /** Milliseconds since 1970-01-01 00:00 UTC. */
    public static native long currentTimeMillis();
}
