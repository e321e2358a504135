/* A host address (IPv4 or IPv6) with the name it was found by. Names are
 * looked up through zub.net.InetAddress on a worker thread; numeric texts
 * are parsed here without a look-up. A host name is never looked up in
 * reverse: getHostName gives the name the address was found by, else the
 * numeric text. */
package java.net;

public class InetAddress implements java.io.Serializable {
    String hostName;
    final byte[] addr;

    InetAddress(String hostName, byte[] addr) {
        this.hostName = hostName;
        this.addr = addr;
    }

    static InetAddress make(String hostName, byte[] addr) {
        return addr.length == 4 ? (InetAddress) new Inet4Address(hostName, addr) : new Inet6Address(hostName, addr);
    }

    public static InetAddress getByName(String host) throws UnknownHostException {
        return getAllByName(host)[0];
    }

    public static InetAddress[] getAllByName(String host) throws UnknownHostException {
        if (host == null || host.length() == 0) return new InetAddress[] {getLoopbackAddress()};
        String literal = host;
        if (literal.length() > 2 && literal.charAt(0) == '[' && literal.charAt(literal.length() - 1) == ']')
            literal = literal.substring(1, literal.length() - 1);
        byte[] numeric = parseNumeric(literal);
        if (numeric != null) return new InetAddress[] {make(null, numeric)};
        if (literal != host || host.indexOf(':') >= 0) throw new UnknownHostException(host + ": invalid IPv6 address");
        zub.net.InetAddress[] found = zub.net.InetAddress.lookUp(host);
        if (found == null || found.length == 0) throw new UnknownHostException(host + ": Name or service not known");
        InetAddress[] all = new InetAddress[found.length];
        int n = 0;
        for (int i = 0; i < found.length; i++) {
            byte[] a = found[i] == null ? null : parseNumeric(found[i].address);
            if (a != null) all[n++] = make(host, a);
        }
        if (n == 0) throw new UnknownHostException(host + ": Name or service not known");
        if (n < all.length) {
            InetAddress[] cut = new InetAddress[n];
            System.arraycopy(all, 0, cut, 0, n);
            all = cut;
        }
        return all;
    }

    public static InetAddress getByAddress(byte[] addr) throws UnknownHostException {
        return getByAddress(null, addr);
    }

    public static InetAddress getByAddress(String host, byte[] addr) throws UnknownHostException {
        if (addr == null || (addr.length != 4 && addr.length != 16))
            throw new UnknownHostException("addr is of illegal length");
        return make(host, (byte[]) addr.clone());
    }

    public static InetAddress getLocalHost() throws UnknownHostException {
        String name = zub.net.InetAddress.getLocalHostName();
        if (name == null) throw new UnknownHostException("no host name");
        try {
            return getByName(name);
        } catch (UnknownHostException e) {
            throw new UnknownHostException(name + ": " + name + ": Name or service not known");
        }
    }

    public static InetAddress getLoopbackAddress() {
        return make("localhost", new byte[] {127, 0, 0, 1});
    }

    public String getHostName() {
        return hostName != null ? hostName : getHostAddress();
    }

    public String getCanonicalHostName() {
        return getHostName();
    }

    public String getHostAddress() {
        return format(addr);
    }

    public byte[] getAddress() {
        return (byte[]) addr.clone();
    }

    public boolean isLoopbackAddress() {
        if (addr.length == 4) return addr[0] == 127;
        for (int i = 0; i < 15; i++) if (addr[i] != 0) return false;
        return addr[15] == 1;
    }

    public boolean isAnyLocalAddress() {
        for (int i = 0; i < addr.length; i++) if (addr[i] != 0) return false;
        return true;
    }

    public boolean isMulticastAddress() {
        return addr.length == 4 ? (addr[0] & 0xF0) == 0xE0 : (addr[0] & 0xFF) == 0xFF;
    }

    public boolean isLinkLocalAddress() {
        return addr.length == 4 ? (addr[0] & 0xFF) == 169 && (addr[1] & 0xFF) == 254
                : (addr[0] & 0xFF) == 0xFE && (addr[1] & 0xC0) == 0x80;
    }

    public boolean isSiteLocalAddress() {
        if (addr.length != 4) return (addr[0] & 0xFF) == 0xFE && (addr[1] & 0xC0) == 0xC0;
        int a = addr[0] & 0xFF, b = addr[1] & 0xFF;
        return a == 10 || (a == 172 && (b & 0xF0) == 16) || (a == 192 && b == 168);
    }

    public boolean equals(Object o) {
        if (!(o instanceof InetAddress)) return false;
        byte[] other = ((InetAddress) o).addr;
        if (other.length != addr.length) return false;
        for (int i = 0; i < addr.length; i++) if (other[i] != addr[i]) return false;
        return true;
    }

    public int hashCode() {
        if (addr.length == 4)
            return ((addr[0] & 0xFF) << 24) | ((addr[1] & 0xFF) << 16) | ((addr[2] & 0xFF) << 8) | (addr[3] & 0xFF);
        int h = 0;
        for (int i = 0; i < addr.length; i++) h = h * 31 + addr[i];
        return h;
    }

    public String toString() {
        return (hostName != null ? hostName : "") + "/" + getHostAddress();
    }

    // ---- numeric texts ----

    /** The bytes of a dotted IPv4 or a colon IPv6 text, null for anything else. */
    static byte[] parseNumeric(String s) {
        if (s == null) return null;
        byte[] v4 = parseDotted(s);
        if (v4 != null) return v4;
        return s.indexOf(':') >= 0 ? parseColon(s) : null;
    }

    static byte[] parseDotted(String s) {
        byte[] out = new byte[4];
        int part = 0, value = -1;
        for (int i = 0; i <= s.length(); i++) {
            char c = i < s.length() ? s.charAt(i) : '.';
            if (c >= '0' && c <= '9') {
                value = value < 0 ? c - '0' : value * 10 + (c - '0');
                if (value > 255) return null;
            } else if (c == '.') {
                if (value < 0 || part > 3) return null;
                out[part++] = (byte) value;
                value = -1;
            } else {
                return null;
            }
        }
        return part == 4 ? out : null;
    }

    private static byte[] parseColon(String s) {
        int percent = s.indexOf('%');
        if (percent >= 0) s = s.substring(0, percent);
        int gap = s.indexOf("::");
        if (gap >= 0 && s.indexOf("::", gap + 1) >= 0) return null;
        int[] head = groups(gap >= 0 ? s.substring(0, gap) : s);
        int[] tail = gap >= 0 ? groups(s.substring(gap + 2)) : new int[0];
        if (head == null || tail == null) return null;
        int total = head.length + tail.length;
        if (gap < 0 ? total != 8 : total > 7) return null;
        byte[] out = new byte[16];
        for (int i = 0; i < head.length; i++) {
            out[2 * i] = (byte) (head[i] >> 8);
            out[2 * i + 1] = (byte) head[i];
        }
        for (int i = 0; i < tail.length; i++) {
            int at = 8 - tail.length + i;
            out[2 * at] = (byte) (tail[i] >> 8);
            out[2 * at + 1] = (byte) tail[i];
        }
        return out;
    }

    private static int[] groups(String s) {
        if (s.length() == 0) return new int[0];
        java.util.ArrayList<Integer> list = new java.util.ArrayList<Integer>();
        int start = 0;
        for (int i = 0; i <= s.length(); i++) {
            if (i < s.length() && s.charAt(i) != ':') continue;
            String g = s.substring(start, i);
            if (g.length() == 0 || g.length() > 4) return null;
            int v = 0;
            for (int k = 0; k < g.length(); k++) {
                int d = Character.digit(g.charAt(k), 16);
                if (d < 0) return null;
                v = v * 16 + d;
            }
            list.add(Integer.valueOf(v));
            start = i + 1;
        }
        int[] out = new int[list.size()];
        for (int i = 0; i < out.length; i++) out[i] = list.get(i).intValue();
        return out;
    }

    static String format(byte[] a) {
        StringBuilder b = new StringBuilder();
        if (a.length == 4) {
            for (int i = 0; i < 4; i++) {
                if (i > 0) b.append('.');
                b.append(a[i] & 0xFF);
            }
        } else {
            for (int i = 0; i < 8; i++) {
                if (i > 0) b.append(':');
                b.append(Integer.toHexString(((a[2 * i] & 0xFF) << 8) | (a[2 * i + 1] & 0xFF)));
            }
        }
        return b.toString();
    }
}
