/* A UDP socket over zub.net.DatagramSocket. A datagram longer than the
 * packet's room is cut to it; receive sleeps its coroutine until a worker
 * thread sees a datagram arrive (or the time-out passes). */
package java.net;

import java.io.IOException;

public class DatagramSocket implements java.io.Closeable {
    private zub.net.DatagramSocket z;
    private boolean closed;
    private InetAddress localAddr;
    private InetAddress connectedAddr;
    private int connectedPort = -1;
    private int soTimeout;

    public DatagramSocket() throws SocketException {
        this(new InetSocketAddress(0));
    }

    public DatagramSocket(int port) throws SocketException {
        this(port, null);
    }

    public DatagramSocket(int port, InetAddress laddr) throws SocketException {
        this(new InetSocketAddress(laddr, port));
    }

    public DatagramSocket(SocketAddress bindaddr) throws SocketException {
        if (bindaddr != null) bind(bindaddr);
    }

    public synchronized void bind(SocketAddress addr) throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        if (z != null) throw new SocketException("already bound");
        if (addr == null) addr = new InetSocketAddress(0);
        if (!(addr instanceof InetSocketAddress)) throw new IllegalArgumentException("Unsupported address type!");
        InetSocketAddress at = (InetSocketAddress) addr;
        if (at.isUnresolved()) throw new SocketException("Unresolved address");
        InetAddress a = at.getAddress();
        zub.net.DatagramSocket s = new zub.net.DatagramSocket();
        String error = s._nativeCreate(at.getPort(), 0, a.isAnyLocalAddress() ? "" : a.getHostAddress());
        if (error != null) {
            if (error.indexOf("in use") >= 0) throw new BindException("Address already in use");
            throw new SocketException(error);
        }
        z = s;
        localAddr = a;
    }

    private void ensureBound() throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        if (z == null) bind(null);
    }

    public void connect(InetAddress address, int port) {
        if (address == null) throw new IllegalArgumentException("Address can't be null");
        NetIO.checkPort(port);
        connectedAddr = address;
        connectedPort = port;
    }

    public void disconnect() {
        connectedAddr = null;
        connectedPort = -1;
    }

    public boolean isConnected() {
        return connectedAddr != null;
    }

    public InetAddress getInetAddress() {
        return connectedAddr;
    }

    public int getPort() {
        return connectedPort;
    }

    public void send(DatagramPacket p) throws IOException {
        if (closed) throw new SocketException("Socket closed");
        ensureBound();
        InetAddress to;
        int port;
        byte[] data;
        int length;
        synchronized (p) {
            to = p.getAddress();
            port = p.getPort();
            if (to == null) {
                if (connectedAddr == null) throw new IllegalArgumentException("Address not set");
                to = connectedAddr;
                port = connectedPort;
            } else if (connectedAddr != null && (!to.equals(connectedAddr) || port != connectedPort)) {
                throw new IllegalArgumentException("Connected and packet address differ");
            }
            if (port < 0) throw new IllegalArgumentException("port out of range:" + port);
            length = p.getLength();
            data = p.getData();
            if (p.getOffset() != 0) {
                byte[] copy = new byte[length];
                System.arraycopy(data, p.getOffset(), copy, 0, length);
                data = copy;
            }
        }
        zub.net.DatagramPacket zp = new zub.net.DatagramPacket();
        zp.data = data;
        zp.length = length;
        zp.address = new zub.net.InetAddress();
        zp.address.address = to.getHostAddress();
        zp.address.name = zp.address.address;
        zp.port = port;
        for (int attempt = 0;; attempt++) {
            Object r = z.sendDatagram(zp);
            if (r == zp) return;
            if (closed) throw new SocketException("Socket is closed");
            // A full send buffer: wait for room, a few times.
            if ("Full data not sent.".equals(r) && attempt < 50) {
                NetIO.pause(z.nativePauseUntilReady(zub.net.Socket.CHECK_CONNECT, 100), 100);
                continue;
            }
            throw new IOException(String.valueOf(r));
        }
    }

    public void receive(DatagramPacket p) throws IOException {
        if (closed) throw new SocketException("Socket closed");
        ensureBound();
        byte[] into;
        int room;
        synchronized (p) {
            room = p.bufLength;
            into = p.getOffset() == 0 ? p.getData() : new byte[room];
        }
        zub.net.DatagramPacket zp = new zub.net.DatagramPacket();
        long deadline = NetIO.deadline(soTimeout);
        for (;;) {
            zp.data = into;
            zp.length = room;
            Object r = z.receiveDatagram(zp);
            if (r == zp) {
                byte[] from = InetAddress.parseNumeric(zp.address.address);
                InetAddress sender = InetAddress.make(null, from != null ? from : new byte[4]);
                if (connectedAddr != null && (!sender.equals(connectedAddr) || zp.port != connectedPort)) continue;
                synchronized (p) {
                    if (into != p.getData()) System.arraycopy(into, 0, p.getData(), p.getOffset(), zp.length);
                    p.length = zp.length;
                    p.address = sender;
                    p.port = zp.port;
                }
                return;
            }
            if (r != null) {
                if (closed) throw new SocketException("Socket closed");
                throw new SocketException(String.valueOf(r));
            }
            int wait = NetIO.remaining(deadline);
            if (wait == 0) throw new SocketTimeoutException("Receive timed out");
            NetIO.pause(z.nativePauseUntilReady(zub.net.Socket.CHECK_READ, wait), wait);
        }
    }

    public InetAddress getLocalAddress() {
        if (closed) return null;
        return localAddr != null ? localAddr : InetAddress.make(null, new byte[4]);
    }

    public int getLocalPort() {
        if (closed) return -1;
        return z != null ? z.getLocalPort() : 0;
    }

    public SocketAddress getLocalSocketAddress() {
        if (closed || z == null) return null;
        return new InetSocketAddress(getLocalAddress(), getLocalPort());
    }

    public SocketAddress getRemoteSocketAddress() {
        return connectedAddr == null ? null : new InetSocketAddress(connectedAddr, connectedPort);
    }

    public boolean isBound() {
        return z != null;
    }

    public boolean isClosed() {
        return closed;
    }

    public void close() {
        if (closed) return;
        closed = true;
        if (z != null) z.close();
    }

    public void setSoTimeout(int timeout) throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        if (timeout < 0) throw new IllegalArgumentException("timeout < 0");
        soTimeout = timeout;
    }

    public int getSoTimeout() throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        return soTimeout;
    }

    public void setReceiveBufferSize(int size) throws SocketException {
        if (size <= 0) throw new IllegalArgumentException("invalid receive size");
        ensureBound();
        z.getSetBufferSize(true, size, false);
    }

    public int getReceiveBufferSize() throws SocketException {
        ensureBound();
        return z.getSetBufferSize(true, 0, true);
    }

    public void setSendBufferSize(int size) throws SocketException {
        if (size <= 0) throw new IllegalArgumentException("negative send size");
        ensureBound();
        z.getSetBufferSize(false, size, false);
    }

    public int getSendBufferSize() throws SocketException {
        ensureBound();
        return z.getSetBufferSize(false, 0, true);
    }

    /** Broadcast is always on. */
    public void setBroadcast(boolean on) throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
    }

    public boolean getBroadcast() throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
        return true;
    }

    public void setReuseAddress(boolean on) throws SocketException {
        if (closed) throw new SocketException("Socket is closed");
    }
}
