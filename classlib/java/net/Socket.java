/* A TCP client socket over zub.net.Socket. Connecting, reading and writing
 * never block the VM: each call tries the non-blocking native and, when it
 * would block, sleeps its coroutine until a worker thread sees the socket
 * ready (or the time-out passes). */
package java.net;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

public class Socket implements java.io.Closeable {
    zub.net.Socket z;
    private InetAddress remoteAddr;
    private int remotePort;
    private InetAddress localBind;
    private int localBindPort;
    private boolean closed, connected, inputShut, outputShut;
    private int soTimeout;
    private SocketInputStream in;
    private SocketOutputStream out;
    // Options set before the socket exists, applied once it does.
    private int noDelay = -1, keepAlive = -1, receiveBuffer = -1, sendBuffer = -1;
    private int linger = -1;

    public Socket() {
    }

    public Socket(String host, int port) throws UnknownHostException, IOException {
        this(InetAddress.getByName(host), port);
    }

    public Socket(InetAddress address, int port) throws IOException {
        if (address == null) throw new NullPointerException();
        connectOrClose(new InetSocketAddress(address, port));
    }

    public Socket(String host, int port, InetAddress localAddr, int localPort) throws IOException {
        this(InetAddress.getByName(host), port, localAddr, localPort);
    }

    public Socket(InetAddress address, int port, InetAddress localAddr, int localPort) throws IOException {
        bind(new InetSocketAddress(localAddr, localPort));
        connectOrClose(new InetSocketAddress(address, port));
    }

    /** A connection taken by a ServerSocket. */
    Socket(zub.net.Socket accepted) {
        z = accepted;
        connected = true;
        byte[] a = InetAddress.parseNumeric(accepted.remoteHost);
        remoteAddr = InetAddress.make(null, a != null ? a : new byte[4]);
        remotePort = accepted.remotePort;
    }

    private void connectOrClose(SocketAddress to) throws IOException {
        try {
            connect(to);
        } catch (IOException e) {
            close();
            throw e;
        }
    }

    public void bind(SocketAddress bindpoint) throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (connected || localBind != null) throw new SocketException("Already bound");
        InetSocketAddress a = bindpoint == null ? new InetSocketAddress(0) : (InetSocketAddress) bindpoint;
        if (a.isUnresolved()) throw new SocketException("Unresolved address");
        localBind = a.getAddress();
        localBindPort = a.getPort();
    }

    public void connect(SocketAddress endpoint) throws IOException {
        connect(endpoint, 0);
    }

    public void connect(SocketAddress endpoint, int timeout) throws IOException {
        if (endpoint == null) throw new IllegalArgumentException("connect: The address can't be null");
        if (timeout < 0) throw new IllegalArgumentException("connect: timeout can't be negative");
        if (closed) throw new SocketException("Socket is closed");
        if (connected) throw new SocketException("already connected");
        if (!(endpoint instanceof InetSocketAddress)) throw new IllegalArgumentException("Unsupported address type");
        InetSocketAddress to = (InetSocketAddress) endpoint;
        if (to.isUnresolved()) throw new UnknownHostException(to.getHostName());
        InetAddress address = to.getAddress();
        int port = to.getPort();
        zub.net.Socket s = new zub.net.Socket();
        String local = null;
        if (localBind != null) local = localBind.isAnyLocalAddress() ? "" : localBind.getHostAddress();
        s._nativeCreate(address.getHostAddress(), port, local, localBindPort);
        if (!s.isOpen()) throw new ConnectException(reason(s.error, "Connection refused"));
        long deadline = NetIO.deadline(timeout);
        for (;;) {
            int r = s.checkIO(zub.net.Socket.CHECK_CONNECT);
            if (r == 1) break;
            if (r < 0) {
                s.close();
                String why = reason(s.error, "Connection refused");
                if (why.indexOf("No route") >= 0 || why.indexOf("unreachable") >= 0)
                    throw new NoRouteToHostException(why);
                throw new ConnectException(why);
            }
            int wait = NetIO.remaining(deadline);
            if (wait == 0) {
                s.close();
                throw new SocketTimeoutException("Connect timed out");
            }
            NetIO.pause(s.pauseUntilReady(zub.net.Socket.CHECK_CONNECT, wait), wait);
        }
        z = s;
        connected = true;
        remoteAddr = address;
        remotePort = port;
        if (noDelay >= 0) setTcpNoDelay(noDelay == 1);
        if (keepAlive >= 0) setKeepAlive(keepAlive == 1);
        if (receiveBuffer > 0) setReceiveBufferSize(receiveBuffer);
        if (sendBuffer > 0) setSendBufferSize(sendBuffer);
    }

    /** The host's words for a failure, without the natives' prefix. */
    static String reason(String error, String fallback) {
        if (error == null || error.length() == 0) return fallback;
        String prefix = "Socket connect - ";
        if (error.startsWith(prefix)) error = error.substring(prefix.length());
        return error.length() == 0 ? fallback : error;
    }

    public InputStream getInputStream() throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (!connected) throw new SocketException("Socket is not connected");
        if (inputShut) throw new SocketException("Socket input is shutdown");
        if (in == null) in = new SocketInputStream(this);
        return in;
    }

    public OutputStream getOutputStream() throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (!connected) throw new SocketException("Socket is not connected");
        if (outputShut) throw new SocketException("Socket output is shutdown");
        if (out == null) out = new SocketOutputStream(this);
        return out;
    }

    /** One read of at least one byte (waiting for it), -1 at the end of the stream. */
    int read(byte[] b, int off, int len) throws IOException {
        if (b == null) throw new NullPointerException();
        if (off < 0 || len < 0 || len > b.length - off) throw new IndexOutOfBoundsException();
        if (closed) throw new SocketException("Socket closed");
        if (inputShut) return -1;
        if (len == 0) return 0;
        long deadline = NetIO.deadline(soTimeout);
        boolean yielded = false;
        for (;;) {
            int n = z.nonBlockingRead(b, off, len);
            if (n > 0) return n;
            if (n == -1) {
                if (closed || !z.isOpen()) throw new SocketException("Socket closed");
                return -1;
            }
            if (n < -1) throw new SocketException("Connection reset");
            // Other threads first: under load the data often comes meanwhile,
            // which saves handing the wait to a worker.
            if (!yielded && NetIO.yieldOnce()) {
                yielded = true;
                continue;
            }
            int wait = NetIO.remaining(deadline);
            if (wait == 0) throw new SocketTimeoutException("Read timed out");
            NetIO.pause(z.pauseUntilReady(zub.net.Socket.CHECK_READ, wait), wait);
        }
    }

    /** Writes everything, waiting for room whenever the host's buffer is full. */
    void write(byte[] b, int off, int len) throws IOException {
        if (b == null) throw new NullPointerException();
        if (off < 0 || len < 0 || len > b.length - off) throw new IndexOutOfBoundsException();
        if (closed) throw new SocketException("Socket closed");
        if (outputShut) throw new SocketException("Socket output is shutdown");
        while (len > 0) {
            int n = z.nonBlockingWrite(b, off, len);
            if (n > 0) {
                off += n;
                len -= n;
                continue;
            }
            if (n == -1 && (closed || !z.isOpen())) throw new SocketException("Socket closed");
            if (n < 0) throw new SocketException("Broken pipe");
            // Writability is what a connect waits for too.
            NetIO.pause(z.pauseUntilReady(zub.net.Socket.CHECK_CONNECT, -1), -1);
        }
    }

    int available() throws IOException {
        if (closed) throw new SocketException("Socket closed");
        return 0;
    }

    public synchronized void close() throws IOException {
        if (closed) return;
        closed = true;
        if (z != null) z.close();
    }

    public void shutdownInput() throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (!connected) throw new SocketException("Socket is not connected");
        if (inputShut) throw new SocketException("Socket input is already shutdown");
        inputShut = true;
        z.getSetSockParameter(zub.net.SocketBase.SHUTDOWN_INPUT, false, 0, false);
    }

    public void shutdownOutput() throws IOException {
        if (closed) throw new SocketException("Socket is closed");
        if (!connected) throw new SocketException("Socket is not connected");
        if (outputShut) throw new SocketException("Socket output is already shutdown");
        outputShut = true;
        z.getSetSockParameter(zub.net.SocketBase.SHUTDOWN_OUTPUT, false, 0, false);
    }

    public boolean isInputShutdown() {
        return inputShut;
    }

    public boolean isOutputShutdown() {
        return outputShut;
    }

    public boolean isConnected() {
        return connected;
    }

    public boolean isBound() {
        return connected || localBind != null;
    }

    public boolean isClosed() {
        return closed;
    }

    public InetAddress getInetAddress() {
        return connected ? remoteAddr : null;
    }

    public int getPort() {
        return connected ? remotePort : 0;
    }

    public InetAddress getLocalAddress() {
        if (z == null || closed) return InetAddress.make(null, new byte[4]);
        byte[] a = InetAddress.parseNumeric(z.nativeGetLocalHost());
        return InetAddress.make(null, a != null ? a : new byte[4]);
    }

    public int getLocalPort() {
        if (z == null) return localBind != null ? localBindPort : -1;
        if (closed) return -1;
        return z.getLocalPort();
    }

    public SocketAddress getRemoteSocketAddress() {
        return connected ? new InetSocketAddress(remoteAddr, remotePort) : null;
    }

    public SocketAddress getLocalSocketAddress() {
        if (!isBound()) return null;
        return new InetSocketAddress(getLocalAddress(), getLocalPort());
    }

    private void checkOpen() throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
    }

    public void setSoTimeout(int timeout) throws SocketException {
        checkOpen();
        if (timeout < 0) throw new IllegalArgumentException("timeout < 0");
        soTimeout = timeout;
    }

    public int getSoTimeout() throws SocketException {
        checkOpen();
        return soTimeout;
    }

    public void setTcpNoDelay(boolean on) throws SocketException {
        checkOpen();
        noDelay = on ? 1 : 0;
        if (z != null) z.getSetSockParameter(zub.net.SocketBase.TCP_NODELAY, on, 0, false);
    }

    public boolean getTcpNoDelay() throws SocketException {
        checkOpen();
        if (z == null) return noDelay == 1;
        return z.getSetSockParameter(zub.net.SocketBase.TCP_NODELAY, false, 0, true) != 0;
    }

    public void setKeepAlive(boolean on) throws SocketException {
        checkOpen();
        keepAlive = on ? 1 : 0;
        if (z != null) z.getSetSockParameter(zub.net.SocketBase.SO_KEEPALIVE, on, 0, false);
    }

    public boolean getKeepAlive() throws SocketException {
        checkOpen();
        if (z == null) return keepAlive == 1;
        return z.getSetSockParameter(zub.net.SocketBase.SO_KEEPALIVE, false, 0, true) != 0;
    }

    public void setReceiveBufferSize(int size) throws SocketException {
        if (size <= 0) throw new IllegalArgumentException("invalid receive size");
        checkOpen();
        receiveBuffer = size;
        if (z != null) z.getSetSockParameter(zub.net.SocketBase.RX_BUFFERSIZE, false, size, false);
    }

    public int getReceiveBufferSize() throws SocketException {
        checkOpen();
        if (z == null) return receiveBuffer > 0 ? receiveBuffer : 65536;
        return z.getSetSockParameter(zub.net.SocketBase.RX_BUFFERSIZE, false, 0, true);
    }

    public void setSendBufferSize(int size) throws SocketException {
        if (size <= 0) throw new IllegalArgumentException("negative send size");
        checkOpen();
        sendBuffer = size;
        if (z != null) z.getSetSockParameter(zub.net.SocketBase.TX_BUFFERSIZE, false, size, false);
    }

    public int getSendBufferSize() throws SocketException {
        checkOpen();
        if (z == null) return sendBuffer > 0 ? sendBuffer : 65536;
        return z.getSetSockParameter(zub.net.SocketBase.TX_BUFFERSIZE, false, 0, true);
    }

    /** Recorded only: the close never waits for unsent data. */
    public void setSoLinger(boolean on, int linger) throws SocketException {
        checkOpen();
        if (on && linger < 0) throw new IllegalArgumentException("invalid value for SO_LINGER");
        this.linger = on ? (linger > 65535 ? 65535 : linger) : -1;
    }

    public int getSoLinger() throws SocketException {
        checkOpen();
        return linger;
    }

    public void setReuseAddress(boolean on) throws SocketException {
        checkOpen();
    }

    public String toString() {
        if (!connected) return "Socket[unconnected]";
        return "Socket[addr=" + remoteAddr + ",port=" + remotePort + ",localport=" + getLocalPort() + "]";
    }
}
