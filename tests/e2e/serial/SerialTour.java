import zub.io.IOException;
import zub.io.SerialPort;
import zub.sys.Coroutine;

/**
 * A tour of zub.io.SerialPort against tests/helpers/serial_peer (tour mode),
 * which holds the other end of COM1 (a pseudo-terminal): settings as the
 * other side sees them, data both ways, a 1 MB write that is queued at once
 * while another thread goes on running, flush waiting for the data, kill
 * discarding it, close while writing, reopening, and the ports that do not
 * open.
 */
public class SerialTour {
    static byte[] pending = new byte[0];

    static String readLine(SerialPort port) throws IOException {
        byte[] buf = new byte[4096];
        for (;;) {
            for (int i = 0; i < pending.length; i++) {
                if (pending[i] == '\n') {
                    String line = new String(pending, 0, i);
                    byte[] rest = new byte[pending.length - i - 1];
                    System.arraycopy(pending, i + 1, rest, 0, rest.length);
                    pending = rest;
                    return line;
                }
            }
            int n = port.readBytes(buf, 0, buf.length, 10000);
            if (n <= 0) return "<nothing came: " + n + ">";
            byte[] more = new byte[pending.length + n];
            System.arraycopy(pending, 0, more, 0, pending.length);
            System.arraycopy(buf, 0, more, pending.length, n);
            pending = more;
        }
    }

    static void send(SerialPort port, String line) throws IOException {
        byte[] b = (line + "\n").getBytes();
        port.writeBytes(b, 0, b.length);
        port.flush();
    }

    static byte[] pattern(int n) {
        byte[] b = new byte[n];
        for (int i = 0; i < n; i++) b[i] = (byte) (i % 251);
        return b;
    }

    static String openFailure(String name) {
        try {
            new SerialPort(name, 9600, 8, SerialPort.NOPARITY, 1).close();
            return "opened";
        } catch (IOException e) {
            return e.getMessage();
        }
    }

    static volatile boolean stop;
    static volatile int ticks;

    public static void main(String[] args) throws Exception {
        int[] ports = SerialPort.listPorts();
        System.out.println("ports that can be opened: " + ports.length + (ports.length > 0 ? " (COM" + ports[0] + ":)" : ""));

        SerialPort port = new SerialPort("COM1:", 19200, 7, SerialPort.ODDPARITY, 2);
        System.out.println("opened: " + port.isOpen());
        send(port, "CFG?");
        System.out.println("line: " + readLine(port));
        System.out.println("flow both: " + port.setFlowControl(SerialPort.HARDWARE_FLOW_CONTROL | SerialPort.SOFTWARE_FLOW_CONTROL));
        send(port, "CFG?");
        System.out.println("line: " + readLine(port));
        port.setFlowControl(SerialPort.NO_FLOW_CONTROL);
        port.close();

        port = new SerialPort(1, 115200);
        send(port, "CFG?");
        System.out.println("line: " + readLine(port));
        send(port, "PING");
        System.out.println("reply: " + readLine(port));

        System.out.println("second open: " + openFailure("COM1:"));
        System.out.println("canOpen while open: " + SerialPort.canOpen("COM1:"));

        // 1 MB while the other side waits before reading: queued at once,
        // another thread runs while the writer works, flush waits for the end.
        Thread other = new Thread(new Runnable() {
            public void run() {
                while (!stop) {
                    ticks++;
                    try {
                        Thread.sleep(5);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
        });
        other.start();
        byte[] big = pattern(1 << 20);
        send(port, "BIG " + big.length + " 700");
        long t0 = System.currentTimeMillis();
        port.writeBytes(big, 0, big.length);
        long queued = System.currentTimeMillis() - t0;
        System.out.println("1 MB queued at once: " + (queued < 400));
        System.out.println("flushed right after: " + port.flushStream());
        int ticksBefore = ticks;
        // flush() by hand: pause with a long limit; the writer wakes the
        // coroutine (sleep answers 0) long before the limit would (1).
        boolean timedOut = false;
        while (!port.flushStream()) {
            int t = port.pauseUntilReady(SerialPort.PAUSE_UNTIL_FLUSHED, 20000);
            if (t > 0 && Coroutine.sleep(t) != 0) timedOut = true;
        }
        long flushed = System.currentTimeMillis() - t0;
        System.out.println("woken by the writer, never by the time limit: " + !timedOut);
        stop = true;
        other.join();
        System.out.println("flush waited for the data: " + (flushed >= 500) + " " + port.flushStream());
        System.out.println("another thread ran meanwhile: " + (ticks - ticksBefore > 10));
        System.out.println("peer: " + readLine(port));

        // Kill drops what is queued. The peer answers first: what the program
        // has written may still be on its way, and the kill would drop it too.
        send(port, "HOLD 500");
        System.out.println("peer: " + readLine(port));
        port.writeBytes(big, 0, big.length);
        port.kill();
        System.out.println("killed: open=" + port.isOpen() + " write=" + port.nonBlockingWrite(big, 0, 1)
                + " flushed=" + port.flushStream());
        port = new SerialPort(1, 115200);
        System.out.println("reopened after kill: " + port.isOpen());
        send(port, "COUNT?");
        String hold = readLine(port);
        int got = Integer.parseInt(hold.substring(hold.lastIndexOf(' ') + 1));
        System.out.println("peer got less than was queued: " + (got < big.length));

        // Close while the writer is still busy: everything is written, then
        // the port is let go and opens again.
        byte[] quarter = pattern(256 * 1024);
        send(port, "BIG " + quarter.length + " 400");
        port.writeBytes(quarter, 0, quarter.length);
        port.close();
        System.out.println("closed while writing: open=" + port.isOpen());
        port = new SerialPort(1, 115200);
        System.out.println("reopened after close: " + port.isOpen());
        System.out.println("peer: " + readLine(port));

        System.out.println("missing port: " + openFailure("COM2:"));
        System.out.println("canOpen COM2: " + SerialPort.canOpen("COM2:"));
        System.out.println("not a port name: " + openFailure("LPT1:") + " / " + SerialPort.canOpen("/dev/tty"));
        try {
            new SerialPort(null, 9600, 8, 0, 1);
        } catch (NullPointerException e) {
            System.out.println("null name: NullPointerException");
        }

        send(port, "BYE");
        System.out.println("peer: " + readLine(port));
        port.close();
        System.out.println("open after close: " + port.isOpen());
    }
}
