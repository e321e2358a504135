// Natives of zub/net/DatagramSocket: a bound UDP socket with broadcast on,
// sending and receiving one DatagramPacket at a time. The packet's length is
// clamped to its data array both ways; a datagram longer than the array is
// cut to it and the rest dropped, as Java does.
#include <cerrno>

#include "vm/classes/class_finder.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/io/io_support.h"
#include "vm/natives/net/net_support.h"

// Creates and binds the socket of self; _nativeCreate hands its result straight back to the Java
// side.
ObjHandle netCreateBound(ObjHandle self, NetClass cls, int kind, int32_t port, int32_t backlog, ObjHandle host);

namespace {

// Looks up zub/net/InetAddress once and caches it; a failed lookup leaves the cache null, so the
// next call tries again.
ClassRec* inetAddressClass() {
  static ClassRec* cls = nullptr;
  if (!cls) {
    static const char kName[] = "zub/net/InetAddress";
    // sizeof kName - 1 leaves out the terminating zero, so only the name's characters are passed
    // as its length.
    cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
  }
  return cls;
}

// The packet's data array and the byte count to use: length clamped to
// [0, data.length]. False when the packet or its array is missing.
bool packetRange(ObjHandle packet, ObjHandle* data, int32_t* count) {
  if (!packet) return false;
  *data = ioField(packet, NET_PACKET_DATA_SLOT);
  if (!ioIsByteArray(*data)) return false;
  int32_t length = int32_t(ioField(packet, NET_PACKET_LENGTH_SLOT));
  int32_t room = arrayLength(handleToPointer(*data));
  *count = length < 0 ? 0 : (length > room ? room : length);
  return true;
}

}  // namespace

ZUB_NATIVE("zub/net/DatagramSocket", "_nativeCreate", "(IILjava/lang/String;)Ljava/lang/String;", datagramSocketCreate)
Var* datagramSocketCreate(Var* result, Var* args) {
  *result = netCreateBound(args[0], NET_DATAGRAM_SOCKET, PLAT_SOCK_DGRAM, int32_t(args[1]), 0, args[3]);
  return result;
}

ZUB_NATIVE("zub/net/DatagramSocket", "close", "()V", datagramSocketClose)
Var* datagramSocketClose(Var* result, Var* args) {
  if (PlatSocket s = netSocketOf(args[0], NET_DATAGRAM_SOCKET)) platSockClose(s);
  // The slot is reset even when no socket was found, so the object ends up without a socket either
  // way.
  netSetSocket(args[0], NET_DATAGRAM_SOCKET, NET_NO_SOCKET);
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/net/DatagramSocket", "getLocalPort", "()I", datagramSocketGetLocalPort)
Var* datagramSocketGetLocalPort(Var* result, Var* args) {
  uint32_t* w = netWords(args[0], NET_DATAGRAM_SOCKET);
  *result = w ? w[1] : 0;
  return result;
}

ZUB_NATIVE("zub/net/DatagramSocket", "nativePauseUntilReady", "(II)I", datagramSocketPauseUntilReady)
Var* datagramSocketPauseUntilReady(Var* result, Var* args) {
  int32_t mode = int32_t(args[1]), timeout = int32_t(args[2]);
  *result = 0;
  PlatSocket s = netSocketOf(args[0], NET_DATAGRAM_SOCKET);
  // A datagram socket does not wait for write readiness and answers 0. A connect check waits for
  // writability, and any other mode waits for readability.
  if (!s || mode == NET_CHECK_WRITE) return result;
  *result = Var(netStartWait(s, mode == NET_CHECK_CONNECT ? PLAT_WAIT_WRITE : PLAT_WAIT_READ, timeout));
  return result;
}

// (receive buffer, size, get): the size read, or the size given.
ZUB_NATIVE("zub/net/DatagramSocket", "getSetBufferSize", "(ZIZ)I", datagramSocketGetSetBufferSize)
Var* datagramSocketGetSetBufferSize(Var* result, Var* args) {
  PlatSocket s = netSocketOf(args[0], NET_DATAGRAM_SOCKET);
  int option = args[1] ? PLAT_SO_RCVBUF : PLAT_SO_SNDBUF;
  int32_t size = int32_t(args[2]);
  // Get returns the option's value, or 0 when the socket is closed or the query fails. Set applies
  // only positive sizes, yet returns the given size, so 0 returns 0 without setting anything.
  if (args[3]) {
    int v = 0;
    *result = s && platSockGetOption(s, option, &v) ? Var(v) : 0;
  } else {
    if (s && size > 0) platSockSetOption(s, option, size);
    *result = Var(size);
  }
  return result;
}

ZUB_NATIVE("zub/net/DatagramSocket", "sendDatagram", "(Lzub/net/DatagramPacket;)Ljava/lang/Object;", datagramSocketSend)
Var* datagramSocketSend(Var* result, Var* args) {
  ObjHandle packet = args[1];
  PlatSocket s = netSocketOf(args[0], NET_DATAGRAM_SOCKET);
  if (!s) {
    *result = netNewString("Socket closed.");
    return result;
  }
  ObjHandle data;
  int32_t count;
  ObjHandle address = packet ? ioField(packet, NET_PACKET_ADDRESS_SLOT) : 0;
  std::string host;
  PlatSockAddr to;
  int32_t port = packet ? int32_t(ioField(packet, NET_PACKET_PORT_SLOT)) : 0;
  // The address and port are checked before the packet's data. The port must lie in 0..65535
  // before it is narrowed to 16 bits.
  if (!address || !netStringBytes(ioField(address, NET_INET_ADDRESS_SLOT), &host) || port < 0 || port > 0xFFFF ||
      !netResolve(host, uint16_t(port), false, &to)) {
    *result = netNewString("Bad host address.");
    return result;
  }
  if (!packetRange(packet, &data, &count)) {
    *result = netNewString("Socket write error.");
    return result;
  }
  int64_t n = platSockSendTo(s, arrayData(handleToPointer(data)), size_t(count), to);
  // Success returns the packet itself; every failure returns a message String instead, and a short
  // send counts as a failure.
  if (n == PLAT_SOCK_FAILED) *result = netNewString("Socket write error.");
  else if (n < count) *result = netNewString("Full data not sent.");
  else *result = packet;
  return result;
}

ZUB_NATIVE("zub/net/DatagramSocket", "receiveDatagram", "(Lzub/net/DatagramPacket;)Ljava/lang/Object;",
           datagramSocketReceive)
Var* datagramSocketReceive(Var* result, Var* args) {
  ObjHandle packet = args[1];
  PlatSocket s = netSocketOf(args[0], NET_DATAGRAM_SOCKET);
  if (!s) {
    *result = netNewString("Socket closed.");
    return result;
  }
  ObjHandle data;
  int32_t count;
  if (!packetRange(packet, &data, &count)) {
    *result = netNewString("Socket read error.");
    return result;
  }
  PlatSockAddr from;
  // A zero-byte buffer still takes (and drops) one datagram.
  uint8_t scratch[1];
  // scratch gives the call a valid pointer when the packet's count is 0.
  int64_t n = platSockRecvFrom(s, count ? arrayData(handleToPointer(data)) : scratch, size_t(count), &from);
  // Would-block, reset and refused all give null: nothing was received and no error is reported.
  if (n == PLAT_SOCK_WOULD_BLOCK || (n == PLAT_SOCK_FAILED && platSockLastError() == ECONNRESET) ||
      (n == PLAT_SOCK_FAILED && platSockLastError() == ECONNREFUSED)) {
    *result = 0;
    return result;
  }
  if (n < 0) {
    *result = netNewString("Socket read error.");
    return result;
  }
  // length becomes the bytes actually received; a 100-byte datagram in a 512-byte array sets it to
  // 100.
  ioField(packet, NET_PACKET_LENGTH_SLOT) = uint32_t(n);
  ObjHandle address = ioField(packet, NET_PACKET_ADDRESS_SLOT);
  if (!address) {
    ClassRec* cls = inetAddressClass();
    address = cls ? newObject(cls) : 0;
    if (!address) {
      *result = 0;  // out of memory is pending
      return result;
    }
    ioField(packet, NET_PACKET_ADDRESS_SLOT) = address;
  }
  ObjHandle text = netNewString(platSockAddrText(from));
  // Taken again from the packet's slot, which now holds either the existing object or the one just
  // stored.
  address = ioField(packet, NET_PACKET_ADDRESS_SLOT);
  ioField(address, NET_INET_NAME_SLOT) = text;
  // Both slots get the sender's text, so sending this packet back resolves that text through the
  // address slot that sendDatagram reads.
  ioField(address, NET_INET_ADDRESS_SLOT) = text;
  ioField(packet, NET_PACKET_PORT_SLOT) = from.port;
  *result = packet;
  return result;
}
