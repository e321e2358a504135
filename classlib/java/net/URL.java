/* A URL: protocol, authority (user information, host, port), path, query
 * and fragment. openConnection gives an HttpURLConnection for http; other
 * protocols are parsed but cannot be opened. */
package java.net;

import java.io.IOException;
import java.io.InputStream;

public final class URL implements java.io.Serializable {
    private String protocol;
    private String host;
    private int port = -1;
    private String authority;
    private String userInfo;
    private String path;
    private String query;
    private String ref;

    private static final String[] KNOWN = {"http", "https", "ftp", "file", "jar", "mailto"};

    public URL(String text) throws MalformedURLException {
        this(null, text);
    }

    public URL(String protocol, String host, int port, String file) throws MalformedURLException {
        if (protocol == null) throw new NullPointerException();
        this.protocol = protocol.toLowerCase();
        checkProtocol(this.protocol);
        if (port < -1) throw new MalformedURLException("Invalid port number :" + port);
        if (host != null && host.indexOf(':') >= 0 && !host.startsWith("[")) host = "[" + host + "]";
        this.host = host == null ? "" : host;
        this.port = port;
        this.authority = port == -1 ? this.host : this.host + ":" + port;
        setFile(file == null ? "" : file);
    }

    public URL(String protocol, String host, String file) throws MalformedURLException {
        this(protocol, host, -1, file);
    }

    public URL(URL context, String text) throws MalformedURLException {
        if (text == null) throw new MalformedURLException("null");
        String s = text.trim();
        int hash = s.indexOf('#');
        if (hash >= 0) {
            ref = s.substring(hash + 1);
            s = s.substring(0, hash);
        }
        int colon = s.indexOf(':');
        int slash = s.indexOf('/');
        String scheme = null;
        if (colon > 0 && (slash < 0 || colon < slash) && isScheme(s.substring(0, colon))) {
            scheme = s.substring(0, colon).toLowerCase();
            s = s.substring(colon + 1);
        }
        if (scheme == null && context == null) throw new MalformedURLException("no protocol: " + text);
        if (context != null && (scheme == null || scheme.equals(context.protocol)) && !s.startsWith("//")) {
            // Relative to the context.
            protocol = context.protocol;
            host = context.host;
            port = context.port;
            authority = context.authority;
            userInfo = context.userInfo;
            if (s.length() == 0) {
                path = context.path;
                query = context.query;
                if (hash < 0) ref = context.ref;
                return;
            }
            if (s.startsWith("/")) {
                setFile(s);
            } else if (s.startsWith("?")) {
                path = context.path;
                query = s.substring(1);
            } else {
                String base = context.path == null ? "/" : context.path;
                int last = base.lastIndexOf('/');
                setFile(normalize((last >= 0 ? base.substring(0, last + 1) : "/") + s));
            }
            return;
        }
        protocol = scheme;
        checkProtocol(protocol);
        if (s.startsWith("//")) {
            s = s.substring(2);
            int end = s.length();
            for (int i = 0; i < s.length(); i++) {
                char c = s.charAt(i);
                if (c == '/' || c == '?') {
                    end = i;
                    break;
                }
            }
            setAuthority(s.substring(0, end));
            s = s.substring(end);
        } else {
            host = "";
            authority = null;
        }
        setFile(s);
    }

    private static boolean isScheme(String s) {
        if (s.length() == 0 || !Character.isLetter(s.charAt(0))) return false;
        for (int i = 1; i < s.length(); i++) {
            char c = s.charAt(i);
            if (!Character.isLetterOrDigit(c) && c != '+' && c != '-' && c != '.') return false;
        }
        return true;
    }

    private static void checkProtocol(String p) throws MalformedURLException {
        for (int i = 0; i < KNOWN.length; i++) if (KNOWN[i].equals(p)) return;
        throw new MalformedURLException("unknown protocol: " + p);
    }

    private void setAuthority(String a) throws MalformedURLException {
        authority = a;
        int at = a.lastIndexOf('@');
        if (at >= 0) {
            userInfo = a.substring(0, at);
            a = a.substring(at + 1);
        }
        int portColon = a.startsWith("[") ? a.indexOf(':', a.indexOf(']')) : a.lastIndexOf(':');
        if (portColon >= 0) {
            String digits = a.substring(portColon + 1);
            a = a.substring(0, portColon);
            if (digits.length() > 0) {
                for (int i = 0; i < digits.length(); i++)
                    if (digits.charAt(i) < '0' || digits.charAt(i) > '9')
                        throw new MalformedURLException("Invalid port number :" + digits);
                try {
                    port = Integer.parseInt(digits);
                } catch (NumberFormatException e) {
                    throw new MalformedURLException("Invalid port number :" + digits);
                }
            }
        }
        host = a;
    }

    private void setFile(String file) {
        int q = file.indexOf('?');
        if (q >= 0) {
            query = file.substring(q + 1);
            path = file.substring(0, q);
        } else {
            path = file;
        }
    }

    /** Drops "." segments and folds "x/.." away. */
    private static String normalize(String p) {
        java.util.ArrayList<String> parts = new java.util.ArrayList<String>();
        String[] segs = p.split("/", -1);
        for (int i = 0; i < segs.length; i++) {
            String s = segs[i];
            boolean last = i == segs.length - 1;
            if (s.equals(".")) {
                if (last) parts.add("");
            } else if (s.equals("..")) {
                if (parts.size() > 1) parts.remove(parts.size() - 1);
                if (last) parts.add("");
            } else {
                parts.add(s);
            }
        }
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < parts.size(); i++) {
            if (i > 0) b.append('/');
            b.append(parts.get(i));
        }
        return b.toString();
    }

    public String getProtocol() {
        return protocol;
    }

    public String getHost() {
        return host;
    }

    public int getPort() {
        return port;
    }

    public int getDefaultPort() {
        if (protocol.equals("http")) return 80;
        if (protocol.equals("https")) return 443;
        if (protocol.equals("ftp")) return 21;
        return -1;
    }

    public String getAuthority() {
        return authority;
    }

    public String getUserInfo() {
        return userInfo;
    }

    public String getPath() {
        return path;
    }

    public String getQuery() {
        return query;
    }

    public String getFile() {
        return query == null ? path : path + "?" + query;
    }

    public String getRef() {
        return ref;
    }

    public URLConnection openConnection() throws IOException {
        if (protocol.equals("http")) return new HttpConnection(this);
        throw new UnknownServiceException("protocol doesn't support opening connections: " + protocol);
    }

    public final InputStream openStream() throws IOException {
        return openConnection().getInputStream();
    }

    public String toExternalForm() {
        StringBuilder b = new StringBuilder(protocol).append(':');
        if (authority != null && authority.length() > 0) b.append("//").append(authority);
        else if (authority != null || protocol.equals("file")) b.append("//");
        if (path != null) b.append(path);
        if (query != null) b.append('?').append(query);
        if (ref != null) b.append('#').append(ref);
        return b.toString();
    }

    public String toString() {
        return toExternalForm();
    }

    public boolean equals(Object o) {
        return o instanceof URL && toExternalForm().equals(((URL) o).toExternalForm());
    }

    public int hashCode() {
        return toExternalForm().hashCode();
    }

    public boolean sameFile(URL other) {
        if (other == null) return false;
        String a = toExternalForm(), b = other.toExternalForm();
        int ha = a.indexOf('#'), hb = b.indexOf('#');
        return (ha < 0 ? a : a.substring(0, ha)).equals(hb < 0 ? b : b.substring(0, hb));
    }
}
