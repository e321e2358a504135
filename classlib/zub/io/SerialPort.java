/* A stream over a serial port. The VM keeps the open port in one extra native
 * word of every instance (0 when closed) and writes through a writer thread of
 * the port: nonBlockingWrite queues one block and returns at once, and a
 * coroutine that must wait (for room in the queue, for data to arrive or to
 * be flushed) pauses until the port is ready, woken early by the writer. The
 * blocking helpers below (readBytes, writeBytes, flush) wrap that loop.
 *
 * Ports are named "COM1:", "COM2:" and so on; the host maps each name to a
 * device (see the serial-ports notes of the project's docs). */
package zub.io;

import zub.sys.Coroutine;
import zub.sys.Vm;

public class SerialPort extends StreamObject {
    public static final int NOPARITY = 0;
    public static final int ODDPARITY = 1;
    public static final int EVENPARITY = 2;
    public static final int MARKPARITY = 3;
    public static final int SPACEPARITY = 4;

    public static final int NO_FLOW_CONTROL = 0;
    public static final int HARDWARE_FLOW_CONTROL = 1;
    public static final int SOFTWARE_FLOW_CONTROL = 2;

    /** Pause kinds (those of StreamCanPause). */
    public static final int PAUSE_UNTIL_CAN_WRITE = 0;
    public static final int PAUSE_UNTIL_CAN_READ = 1;
    public static final int PAUSE_UNTIL_FLUSHED = 2;
    public static final int PAUSE_UNTIL_CLOSED = 3;

    /** The longest single pause of the blocking helpers; they look again afterwards. */
    private static final int PAUSE_MS = 1000;

    /** Opens and configures the port; the port stays closed when that fails. */
    public native void _nativeCreate(String name, int baudRate, int dataBits, int parity, int stopBits);

    /** Whether the port can be opened now (nobody else has it). */
    public static native boolean canOpen(String name);

    /** Lets the writer finish what is queued and close the port; the object is closed at once. */
    public native boolean close();

    /** True when nothing is queued or being written (or the port is closed). */
    public native boolean flushStream();

    public native boolean isOpen();

    /** Closes at once, discarding what is buffered in either direction; always null. */
    public native Object nativeKill();

    /** Whatever has arrived, up to count bytes: the count (0 if nothing), -1 closed or bad range, -2 failure. */
    public native int nonBlockingRead(byte[] buffer, int offset, int count);

    /** Queues count bytes: count, 0 while a block is still queued, -1 closed, -2 after a failed write. */
    public native int nonBlockingWrite(byte[] buffer, int offset, int count);

    /** 0 when ready for the kind of pause, else how long to pause at most (woken early by the writer). */
    public native int pauseUntilReady(int kind, int time);

    /** NO_FLOW_CONTROL, or HARDWARE_FLOW_CONTROL and/or SOFTWARE_FLOW_CONTROL; false when refused. */
    public native boolean setFlowControl(int flowControl);

    /** Opens "COM<port>:" at baudRate with 8 data bits, no parity and one stop bit. */
    public SerialPort(int port, int baudRate) throws IOException {
        this(portName(port), baudRate, 8, NOPARITY, 1);
    }

    public SerialPort(String name, int baudRate, int dataBits, int parity, int stopBits) throws IOException {
        _nativeCreate(name, baudRate, dataBits, parity, stopBits);
        if (!isOpen()) {
            error = "Could not open serial port.";
            throw new IOException(error);
        }
    }

    /** The name of port number n: "COM<n>:". */
    public static String portName(int n) {
        return "COM" + n + ":";
    }

    /** The numbers of the ports 1 to 9 that can be opened now. */
    public static int[] listPorts() {
        int[] found = new int[9];
        int n = 0;
        for (int i = 1; i <= 9; i++)
            if (canOpen(portName(i))) found[n++] = i;
        int[] ports = new int[n];
        System.arraycopy(found, 0, ports, 0, n);
        return ports;
    }

    /** Closes at once and drops what was queued or received. */
    public void kill() throws IOException {
        if (nativeKill() != null) throw new IOException("Could not kill serial port.");
    }

    /**
     * Reads at least one byte, waiting at most timeoutMillis (negative: without
     * limit): the count, 0 when the time ran out, -1 when the port is closed.
     */
    public int readBytes(byte[] buffer, int offset, int count, int timeoutMillis) throws IOException {
        long deadline = System.currentTimeMillis() + timeoutMillis;
        for (;;) {
            int n = nonBlockingRead(buffer, offset, count);
            if (n == -2) throw new IOException("Could not read from serial port.");
            if (n != 0 || count == 0) return n;
            int wait = pauseUntilReady(PAUSE_UNTIL_CAN_READ, PAUSE_MS);
            if (timeoutMillis >= 0) {
                long left = deadline - System.currentTimeMillis();
                if (left <= 0) return 0;
                if (wait > left) wait = (int) left;
            }
            pause(wait);
        }
    }

    /** Queues all count bytes, pausing while the queue is full; throws when the port is closed or failed. */
    public void writeBytes(byte[] buffer, int offset, int count) throws IOException {
        if (count == 0) return;
        for (;;) {
            int n = nonBlockingWrite(buffer, offset, count);
            if (n > 0) return;
            if (n == -1) throw new IOException("Serial port closed.");
            if (n == -2) throw new IOException("Could not write to serial port.");
            pause(pauseUntilReady(PAUSE_UNTIL_CAN_WRITE, PAUSE_MS));
        }
    }

    /** Waits until everything queued has been written (or the port closed). */
    public void flush() {
        while (!flushStream()) pause(pauseUntilReady(PAUSE_UNTIL_FLUSHED, PAUSE_MS));
    }

    /** Pauses the caller: a coroutine sleeps (the writer may wake it early); elsewhere the thread sleeps. */
    private static void pause(int millis) {
        if (millis <= 0) millis = 1;
        if (Coroutine.getCurrent() != null) Coroutine.sleep(millis);
        else Vm.sleep(millis < 10 ? millis : 10);
    }
}
