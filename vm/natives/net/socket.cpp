// Natives of zub/net/Socket: creating and connecting a stream socket,
// readiness checks, waits handed to a worker thread, one-shot reads and
// writes, options and closing. Native words: 1 the platform socket
// (NET_NO_SOCKET when closed), 2 the port (0), 3 the state bits.
#include <cerrno>

#include "vm/exec/native.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/natives/io/io_support.h"
#include "vm/natives/net/net_support.h"

namespace {

// The bytes of a buffer argument's range, null when the range is bad.
uint8_t* bufferRange(ObjHandle buffer, int32_t offset, int32_t count) {
  if (!ioIsByteArray(buffer)) return nullptr;
  uint32_t* arr = handleToPointer(buffer);
  if (!ioRangeFits(offset, count, arrayLength(arr))) return nullptr;
  return arrayData(arr) + offset;
}

void lingeringClose(void* arg) { platSockClose(PlatSocket(uintptr_t(arg))); }

// Closes a socket; with linger on the close (which then waits for unsent
// data) runs on a worker thread so vmLock is never held through it.
bool closeSocket(PlatSocket s) {
  int linger = -1;
  if (platSockGetOption(s, PLAT_SO_LINGER, &linger) && linger > 0 &&
      netRunOnWorker(lingeringClose, reinterpret_cast<void*>(uintptr_t(s))))
    return true;
  return platSockClose(s);
}

}  // namespace

ZUB_NATIVE("zub/net/Socket", "_nativeCreate", "(Ljava/lang/String;ILjava/lang/String;I)V", socketCreate)
Var* socketCreate(Var* result, Var* args) {
  ObjHandle self = args[0];
  *result = 0;
  uint32_t* w = netWords(self, NET_SOCKET);
  if (!w) return result;
  w[0] = NET_NO_SOCKET;
  w[1] = 0;
  w[2] = 0;
  if (!netStart()) return result;
  std::string remote, local;
  netStringBytes(args[1], &remote);
  bool hasLocal = netStringBytes(args[3], &local);
  PlatSockAddr localAddr;
  if (hasLocal && !netResolve(local, uint16_t(args[4]), true, &localAddr)) {
    netSetErrorText(self, "", 0, "Could not bind to local host.");
    return result;
  }
  if (netIsInfraRed(remote)) {
    // This host has no infra-red family: creating the socket fails.
    netSetErrorText(self, "", EAFNOSUPPORT, "Could not create infra-red socket.");
    return result;
  }
  PlatSockAddr remoteAddr;
  if (!netResolve(remote, uint16_t(args[2]), false, &remoteAddr)) return result;
  if (hasLocal && localAddr.family != remoteAddr.family && local.empty()) localAddr.family = remoteAddr.family;
  PlatSocket s = platSockCreate(PLAT_SOCK_STREAM, remoteAddr.family);
  if (!s) {
    netSetErrorText(self, "", platSockLastError(), "Could not create new socket.");
    return result;
  }
  if (hasLocal && !platSockBind(s, localAddr)) {
    netSetErrorText(self, "", platSockLastError(), " could not bind to local host and port.");
    platSockClose(s);
    return result;
  }
  if (!platSockConnect(s, remoteAddr)) {
    netSetErrorText(self, "", platSockLastError(), "Could not connect to destination.");
    platSockClose(s);
    return result;
  }
  netSetSocket(self, NET_SOCKET, s);
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/net/Socket", "checkIO", "(I)I", socketCheckIO)
Var* socketCheckIO(Var* result, Var* args) {
  ObjHandle self = args[0];
  PlatSocket s = netSocketOf(self, NET_SOCKET);
  int32_t mode = int32_t(args[1]);
  *result = Var(-1);
  if (!s) return result;
  if (mode == NET_CHECK_READ) {
    int r = platSockWait(s, PLAT_WAIT_READ, 0);
    *result = r < 0 ? Var(-1) : Var((r & (PLAT_WAIT_READ | PLAT_WAIT_ERROR)) ? 1 : 0);
  } else if (mode == NET_CHECK_WRITE) {
    int r = platSockWait(s, PLAT_WAIT_WRITE, 0);
    *result = r < 0 ? Var(-1) : Var((r & PLAT_WAIT_WRITE) ? 1 : 0);
  } else if (mode == NET_CHECK_CONNECT) {
    int r = platSockWait(s, PLAT_WAIT_WRITE, 0);
    int pending = r != 0 ? platSockPendingError(s) : 0;
    if (r > 0 && (r & PLAT_WAIT_WRITE) && pending == 0) {
      *result = 1;
    } else if (r == 0) {
      *result = 0;
    } else {
      netSetErrorText(self, "Socket connect - ", pending, "could not connect.");
      *result = Var(-1);
    }
  } else {
    *result = 0;
  }
  return result;
}

ZUB_NATIVE("zub/net/Socket", "pauseUntilReady", "(II)I", socketPauseUntilReady)
Var* socketPauseUntilReady(Var* result, Var* args) {
  int32_t mode = int32_t(args[1]), timeout = int32_t(args[2]);
  *result = 0;
  if (mode == NET_CHECK_WRITE) return result;
  PlatSocket s = netSocketOf(args[0], NET_SOCKET);
  if (!s) return result;
  *result = Var(netStartWait(s, mode == NET_CHECK_CONNECT ? PLAT_WAIT_WRITE : PLAT_WAIT_READ, timeout));
  return result;
}

namespace {

// One non-blocking read or write of bytes[offset, offset + count): the count
// moved, 0 when the socket is not ready (or count is 0), -1 at the end or for
// a bad socket or range, -2 on an error.
Var* transferNow(Var* result, Var* args, bool sending) {
  PlatSocket s = netSocketOf(args[0], NET_SOCKET);
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  uint8_t* at = s ? bufferRange(args[1], offset, count) : nullptr;
  *result = Var(-1);
  if (!at) return result;
  if (count == 0) {
    *result = 0;
    return result;
  }
  int64_t n = sending ? platSockSend(s, at, size_t(count)) : platSockRecv(s, at, size_t(count));
  if (n == PLAT_SOCK_WOULD_BLOCK) *result = 0;
  else if (n == 0) *result = Var(-1);
  else if (n < 0) *result = Var(-2);
  else *result = Var(int32_t(n));
  return result;
}

}  // namespace

ZUB_NATIVE("zub/net/Socket", "nonBlockingRead", "([BII)I", socketNonBlockingRead)
Var* socketNonBlockingRead(Var* result, Var* args) { return transferNow(result, args, false); }

ZUB_NATIVE("zub/net/Socket", "nonBlockingWrite", "([BII)I", socketNonBlockingWrite)
Var* socketNonBlockingWrite(Var* result, Var* args) { return transferNow(result, args, true); }

ZUB_NATIVE("zub/net/Socket", "close", "()Z", socketClose)
Var* socketClose(Var* result, Var* args) {
  PlatSocket s = netSocketOf(args[0], NET_SOCKET);
  *result = 1;
  if (!s) return result;
  *result = closeSocket(s) ? 1 : 0;
  netSetSocket(args[0], NET_SOCKET, NET_NO_SOCKET);
  return result;
}

ZUB_NATIVE("zub/net/Socket", "isOpen", "()Z", socketIsOpen)
Var* socketIsOpen(Var* result, Var* args) {
  *result = netSocketOf(args[0], NET_SOCKET) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/net/Socket", "nativeGetLocalHost", "()Ljava/lang/String;", socketGetLocalHost)
Var* socketGetLocalHost(Var* result, Var* args) {
  PlatSocket s = netSocketOf(args[0], NET_SOCKET);
  PlatSockAddr a;
  *result = 0;
  if (s && platSockLocalAddress(s, &a)) *result = netNewString(platSockAddrText(a));
  return result;
}

ZUB_NATIVE("zub/net/Socket", "getLocalPort", "()I", socketGetLocalPort)
Var* socketGetLocalPort(Var* result, Var* args) {
  PlatSocket s = netSocketOf(args[0], NET_SOCKET);
  PlatSockAddr a;
  *result = 0;
  if (s && platSockLocalAddress(s, &a)) *result = a.port;
  return result;
}

// (parameter, flag, value, get). Linger cannot be set here; SO_TIMEOUT is
// the class library's own business. Two parameters of our own shut one
// direction down (set only): NET_SHUTDOWN_OUTPUT sends the end of the
// stream, NET_SHUTDOWN_INPUT ends reading.
ZUB_NATIVE("zub/net/Socket", "getSetSockParameter", "(IZIZ)I", socketGetSetSockParameter)
Var* socketGetSetSockParameter(Var* result, Var* args) {
  PlatSocket s = netSocketOf(args[0], NET_SOCKET);
  int32_t parameter = int32_t(args[1]), value = int32_t(args[3]);
  bool flag = args[2] != 0, get = args[4] != 0;
  *result = get ? 0 : 1;
  int option = 0;
  switch (parameter) {
    case 1: option = PLAT_SO_NODELAY; break;
    case 2: option = PLAT_SO_LINGER; break;
    case 4: option = PLAT_SO_RCVBUF; break;
    case 5: option = PLAT_SO_SNDBUF; break;
    case 6: option = PLAT_SO_KEEPALIVE; break;
    case NET_SHUTDOWN_OUTPUT:
    case NET_SHUTDOWN_INPUT:
      if (!get && s) *result = platSockShutdown(s, parameter == NET_SHUTDOWN_OUTPUT) ? 1 : 0;
      return result;
    default: return result;
  }
  if (get) {
    int v = 0;
    *result = s && platSockGetOption(s, option, &v) ? Var(v) : Var(option == PLAT_SO_LINGER ? -1 : 0);
    return result;
  }
  if (option == PLAT_SO_LINGER) {
    *result = 0;
    return result;
  }
  bool isFlag = option == PLAT_SO_NODELAY || option == PLAT_SO_KEEPALIVE;
  if (s) platSockSetOption(s, option, isFlag ? (flag ? 1 : 0) : value);
  *result = 1;
  return result;
}

// Destroy hook of the three socket classes: an object reclaimed with its
// socket open closes it. Linger, when set, is honoured on a worker thread.
void netSocketDestroy(ObjHandle obj, NetClass cls) {
  uint32_t* w = netWordsIfKnown(obj, cls);
  if (!w || w[0] == NET_NO_SOCKET || w[0] == 0) return;
  closeSocket(w[0]);
  w[0] = NET_NO_SOCKET;
}

void socketDestroyHook(ObjHandle obj, int32_t) { netSocketDestroy(obj, NET_SOCKET); }
void serverSocketDestroyHook(ObjHandle obj, int32_t) { netSocketDestroy(obj, NET_SERVER_SOCKET); }
void datagramSocketDestroyHook(ObjHandle obj, int32_t) { netSocketDestroy(obj, NET_DATAGRAM_SOCKET); }
