import zub.io.IOException;
import zub.io.SerialPort;

/**
 * A line echo on a serial port: every line that arrives is sent back, until
 * the line "quit" (which is echoed too).
 *
 *   LineEcho [port-number [baud-rate]]      (defaults: 1 and 9600)
 *
 * The port number n is the port "COMn:"; which device that is comes from
 * ZUB_SERIAL_<n> (for instance a pseudo-terminal), the registry, or
 * /dev/ttyS<n-1> (docs/serial-ports.md).
 */
public class LineEcho {
    public static void main(String[] args) {
        int number = args.length > 0 ? Integer.parseInt(args[0]) : 1;
        int baud = args.length > 1 ? Integer.parseInt(args[1]) : 9600;
        SerialPort port;
        try {
            port = new SerialPort(number, baud);
        } catch (IOException e) {
            System.err.println(SerialPort.portName(number) + " " + e.getMessage());
            System.exit(1);
            return;
        }
        System.out.println("echoing lines on " + SerialPort.portName(number) + " at " + baud + " baud");
        byte[] buffer = new byte[256];
        byte[] line = new byte[1024];
        int length = 0;
        try {
            for (;;) {
                int n = port.readBytes(buffer, 0, buffer.length, -1);
                if (n < 0) break;  // closed
                for (int i = 0; i < n; i++) {
                    byte b = buffer[i];
                    if (b == '\r') continue;
                    if (b != '\n' && length < line.length) {
                        line[length++] = b;
                        continue;
                    }
                    String text = new String(line, 0, length);
                    length = 0;
                    byte[] reply = (text + "\n").getBytes();
                    port.writeBytes(reply, 0, reply.length);
                    System.out.println("echoed: " + text);
                    if (text.equals("quit")) {
                        port.flush();  // close would also write what is queued; flush waits for it
                        port.close();
                        return;
                    }
                }
            }
        } catch (IOException e) {
            System.err.println("serial port: " + e.getMessage());
            port.close();
            System.exit(1);
        }
    }
}
