/* A connection to what a URL names: request settings before connecting, the
 * response's header fields and streams after. */
package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.List;
import java.util.Map;

public abstract class URLConnection {
    protected URL url;
    protected boolean doInput = true;
    protected boolean doOutput;
    protected boolean connected;
    protected boolean useCaches = true;
    protected boolean allowUserInteraction;
    protected long ifModifiedSince;
    private int connectTimeout;
    private int readTimeout;
    // Request properties in the order set: name, value, name, value ...
    final java.util.ArrayList<String> requestProperties = new java.util.ArrayList<String>();

    protected URLConnection(URL url) {
        this.url = url;
    }

    public abstract void connect() throws IOException;

    public URL getURL() {
        return url;
    }

    public InputStream getInputStream() throws IOException {
        throw new UnknownServiceException("protocol doesn't support input");
    }

    public OutputStream getOutputStream() throws IOException {
        throw new UnknownServiceException("protocol doesn't support output");
    }

    public void setDoInput(boolean on) {
        checkNotConnected();
        doInput = on;
    }

    public boolean getDoInput() {
        return doInput;
    }

    public void setDoOutput(boolean on) {
        checkNotConnected();
        doOutput = on;
    }

    public boolean getDoOutput() {
        return doOutput;
    }

    public void setUseCaches(boolean on) {
        checkNotConnected();
        useCaches = on;
    }

    public boolean getUseCaches() {
        return useCaches;
    }

    public void setAllowUserInteraction(boolean on) {
        checkNotConnected();
        allowUserInteraction = on;
    }

    public void setIfModifiedSince(long t) {
        checkNotConnected();
        ifModifiedSince = t;
    }

    public void setConnectTimeout(int timeout) {
        if (timeout < 0) throw new IllegalArgumentException("timeouts can't be negative");
        connectTimeout = timeout;
    }

    public int getConnectTimeout() {
        return connectTimeout;
    }

    public void setReadTimeout(int timeout) {
        if (timeout < 0) throw new IllegalArgumentException("timeouts can't be negative");
        readTimeout = timeout;
    }

    public int getReadTimeout() {
        return readTimeout;
    }

    void checkNotConnected() {
        if (connected) throw new IllegalStateException("Already connected");
    }

    public void setRequestProperty(String key, String value) {
        checkNotConnected();
        if (key == null) throw new NullPointerException("key is null");
        for (int i = 0; i < requestProperties.size(); i += 2) {
            if (requestProperties.get(i).equalsIgnoreCase(key)) {
                requestProperties.remove(i);
                requestProperties.remove(i);
                i -= 2;
            }
        }
        addRequestProperty(key, value);
    }

    public void addRequestProperty(String key, String value) {
        checkNotConnected();
        if (key == null) throw new NullPointerException("key is null");
        requestProperties.add(key);
        requestProperties.add(value);
    }

    public String getRequestProperty(String key) {
        if (connected) throw new IllegalStateException("Already connected");
        String found = null;
        for (int i = 0; i < requestProperties.size(); i += 2)
            if (requestProperties.get(i).equalsIgnoreCase(key)) found = requestProperties.get(i + 1);
        return found;
    }

    public String getHeaderField(String name) {
        return null;
    }

    public String getHeaderField(int n) {
        return null;
    }

    public String getHeaderFieldKey(int n) {
        return null;
    }

    public Map<String, List<String>> getHeaderFields() {
        return java.util.Collections.emptyMap();
    }

    public int getHeaderFieldInt(String name, int fallback) {
        String v = getHeaderField(name);
        try {
            return v == null ? fallback : Integer.parseInt(v.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public long getHeaderFieldLong(String name, long fallback) {
        String v = getHeaderField(name);
        try {
            return v == null ? fallback : Long.parseLong(v.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public int getContentLength() {
        long n = getContentLengthLong();
        return n > Integer.MAX_VALUE ? -1 : (int) n;
    }

    public long getContentLengthLong() {
        return getHeaderFieldLong("content-length", -1);
    }

    public String getContentType() {
        return getHeaderField("content-type");
    }

    public String getContentEncoding() {
        return getHeaderField("content-encoding");
    }

    public String toString() {
        return getClass().getName() + ":" + url;
    }
}
