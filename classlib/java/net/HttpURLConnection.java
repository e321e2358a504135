/* A URL connection that speaks HTTP: request method, response code and
 * message, redirects. */
package java.net;

import java.io.IOException;
import java.io.InputStream;

public abstract class HttpURLConnection extends URLConnection {
    public static final int HTTP_OK = 200, HTTP_CREATED = 201, HTTP_ACCEPTED = 202, HTTP_NOT_AUTHORITATIVE = 203,
            HTTP_NO_CONTENT = 204, HTTP_RESET = 205, HTTP_PARTIAL = 206;
    public static final int HTTP_MULT_CHOICE = 300, HTTP_MOVED_PERM = 301, HTTP_MOVED_TEMP = 302,
            HTTP_SEE_OTHER = 303, HTTP_NOT_MODIFIED = 304, HTTP_USE_PROXY = 305;
    public static final int HTTP_BAD_REQUEST = 400, HTTP_UNAUTHORIZED = 401, HTTP_PAYMENT_REQUIRED = 402,
            HTTP_FORBIDDEN = 403, HTTP_NOT_FOUND = 404, HTTP_BAD_METHOD = 405, HTTP_NOT_ACCEPTABLE = 406,
            HTTP_PROXY_AUTH = 407, HTTP_CLIENT_TIMEOUT = 408, HTTP_CONFLICT = 409, HTTP_GONE = 410,
            HTTP_LENGTH_REQUIRED = 411, HTTP_PRECON_FAILED = 412, HTTP_ENTITY_TOO_LARGE = 413,
            HTTP_REQ_TOO_LONG = 414, HTTP_UNSUPPORTED_TYPE = 415;
    public static final int HTTP_INTERNAL_ERROR = 500, HTTP_NOT_IMPLEMENTED = 501, HTTP_BAD_GATEWAY = 502,
            HTTP_UNAVAILABLE = 503, HTTP_GATEWAY_TIMEOUT = 504, HTTP_VERSION = 505;

    private static boolean followRedirects = true;
    private static final String[] METHODS = {"GET", "POST", "HEAD", "OPTIONS", "PUT", "DELETE", "TRACE"};

    protected String method = "GET";
    protected int responseCode = -1;
    protected String responseMessage;
    protected boolean instanceFollowRedirects = followRedirects;
    protected int chunkLength = -1;
    protected long fixedContentLengthLong = -1;

    protected HttpURLConnection(URL url) {
        super(url);
    }

    public static void setFollowRedirects(boolean set) {
        followRedirects = set;
    }

    public static boolean getFollowRedirects() {
        return followRedirects;
    }

    public void setInstanceFollowRedirects(boolean on) {
        instanceFollowRedirects = on;
    }

    public boolean getInstanceFollowRedirects() {
        return instanceFollowRedirects;
    }

    public void setRequestMethod(String method) throws ProtocolException {
        if (connected) throw new ProtocolException("Can't reset method: already connected");
        for (int i = 0; i < METHODS.length; i++) {
            if (METHODS[i].equals(method)) {
                this.method = method;
                return;
            }
        }
        throw new ProtocolException("Invalid HTTP method: " + method);
    }

    public String getRequestMethod() {
        return method;
    }

    public void setChunkedStreamingMode(int chunklen) {
        checkNotConnected();
        chunkLength = chunklen <= 0 ? 4096 : chunklen;
    }

    public void setFixedLengthStreamingMode(int length) {
        setFixedLengthStreamingMode((long) length);
    }

    public void setFixedLengthStreamingMode(long length) {
        checkNotConnected();
        if (length < 0) throw new IllegalArgumentException("invalid content length");
        fixedContentLengthLong = length;
    }

    public abstract int getResponseCode() throws IOException;

    public String getResponseMessage() throws IOException {
        getResponseCode();
        return responseMessage;
    }

    public InputStream getErrorStream() {
        return null;
    }

    public abstract void disconnect();

    public abstract boolean usingProxy();
}
