// HTTP against a small server (tests/e2e/net/http_peer.py) at the URL given:
// a file with Content-Length, a chunked body, a redirect, a POST echoed
// back, a missing page with its error stream, HEAD, and header fields.
import java.io.*;
import java.net.*;

public class HttpTour {
    static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream b = new ByteArrayOutputStream();
        byte[] buf = new byte[1000];
        int n;
        while ((n = in.read(buf)) > 0) b.write(buf, 0, n);
        in.close();
        return b.toString("UTF-8");
    }

    public static void main(String[] args) throws Exception {
        String base = args[0];
        URL url = new URL(base + "/hello.txt");
        System.out.println(url.getProtocol() + " " + url.getHost() + " " + url.getPath() + " default " + url.getDefaultPort());
        HttpURLConnection c = (HttpURLConnection) url.openConnection();
        System.out.println("GET " + c.getResponseCode() + " " + c.getResponseMessage());
        System.out.println("length " + c.getContentLength() + " type " + c.getContentType());
        System.out.println("body [" + readAll(c.getInputStream()).trim() + "]");
        System.out.println("status line " + c.getHeaderField(0).startsWith("HTTP/1.") + " key 0 " + c.getHeaderFieldKey(0));

        System.out.println("openStream [" + readAll(new URL(base + "/hello.txt").openStream()).trim() + "]");

        c = (HttpURLConnection) new URL(base + "/chunked").openConnection();
        String chunked = readAll(c.getInputStream());
        System.out.println("chunked " + c.getHeaderField("Transfer-Encoding") + " " + chunked.length() + " "
                + chunked.substring(0, 12) + " ... " + chunked.substring(chunked.length() - 8));

        c = (HttpURLConnection) new URL(base + "/redirect").openConnection();
        System.out.println("redirected " + c.getResponseCode() + " to " + c.getURL().getPath() + " [" + readAll(c.getInputStream()).trim() + "]");
        c = (HttpURLConnection) new URL(base + "/redirect").openConnection();
        c.setInstanceFollowRedirects(false);
        System.out.println("not followed " + c.getResponseCode() + " " + c.getHeaderField("Location"));

        c = (HttpURLConnection) new URL(base + "/echo").openConnection();
        c.setDoOutput(true);
        c.setRequestProperty("Content-Type", "text/plain; charset=utf-8");
        OutputStream out = c.getOutputStream();
        out.write("posted body \u00e9".getBytes("UTF-8"));
        out.close();
        System.out.println("POST " + c.getResponseCode() + " method " + c.getRequestMethod() + " [" + readAll(c.getInputStream()) + "]");

        c = (HttpURLConnection) new URL(base + "/missing.txt").openConnection();
        System.out.println("missing " + c.getResponseCode());
        try {
            c.getInputStream();
        } catch (FileNotFoundException e) {
            System.out.println("FileNotFoundException " + e.getMessage().endsWith("/missing.txt"));
        }
        System.out.println("error stream " + (c.getErrorStream() != null));

        c = (HttpURLConnection) new URL(base + "/hello.txt").openConnection();
        c.setRequestMethod("HEAD");
        System.out.println("HEAD " + c.getResponseCode() + " length " + c.getContentLength() + " body ["
                + readAll(c.getInputStream()) + "]");

        try {
            new URL("nothing://x/");
        } catch (MalformedURLException e) {
            System.out.println("bad URL: " + e.getMessage());
        }
        URL rel = new URL(new URL(base + "/a/b/c.html?q=1#top"), "../d.txt");
        System.out.println("relative " + rel.getPath() + " query " + rel.getQuery() + " ref " + rel.getRef());
        URL full = new URL("http://user@example.invalid:8080/p/q?x=y#frag");
        System.out.println(full.getUserInfo() + " " + full.getHost() + " " + full.getPort() + " " + full.getFile() + " "
                + full.getRef() + " " + full.getAuthority() + " " + full);
    }
}
