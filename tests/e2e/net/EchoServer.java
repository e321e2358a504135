// A line-echo server for the peer checks: listens on 127.0.0.1 (port 0: any),
// writes the port it got to the file named by the second argument, then
// serves that many clients one after another ("QUIT" ends a client early).
import java.io.*;
import java.net.*;

public class EchoServer {
    public static void main(String[] args) throws Exception {
        int clients = Integer.parseInt(args[0]);
        ServerSocket server = new ServerSocket(0, 50, InetAddress.getByName("127.0.0.1"));
        Writer w = new FileWriter(args[1] + ".tmp");
        w.write(server.getLocalPort() + "\n");
        w.close();
        new File(args[1] + ".tmp").renameTo(new File(args[1]));
        for (int i = 0; i < clients; i++) {
            Socket c = server.accept();
            BufferedReader in = new BufferedReader(new InputStreamReader(c.getInputStream(), "UTF-8"));
            Writer out = new OutputStreamWriter(c.getOutputStream(), "UTF-8");
            String line;
            int lines = 0;
            while ((line = in.readLine()) != null && !line.equals("QUIT")) {
                out.write("echo: " + line + "\n");
                out.flush();
                lines++;
            }
            c.close();
            System.out.println("client " + i + ": " + lines + " lines");
        }
        server.close();
    }
}
