// Natives of zub/net/ServerSocket: creating a listening socket, accepting
// one connection at a time into the server's own `accepted` field (so two
// servers accepting at once never take each other's connection), and
// handing the wait for a connection to a worker thread.
#include <cerrno>

#include "vm/classes/class_finder.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/io/io_support.h"
#include "vm/natives/net/net_support.h"

namespace {

// Looked up on first use and cached; while the class is not loaded it stays null and the look-up
// is tried again on the next call.
ClassRec* socketClass() {
  static ClassRec* cls = nullptr;
  if (!cls) {
    static const char kName[] = "zub/net/Socket";
    cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
  }
  return cls;
}

}  // namespace

// Shared by server and datagram sockets: creates, binds and (server)
// listens. Null on success, else the error text.
ObjHandle netCreateBound(ObjHandle self, NetClass cls, int kind, int32_t port, int32_t backlog, ObjHandle host) {
  uint32_t* w = netWords(self, cls);
  if (!w) return 0;
  // The words are reset to closed (no socket, port 0, no state bits) before anything can fail, so
  // each early return leaves the object closed.
  w[0] = NET_NO_SOCKET;
  w[1] = 0;
  w[2] = 0;
  if (!netStart()) return 0;
  std::string local;
  netStringBytes(host, &local);
  if (netIsInfraRed(local)) {
    // The infra-red bit is recorded in the state word even though the creation fails.
    w[2] = NET_STATE_INFRA_RED;
    return netNewString("Could not create infra-red socket.");
  }
  PlatSockAddr addr;
  // Ports outside 0..65535 are refused. An empty host binds any local address. A name that is not
  // numeric fails here, since netResolve does no look-up.
  if (port < 0 || port > 0xFFFF || !netResolve(local, uint16_t(port), true, &addr))
    return netNewString("Could not bind to host address.");
  PlatSocket s = platSockCreate(kind, addr.family);
  if (!s) return netNewString("Could not create new socket.");
  if (!platSockBind(s, addr)) {
    int code = platSockLastError();
    platSockClose(s);
    return netErrorString("bind(): ", code, " could not bind to port.");
  }
  PlatSockAddr bound;
  // Reading the bound address gives the port the system chose when 0 was asked for; if that read
  // fails, the requested port is kept.
  uint32_t boundPort = platSockLocalAddress(s, &bound) ? bound.port : uint32_t(port);
  // Datagram sockets get broadcast enabled and do not listen. Stream sockets listen with a backlog
  // of 5 when 0 is passed.
  if (kind == PLAT_SOCK_DGRAM) {
    platSockSetOption(s, PLAT_SO_BROADCAST, 1);
  } else if (!platSockListen(s, backlog == 0 ? 5 : backlog)) {
    platSockClose(s);
    return netNewString("Could not listen to socket");
  }
  w = netWords(self, cls);
  w[0] = s;
  w[1] = boundPort;
  return 0;
}

ZUB_NATIVE("zub/net/ServerSocket", "_nativeCreate", "(IILjava/lang/String;)Ljava/lang/String;", serverSocketCreate)
Var* serverSocketCreate(Var* result, Var* args) {
  *result = netCreateBound(args[0], NET_SERVER_SOCKET, PLAT_SOCK_STREAM, int32_t(args[1]), int32_t(args[2]), args[3]);
  return result;
}

ZUB_NATIVE("zub/net/ServerSocket", "pauseUntilAccepted", "(I)I", serverSocketPauseUntilAccepted)
Var* serverSocketPauseUntilAccepted(Var* result, Var* args) {
  // A closed server gives 0, which tells the caller to poll. Otherwise the result is
  // netStartWait's -1 (wait started) or 0.
  PlatSocket s = netSocketOf(args[0], NET_SERVER_SOCKET);
  *result = Var(s ? netStartWait(s, PLAT_WAIT_READ, int32_t(args[1])) : 0);
  return result;
}

// CHECK_ACCEPT: 1 when a connection is waiting in `accepted` (taken now or
// still there from before), 0 when none came, -1 on failure.
ZUB_NATIVE("zub/net/ServerSocket", "checkIO", "(I)I", serverSocketCheckIO)
Var* serverSocketCheckIO(Var* result, Var* args) {
  ObjHandle self = args[0];
  PlatSocket s = netSocketOf(self, NET_SERVER_SOCKET);
  int32_t mode = int32_t(args[1]);
  *result = Var(-1);
  if (!s) return result;
  // Listening already happened at creation, so an open socket always passes this check.
  if (mode == NET_CHECK_LISTEN) {
    *result = 1;
    return result;
  }
  *result = 0;
  if (mode != NET_CHECK_ACCEPT) return result;
  // A connection still waiting to be collected is reported again instead of accepting another, so
  // no connection is dropped.
  if (ioField(self, NET_SERVER_ACCEPTED_SLOT) != 0) {
    *result = 1;
    return result;
  }
  PlatSockAddr peer;
  PlatSocket c = platSockAccept(s, &peer);
  if (!c) {
    int e = platSockLastError();
    // These errors mean no connection is ready right now, so 0 asks the caller to try again. Any
    // other error is a failure.
    bool transient = e == EAGAIN || e == EWOULDBLOCK || e == EINTR || e == ECONNABORTED || e == EPROTO;
    *result = transient ? 0 : Var(-1);
    return result;
  }
  ClassRec* cls = socketClass();
  ObjHandle sock = cls ? newObject(cls) : 0;
  if (!sock) {
    // The accepted connection is closed when no Socket object can hold it.
    platSockClose(c);
    *result = Var(-1);
    return result;
  }
  netSetSocket(sock, NET_SOCKET, c);
  // The new Socket is kept reachable while the host text is allocated. The host may be 0 if that
  // allocation fails.
  pushNativeRef(sock);
  ObjHandle host = netNewString(platSockAddrText(peer));
  popNativeRef();
  ioField(sock, NET_REMOTE_HOST_SLOT) = host;
  ioField(sock, NET_REMOTE_PORT_SLOT) = peer.port;
  ioField(self, NET_SERVER_ACCEPTED_SLOT) = sock;
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/net/ServerSocket", "getAcceptedSocket", "()Lzub/net/Socket;", serverSocketGetAccepted)
Var* serverSocketGetAccepted(Var* result, Var* args) {
  *result = ioField(args[0], NET_SERVER_ACCEPTED_SLOT);
  // Clearing the field lets the next CHECK_ACCEPT take a new connection; with none pending this
  // returns 0.
  ioField(args[0], NET_SERVER_ACCEPTED_SLOT) = 0;
  return result;
}

ZUB_NATIVE("zub/net/ServerSocket", "isOpen", "()Z", serverSocketIsOpen)
Var* serverSocketIsOpen(Var* result, Var* args) {
  *result = netSocketOf(args[0], NET_SERVER_SOCKET) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/net/ServerSocket", "getLocalPort", "()I", serverSocketGetLocalPort)
Var* serverSocketGetLocalPort(Var* result, Var* args) {
  uint32_t* w = netWords(args[0], NET_SERVER_SOCKET);
  *result = w ? w[1] : 0;
  return result;
}

ZUB_NATIVE("zub/net/ServerSocket", "close", "()V", serverSocketClose)
Var* serverSocketClose(Var* result, Var* args) {
  if (PlatSocket s = netSocketOf(args[0], NET_SERVER_SOCKET)) platSockClose(s);
  // The word is marked closed even when no socket was open, so repeated closes are harmless.
  netSetSocket(args[0], NET_SERVER_SOCKET, NET_NO_SOCKET);
  *result = 0;
  return result;
}
