/* String keys and values, readable from and writable to "key=value" text. */
package java.util;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.PrintStream;
import java.io.Reader;

public class Properties extends Hashtable<Object, Object> {
    protected Properties defaults;

    public Properties() {
    }

    public Properties(Properties defaults) {
        this.defaults = defaults;
    }

    public synchronized Object setProperty(String key, String value) {
        return put(key, value);
    }

    public String getProperty(String key) {
        Object v = get(key);
        String s = v instanceof String ? (String) v : null;
        return (s == null && defaults != null) ? defaults.getProperty(key) : s;
    }

    public String getProperty(String key, String defaultValue) {
        String v = getProperty(key);
        return v == null ? defaultValue : v;
    }

    public Enumeration<?> propertyNames() {
        return keys();
    }

    public Set<String> stringPropertyNames() {
        Set<String> s = new HashSet<String>();
        for (Object k : keySet()) {
            if (k instanceof String) s.add((String) k);
        }
        if (defaults != null) s.addAll(defaults.stringPropertyNames());
        return s;
    }

    public synchronized void load(InputStream in) throws IOException {
        load(new InputStreamReader(in, "ISO-8859-1"));
    }

    /** Reads "key=value", "key:value" and "key value" lines; # and ! start comments. */
    public synchronized void load(Reader reader) throws IOException {
        BufferedReader r = new BufferedReader(reader);
        String line;
        while ((line = r.readLine()) != null) {
            String l = line.trim();
            while (l.endsWith("\\") && !l.endsWith("\\\\")) {
                String more = r.readLine();
                l = l.substring(0, l.length() - 1) + (more == null ? "" : more.trim());
            }
            if (l.length() == 0 || l.charAt(0) == '#' || l.charAt(0) == '!') continue;
            int i = 0;
            while (i < l.length() && "=: \t".indexOf(l.charAt(i)) < 0) {
                if (l.charAt(i) == '\\') i++;
                i++;
            }
            String key = unescape(l.substring(0, Math.min(i, l.length())));
            while (i < l.length() && " \t".indexOf(l.charAt(i)) >= 0) i++;
            if (i < l.length() && "=:".indexOf(l.charAt(i)) >= 0) i++;
            while (i < l.length() && " \t".indexOf(l.charAt(i)) >= 0) i++;
            put(key, unescape(l.substring(Math.min(i, l.length()))));
        }
    }

    private static String unescape(String s) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '\\' && i + 1 < s.length()) {
                c = s.charAt(++i);
                if (c == 't') c = '\t';
                else if (c == 'n') c = '\n';
                else if (c == 'r') c = '\r';
                else if (c == 'f') c = '\f';
                else if (c == 'u' && i + 4 < s.length()) {
                    c = (char) Integer.parseInt(s.substring(i + 1, i + 5), 16);
                    i += 4;
                }
            }
            sb.append(c);
        }
        return sb.toString();
    }

    public void store(OutputStream out, String comments) throws IOException {
        PrintStream p = new PrintStream(out);
        if (comments != null) p.println("#" + comments);
        for (Map.Entry<Object, Object> e : entrySet()) p.println(e.getKey() + "=" + e.getValue());
        p.flush();
    }

    public void list(PrintStream out) {
        out.println("-- listing properties --");
        for (Map.Entry<Object, Object> e : entrySet()) out.println(e.getKey() + "=" + e.getValue());
    }
}
