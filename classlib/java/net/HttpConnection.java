/* HTTP/1.1 over a Socket for http URLs: one request per connection
 * (Connection: close), a body written by the caller buffered and sent with
 * its length, responses with Content-Length, chunked or until-close bodies,
 * and redirects followed within http (at most 20). */
package java.net;

import java.io.BufferedInputStream;
import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

class HttpConnection extends HttpURLConnection {
    private static final int MAX_REDIRECTS = 20;

    private Socket socket;
    private ByteArrayOutputStream body;
    private InputStream responseBody;
    private IOException failure;
    private boolean responded;
    // Response header lines: keys (null for the status line) and values.
    private final ArrayList<String> keys = new ArrayList<String>();
    private final ArrayList<String> values = new ArrayList<String>();

    HttpConnection(URL url) {
        super(url);
    }

    public void connect() throws IOException {
        if (connected) return;
        socket = open(url);
        connected = true;
    }

    private Socket open(URL u) throws IOException {
        int port = u.getPort() == -1 ? 80 : u.getPort();
        String host = u.getHost();
        if (host == null || host.length() == 0) throw new UnknownHostException("no host in " + u);
        InetAddress a = InetAddress.getByName(host);
        Socket s = new Socket();
        try {
            s.connect(new InetSocketAddress(a, port), getConnectTimeout());
            s.setSoTimeout(getReadTimeout());
        } catch (IOException e) {
            s.close();
            throw e;
        }
        return s;
    }

    public OutputStream getOutputStream() throws IOException {
        if (!doOutput)
            throw new ProtocolException("cannot write to a URLConnection if doOutput=false - call setDoOutput(true)");
        if (responded) throw new ProtocolException("Cannot write output after reading input.");
        if (method.equals("GET")) method = "POST";
        if (!method.equals("POST") && !method.equals("PUT") && !method.equals("DELETE"))
            throw new ProtocolException("HTTP method " + method + " doesn't support output");
        connect();
        if (body == null) body = new ByteArrayOutputStream();
        return body;
    }

    private void sendRequest(Socket s, URL u, String m, byte[] content) throws IOException {
        StringBuilder b = new StringBuilder();
        String file = u.getFile();
        if (file == null || file.length() == 0) file = "/";
        b.append(m).append(' ').append(file).append(" HTTP/1.1\r\n");
        boolean hasHost = false, hasAgent = false, hasAccept = false, hasType = false;
        for (int i = 0; i < requestProperties.size(); i += 2) {
            String k = requestProperties.get(i), v = requestProperties.get(i + 1);
            if (k.equalsIgnoreCase("host")) hasHost = true;
            if (k.equalsIgnoreCase("user-agent")) hasAgent = true;
            if (k.equalsIgnoreCase("accept")) hasAccept = true;
            if (k.equalsIgnoreCase("content-type")) hasType = true;
            if (k.equalsIgnoreCase("content-length") || k.equalsIgnoreCase("connection")
                    || k.equalsIgnoreCase("transfer-encoding"))
                continue;
            checkHeaderText(k);
            checkHeaderText(v);
            b.append(k).append(": ").append(v == null ? "" : v).append("\r\n");
        }
        if (!hasAgent) b.append("User-Agent: Java/").append(System.getProperty("java.version")).append("\r\n");
        if (!hasHost) {
            b.append("Host: ").append(u.getHost());
            if (u.getPort() != -1 && u.getPort() != 80) b.append(':').append(u.getPort());
            b.append("\r\n");
        }
        if (!hasAccept) b.append("Accept: */*\r\n");
        if (content != null) {
            if (!hasType) b.append("Content-Type: application/x-www-form-urlencoded\r\n");
            b.append("Content-Length: ").append(content.length).append("\r\n");
        }
        b.append("Connection: close\r\n\r\n");
        OutputStream out = s.getOutputStream();
        out.write(latin1(b.toString()));
        if (content != null) out.write(content);
        out.flush();
    }

    /** A header name or value must not end the line it is on. */
    private static void checkHeaderText(String s) {
        if (s == null) return;
        for (int i = 0; i < s.length(); i++)
            if (s.charAt(i) == '\r' || s.charAt(i) == '\n')
                throw new IllegalArgumentException("Illegal character(s) in message header field: " + s);
    }

    private static byte[] latin1(String s) {
        byte[] b = new byte[s.length()];
        for (int i = 0; i < b.length; i++) b[i] = (byte) s.charAt(i);
        return b;
    }

    /** Sends the request (following redirects) and reads the response head once. */
    private void respond() throws IOException {
        if (failure != null) throw failure;
        if (responded) return;
        responded = true;
        try {
            connect();
            URL u = url;
            String m = method;
            byte[] content = body != null ? body.toByteArray() : null;
            for (int hops = 0;; hops++) {
                sendRequest(socket, u, m, content);
                InputStream in = new BufferedInputStream(socket.getInputStream());
                readHead(in);
                int code = responseCode;
                String location = getHeaderField("location");
                boolean redirect = (code >= 300 && code <= 303 || code == 307 || code == 308) && code != 300
                        && location != null && instanceFollowRedirects;
                if (!redirect) {
                    responseBody = bodyStream(in, m, code);
                    url = u;
                    return;
                }
                if (hops >= MAX_REDIRECTS) throw new ProtocolException("Server redirected too many  times (20)");
                URL next = new URL(u, location);
                if (!next.getProtocol().equals("http")) {
                    // Not followed across protocols, as the JDK does.
                    responseBody = bodyStream(in, m, code);
                    return;
                }
                socket.close();
                if (code == 303 || ((code == 301 || code == 302) && m.equals("POST"))) {
                    m = "GET";
                    content = null;
                }
                u = next;
                socket = open(u);
            }
        } catch (IOException e) {
            failure = e;
            throw e;
        }
    }

    private static String readLine(InputStream in) throws IOException {
        StringBuilder b = new StringBuilder();
        for (;;) {
            int c = in.read();
            if (c < 0) {
                if (b.length() == 0) return null;
                break;
            }
            if (c == '\n') break;
            if (b.length() > 65536) throw new ProtocolException("header line too long");
            b.append((char) c);
        }
        int n = b.length();
        if (n > 0 && b.charAt(n - 1) == '\r') b.setLength(n - 1);
        return b.toString();
    }

    private void readHead(InputStream in) throws IOException {
        keys.clear();
        values.clear();
        String status;
        for (;;) {
            status = readLine(in);
            if (status == null) throw new SocketException("Unexpected end of file from server");
            // Interim answers (100 Continue) come before the real one.
            if (status.startsWith("HTTP/") && status.length() >= 12 && status.charAt(9) == '1') {
                while (true) {
                    String l = readLine(in);
                    if (l == null || l.length() == 0) break;
                }
                continue;
            }
            break;
        }
        if (!status.startsWith("HTTP/")) throw new ProtocolException("Invalid Http response");
        keys.add(null);
        values.add(status);
        int sp = status.indexOf(' ');
        responseCode = -1;
        responseMessage = null;
        if (sp > 0 && status.length() >= sp + 4) {
            try {
                responseCode = Integer.parseInt(status.substring(sp + 1, sp + 4));
            } catch (NumberFormatException e) {
                throw new ProtocolException("Invalid Http response");
            }
            responseMessage = status.length() > sp + 5 ? status.substring(sp + 5) : "";
        } else {
            throw new ProtocolException("Invalid Http response");
        }
        String line;
        while ((line = readLine(in)) != null && line.length() > 0) {
            int colon = line.indexOf(':');
            if (colon <= 0) continue;
            keys.add(line.substring(0, colon).trim());
            values.add(line.substring(colon + 1).trim());
        }
    }

    private InputStream bodyStream(InputStream in, String m, int code) throws IOException {
        if (m.equals("HEAD") || code == 204 || code == 304) return new HttpBodyStream(in, 0, false);
        String te = getHeaderField("transfer-encoding");
        if (te != null && te.toLowerCase().indexOf("chunked") >= 0) return new HttpBodyStream(in, -1, true);
        String cl = getHeaderField("content-length");
        if (cl != null) {
            try {
                long n = Long.parseLong(cl.trim());
                if (n >= 0) return new HttpBodyStream(in, n, false);
            } catch (NumberFormatException e) {
                throw new ProtocolException("Invalid Content-Length: " + cl);
            }
        }
        return new HttpBodyStream(in, -1, false);
    }

    public InputStream getInputStream() throws IOException {
        if (!doInput) throw new ProtocolException("Cannot read from URLConnection if doInput=false (call setDoInput(true))");
        respond();
        if (responseCode >= 400) {
            if (responseCode == 404 || responseCode == 410) throw new FileNotFoundException(url.toString());
            throw new IOException("Server returned HTTP response code: " + responseCode + " for URL: " + url);
        }
        return responseBody;
    }

    public InputStream getErrorStream() {
        if (!responded || failure != null || responseCode < 400) return null;
        return responseBody;
    }

    public int getResponseCode() throws IOException {
        respond();
        return responseCode;
    }

    private boolean headReady() {
        try {
            respond();
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    public String getHeaderField(String name) {
        if (!headReady() || name == null) return null;
        String found = null;
        for (int i = 0; i < keys.size(); i++) {
            String k = keys.get(i);
            if (k != null && k.equalsIgnoreCase(name)) found = values.get(i);
        }
        return found;
    }

    public String getHeaderField(int n) {
        if (!headReady() || n < 0 || n >= values.size()) return null;
        return values.get(n);
    }

    public String getHeaderFieldKey(int n) {
        if (!headReady() || n < 0 || n >= keys.size()) return null;
        return keys.get(n);
    }

    public Map<String, List<String>> getHeaderFields() {
        Map<String, List<String>> map = new LinkedHashMap<String, List<String>>();
        if (!headReady()) return map;
        for (int i = 0; i < keys.size(); i++) {
            List<String> list = map.get(keys.get(i));
            if (list == null) {
                list = new ArrayList<String>();
                map.put(keys.get(i), list);
            }
            // The JDK lists repeated fields last first.
            list.add(0, values.get(i));
        }
        return map;
    }

    public void disconnect() {
        try {
            if (socket != null) socket.close();
        } catch (IOException e) {
            // Nothing to report: the connection is gone either way.
        }
    }

    public boolean usingProxy() {
        return false;
    }
}
