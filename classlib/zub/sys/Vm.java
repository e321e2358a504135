/* The VM's process and platform services: memory, strings and arrays,
 * timers and the system queue, resources, the clipboard, messages, program
 * start-up data and a few device services. Every native is static. */
package zub.sys;

import zub.io.Stream;
import zub.ui.Window;

public final class Vm implements VmConstants {
    private Vm() {
    }

    // Strings and arrays.
    /** The string's own character array (no copy). */
    public static native char[] getStringChars(String s);

    /** A new string over the given array (shared, no copy). */
    public static native String createStringWithChars(char[] chars);

    /** Re-points (share) or refills the string's characters; returns the string. */
    public static native String mutateString(String s, char[] chars, int start, int count, boolean share);

    /** Overlap-safe copy between arrays of one element type; false when the types differ. */
    public static native boolean copyArray(Object src, int srcStart, Object dst, int dstStart, int count);

    /** The object's handle as an int (0 for null). */
    public static native int toInt(Object o);

    // Memory.
    public static native void gc();

    public static native int getUsedMemory(boolean collectFirst);

    public static native int countObjects(boolean collectFirst);

    public static native Object[] getReferencedObjects();

    public static native int getClassMemory();

    public static native MemoryStatus nativeGetMemory(MemoryStatus status);

    // Exceptions and errors.
    public static native String nativeGetStackTrace(Throwable t);

    public static native void applicationError(String message);

    // Timers, identifiers, the system queue.
    public static native int requestTick(TimerProc proc, int interval, boolean repeat);

    public static native void cancelTimer(int id);

    public static native int callInSystemQueue(Window window, CallBack callBack, Object data);

    public static native boolean amInSystemQueue();

    public static native int getNewId();

    public static native int setParameter(int parameter, int value);

    public static native int getParameter(int parameter);

    public static native void sleep(int millis);

    public static native long getTimeStampLong();

    // Program and platform.
    public static native String[] getProgramArguments();

    public static native String getProperty(String name);

    /** The properties given on the command line (-Dname=value): name, value, name, value... */
    public static native String[] getCommandLineProperties();

    public static native String getPlatform();

    public static native String getUserName();

    public static native boolean isColor();

    public static native boolean isLoaded(boolean unload);

    public static native int exec(String program, String arguments, int unused, boolean wait);

    /** Starts a program without waiting; false when it cannot be started. */
    public static boolean execute(String program, String arguments) {
        return exec(program, arguments, 0, false) != -1;
    }

    public static native boolean nativeLoadLibrary(String name);

    public static native Stream nativeGetStream(Stream stream, int which);

    public static native int setDeviceAutoOff(int seconds);

    // Resources.
    public static native boolean getResource(String name, int[] info);

    public static native boolean getResourceData(int address, int offset, byte[] dest, int destOffset, int length);

    public static native int readResource(String path, String name, int unused);

    public static native int releaseResource(String name);

    public static native int playSound(String name, int flags);

    public static native int[] openMemoryMap(String path, int mode);

    public static native void memoryMappedOp(int handle, long position, byte[] dest, int offset, int length, int operation);

    /** An existing file read through a read-only memory mapping; mode "r" ("rw" is refused). Option 2 maps
     *  a moving window instead of the whole file. */
    public static zub.io.RandomAccessStream memoryMapFile(String path, String mode, int options) throws zub.io.IOException {
        if (!"r".equals(mode) && !"rw".equals(mode)) throw new IllegalArgumentException("Bad mode: " + mode);
        if ("rw".equals(mode)) throw new zub.io.IOException("Writing to a memory mapped file is not supported.");
        zub.io.File f = new zub.io.File();
        f.name = path;
        if (!f.exists() || f.isDirectory()) throw new zub.io.IOException("File not found: " + path);
        return new memoryMappedRandomAccessStream(path, options);
    }

    // User interface services.
    public static native int messageBox(String caption, String text, int type);

    public static native String getClipboardText(String defaultText);

    public static native void setClipboardText(String text);

    public static native int getMessage(SystemMessage msg, boolean peek, boolean remove);

    public static native int getSIP();

    public static native void setSIP(int options, Window window);

    public static native int getAsyncKeyState(int key);

    public static native int getCursorHandle(int which);

    public static native int setCursorHandle(Window window, int cursor);

    // Diagnostics.
    public static native int debug(Object a, Object b, int operation);

    public static native void debug(String text, int flags);

    public static native void debugObject(Object o, int flags);

    /** The shared object that native extensions synchronise on. */
    public static Object getSyncObject() {
        return SYNC;
    }

    private static final Object SYNC = new Object();
}
