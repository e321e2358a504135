/* A TCP server socket over zub.net.ServerSocket. accept() takes a waiting
 * connection when there is one, else sleeps its coroutine until a worker
 * thread sees one arrive (or the time-out passes). */
package java.net;

import java.io.IOException;

public class ServerSocket implements java.io.Closeable {
    private zub.net.ServerSocket z;
    private boolean closed, bound;
    private InetAddress bindAddr;
    private int soTimeout;
    private boolean reuse = true;

    public ServerSocket() throws IOException {
    }

    public ServerSocket(int port) throws IOException {
        this(port, 50, null);
    }

    public ServerSocket(int port, int backlog) throws IOException {
        this(port, backlog, null);
    }

    public ServerSocket(int port, int backlog, InetAddress bindAddr) throws IOException {
        if (port < 0 || port > 0xFFFF) throw new IllegalArgumentException("Port value out of range: " + port);
        try {
            bind(new InetSocketAddress(bindAddr, port), backlog);
        } catch (IOException e) {
            close();
            throw e;
        }
    }

    public void bind(SocketAddress endpoint) throws IOException {
        bind(endpoint, 50);
    }

    public void bind(SocketAddress endpoint, int backlog) throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (bound) throw new SocketException("Already bound");
        if (endpoint == null) endpoint = new InetSocketAddress(0);
        if (!(endpoint instanceof InetSocketAddress)) throw new IllegalArgumentException("Unsupported address type");
        InetSocketAddress at = (InetSocketAddress) endpoint;
        if (at.isUnresolved()) throw new SocketException("Unresolved address");
        if (backlog < 1) backlog = 50;
        InetAddress a = at.getAddress();
        zub.net.ServerSocket s = new zub.net.ServerSocket();
        String error = s._nativeCreate(at.getPort(), backlog, a.isAnyLocalAddress() ? "" : a.getHostAddress());
        if (error != null || !s.isOpen()) {
            if (error != null && error.indexOf("in use") >= 0) throw new BindException("Address already in use");
            if (error != null && error.startsWith("bind(): ")) throw new BindException(error.substring(8));
            throw new SocketException(error != null ? error : "Could not create socket");
        }
        z = s;
        bound = true;
        bindAddr = a;
    }

    public Socket accept() throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (!bound) throw new SocketException("Socket is not bound yet");
        long deadline = NetIO.deadline(soTimeout);
        for (;;) {
            int r = z.checkIO(zub.net.ServerSocket.CHECK_ACCEPT);
            if (r == 1) {
                zub.net.Socket s = z.getAcceptedSocket();
                if (s != null) return new Socket(s);
                continue;
            }
            if (r < 0) {
                if (closed || !z.isOpen()) throw new SocketException("Socket closed");
                throw new SocketException("Accept failed");
            }
            int wait = NetIO.remaining(deadline);
            if (wait == 0) throw new SocketTimeoutException("Accept timed out");
            NetIO.pause(z.pauseUntilAccepted(wait), wait);
        }
    }

    public void close() throws IOException {
        if (closed) return;
        closed = true;
        if (z != null) z.close();
    }

    public boolean isClosed() {
        return closed;
    }

    public boolean isBound() {
        return bound;
    }

    public int getLocalPort() {
        return bound ? z.getLocalPort() : -1;
    }

    public InetAddress getInetAddress() {
        return bound ? bindAddr : null;
    }

    public SocketAddress getLocalSocketAddress() {
        return bound ? new InetSocketAddress(bindAddr, getLocalPort()) : null;
    }

    public void setSoTimeout(int timeout) throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        if (timeout < 0) throw new IllegalArgumentException("timeout < 0");
        soTimeout = timeout;
    }

    public int getSoTimeout() throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        return soTimeout;
    }

    /** Server sockets always reuse their address (a restarted server binds at once). */
    public void setReuseAddress(boolean on) throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        reuse = on;
    }

    public boolean getReuseAddress() throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        return reuse;
    }

    public void setReceiveBufferSize(int size) throws SocketException {
        if (size <= 0) throw new IllegalArgumentException("negative receive size");
        if (closed) throw new SocketException("Socket is closed");
    }

    public String toString() {
        if (!bound) return "ServerSocket[unbound]";
        return "ServerSocket[addr=" + bindAddr + ",localport=" + getLocalPort() + "]";
    }
}
