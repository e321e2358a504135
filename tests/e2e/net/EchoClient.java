// The client side of the peer checks: sends lines (some long, one with
// characters beyond ASCII) to 127.0.0.1:PORT and prints the answers.
import java.io.*;
import java.net.*;

public class EchoClient {
    public static void main(String[] args) throws Exception {
        Socket s = new Socket("127.0.0.1", Integer.parseInt(args[0]));
        s.setTcpNoDelay(true);
        BufferedReader in = new BufferedReader(new InputStreamReader(s.getInputStream(), "UTF-8"));
        Writer out = new OutputStreamWriter(s.getOutputStream(), "UTF-8");
        StringBuilder big = new StringBuilder();
        for (int i = 0; i < 20000; i++) big.append((char) ('a' + i % 26));
        String[] lines = {"first", "caf\u00e9 \u20ac", big.toString(), "last"};
        for (int i = 0; i < lines.length; i++) {
            out.write(lines[i] + "\n");
            out.flush();
            String back = in.readLine();
            System.out.println(back.length() > 40 ? "long answer " + back.length() + " " + back.equals("echo: " + lines[i]) : back);
        }
        out.write("QUIT\n");
        out.flush();
        System.out.println("end: " + in.readLine());
        s.close();
    }
}
