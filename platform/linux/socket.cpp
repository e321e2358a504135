// Sockets over BSD sockets: the handle table, creating, closing, binding,
// connecting, accepting and the transfers, all on non-blocking descriptors.
// Waits poll the descriptor next to the record's eventfd, which closing
// signals, so a close ends every wait at once; the descriptor itself is
// released by whoever lets go of the record last.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/linux/socket_internal.h"
#include "platform/socket.h"

namespace {

// One slot of the handle table, which a handle names by index and generation. While waits is above
// zero and closing is set, the slot stays used, so no new socket takes it and its descriptor stays
// open until the last wait returns, even though recordOf already treats it as closed.
struct SockRecord {
  int fd = -1;
  int cancel = -1;      // eventfd, created with the first wait
  // Starts at 1, and freeSlot keeps it in 1..0x7FFF, so a handle's high half is never 0 and a
  // valid handle is never 0, the value creation and accept return on failure.
  uint16_t generation = 1;
  int waits = 0;        // waits in progress
  bool used = false;
  bool closing = false;  // closed while waits were in progress
};

// Allocated once and never freed: a worker may still finish a wait while the
// process exits and its static objects are destroyed.
std::mutex& tableLock = *new std::mutex;
// Grows by push_back up to MAX_SOCKETS and never shrinks; a push_back may move the records, so a
// pointer from recordOf is used only while tableLock is held, and platSockWait looks its slot up
// again by index.
std::vector<SockRecord>& table = *new std::vector<SockRecord>;
// Per thread, so each caller reads the errno of its own last failed call; successful calls leave
// it unchanged.
thread_local int lastError = 0;

// The low half of a handle holds index + 1: the largest index, 0xFFFE, gives 0xFFFF, and 0 stays
// free to mean no slot.
constexpr uint32_t MAX_SOCKETS = 0xFFFF;

PlatSocket handleOf(uint32_t index, uint16_t generation) {
  // Example: index 2 with generation 5 gives (5 << 16) | 3 = 0x50003.
  return (uint32_t(generation) << 16) | (index + 1);
}

// The record of an open handle (tableLock held), or null.
SockRecord* recordOf(PlatSocket s) {
  // For 0x50003 this gives index 2 and generation 5.
  uint32_t index = (s & 0xFFFF) - 1;
  if ((s & 0xFFFF) == 0 || index >= table.size()) return nullptr;
  SockRecord& r = table[index];
  // A stale handle keeps an older generation after its slot is freed and reused, so it is refused
  // instead of reaching the new socket.
  if (!r.used || r.closing || r.generation != uint16_t(s >> 16)) return nullptr;
  return &r;
}

// The descriptor of an open handle, -1 when it is not open.
int fdOf(PlatSocket s) {
  std::lock_guard<std::mutex> g(tableLock);
  SockRecord* r = recordOf(s);
  if (!r) {
    // Callers that return false or PLAT_SOCK_FAILED on a bad handle leave this as the error they
    // report.
    lastError = EBADF;
    return -1;
  }
  return r->fd;
}

// Frees a slot whose descriptors are closed (tableLock held). The next
// generation keeps old handles of the slot invalid; 0x7FFF keeps every
// handle below 0x80000000, apart from the "none" values callers use.
void freeSlot(SockRecord& r) {
  if (r.fd >= 0) ::close(r.fd);
  if (r.cancel >= 0) ::close(r.cancel);
  // Example: generation 1 becomes 2, and 0x7FFF wraps to 0x7FFF % 0x7FFF + 1 = 1.
  uint16_t next = uint16_t(r.generation % 0x7FFF + 1);
  // Resetting the record clears used, closing, waits and both descriptors in one step; only the
  // advanced generation is carried over.
  r = SockRecord{};
  r.generation = next;
}

PlatSocket registerDescriptor(int fd) {
  std::lock_guard<std::mutex> g(tableLock);
  // First fit over freed slots; freeSlot has already advanced the generation, so the new handle
  // differs from every earlier handle of that slot until the generation wraps.
  for (uint32_t i = 0; i < table.size(); i++) {
    if (table[i].used) continue;
    table[i].used = true;
    table[i].fd = fd;
    return handleOf(i, table[i].generation);
  }
  // On a full table the descriptor is closed here, so a caller must not close it again after a 0
  // result.
  if (table.size() >= MAX_SOCKETS) {
    ::close(fd);
    lastError = EMFILE;
    return 0;
  }
  table.push_back(SockRecord{});
  table.back().used = true;
  table.back().fd = fd;
  return handleOf(uint32_t(table.size() - 1), table.back().generation);
}

// Reads the status flags first so that changing O_NONBLOCK leaves the other flags as they were.
bool setNonBlocking(int fd, bool on) {
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return fcntl(fd, F_SETFL, flags) == 0;
}

int64_t transferResult(ssize_t n) {
  if (n >= 0) return n;
  lastError = errno;
  // EINTR is reported like a full buffer, so the caller simply tries again; a 0 from recv passes
  // through above as the peer's end of stream.
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return PLAT_SOCK_WOULD_BLOCK;
  return PLAT_SOCK_FAILED;
}

}  // namespace

// Any family other than 6 is written as IPv4; the memset leaves the IPv6 flow and scope fields 0.
// The returned length is what bind, connect and sendto need.
socklen_t sockAddrToHost(const PlatSockAddr& a, sockaddr_storage* out) {
  std::memset(out, 0, sizeof *out);
  if (a.family == 6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(a.port);
    std::memcpy(&in6->sin6_addr, a.bytes, 16);
    return sizeof(sockaddr_in6);
  }
  auto* in4 = reinterpret_cast<sockaddr_in*>(out);
  in4->sin_family = AF_INET;
  in4->sin_port = htons(a.port);
  std::memcpy(&in4->sin_addr, a.bytes, 4);
  return sizeof(sockaddr_in);
}

// Families other than IPv4 and IPv6 give false with *out left zeroed.
bool sockAddrFromHost(const sockaddr* sa, PlatSockAddr* out) {
  *out = PlatSockAddr{};
  if (sa->sa_family == AF_INET) {
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(sa);
    out->family = 4;
    std::memcpy(out->bytes, &in4->sin_addr, 4);
    out->port = ntohs(in4->sin_port);
    return true;
  }
  if (sa->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
    out->family = 6;
    std::memcpy(out->bytes, &in6->sin6_addr, 16);
    out->port = ntohs(in6->sin6_port);
    return true;
  }
  return false;
}

void sockSetLastError(int code) { lastError = code; }

int platSockErrorWouldBlock() { return EWOULDBLOCK; }
int platSockErrorConnReset() { return ECONNRESET; }
int platSockLastError() { return lastError; }

PlatSocket platSockCreate(int kind, int family) {
  // Sockets are non-blocking from creation; callers that must wait do so through platSockWait,
  // which a close can end.
  int type = (kind == PLAT_SOCK_DGRAM ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC;
  int fd = ::socket(family == 6 ? AF_INET6 : AF_INET, type, 0);
  if (fd < 0) {
    lastError = errno;
    return 0;
  }
  if (kind == PLAT_SOCK_STREAM) {
    // A server restarted on its port must not wait for old connections.
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  }
  return registerDescriptor(fd);
}

PlatSocket sockAdoptDescriptor(int fd) { return registerDescriptor(fd); }

bool platSockClose(PlatSocket s) {
  int fd;
  {
    std::lock_guard<std::mutex> g(tableLock);
    SockRecord* r = recordOf(s);
    if (!r) return false;
    fd = r->fd;
    ::shutdown(fd, SHUT_RDWR);
    if (r->waits > 0) {
      // The last wait to return closes the descriptor.
      r->closing = true;
      uint64_t one = 1;
      // A failed write is ignored; the closing flag alone already makes every wait report -1 when
      // it returns.
      if (r->cancel >= 0 && ::write(r->cancel, &one, sizeof one) < 0) {
      }
      // The descriptor stays open here, and the last platSockWait to return closes it through
      // freeSlot, without the linger handling below.
      return true;
    }
    // Detached first so freeSlot closes only the eventfd; the descriptor is closed below, outside
    // the lock, so a lingering close holds up no other socket call.
    r->fd = -1;
    freeSlot(*r);
  }
  // With linger on, a blocking descriptor makes the close wait for the data.
  linger l{};
  socklen_t len = sizeof l;
  if (getsockopt(fd, SOL_SOCKET, SO_LINGER, &l, &len) == 0 && l.l_onoff) setNonBlocking(fd, false);
  return ::close(fd) == 0;
}

bool platSockIsOpen(PlatSocket s) {
  std::lock_guard<std::mutex> g(tableLock);
  return recordOf(s) != nullptr;
}

bool platSockBind(PlatSocket s, const PlatSockAddr& addr) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  sockaddr_storage sa;
  socklen_t len = sockAddrToHost(addr, &sa);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
    lastError = errno;
    return false;
  }
  return true;
}

bool platSockListen(PlatSocket s, int backlog) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  if (::listen(fd, backlog) != 0) {
    lastError = errno;
    return false;
  }
  return true;
}

bool platSockConnect(PlatSocket s, const PlatSockAddr& addr) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  sockaddr_storage sa;
  socklen_t len = sockAddrToHost(addr, &sa);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), len) == 0) return true;
  lastError = errno;
  // A non-blocking connect normally answers EINPROGRESS; the caller then waits for writability and
  // reads the outcome with platSockPendingError. lastError is set in every case, so a caller can
  // tell these apart from an immediate connection.
  return errno == EINPROGRESS || errno == EAGAIN || errno == EINTR;
}

PlatSocket platSockAccept(PlatSocket s, PlatSockAddr* peer) {
  int fd = fdOf(s);
  if (fd < 0) return 0;
  sockaddr_storage sa;
  socklen_t len = sizeof sa;
  // The accepted socket is made non-blocking and close-on-exec in the same call, like those from
  // platSockCreate.
  int c = ::accept4(fd, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (c < 0) {
    lastError = errno;
    return 0;
  }
  // A peer of any other family is reported as a zeroed address, but the connection is still
  // registered and returned.
  if (peer && !sockAddrFromHost(reinterpret_cast<sockaddr*>(&sa), peer)) *peer = PlatSockAddr{};
  return registerDescriptor(c);
}

int64_t platSockSend(PlatSocket s, const void* data, size_t n) {
  int fd = fdOf(s);
  if (fd < 0) return PLAT_SOCK_FAILED;
  // MSG_NOSIGNAL makes a send to a closed connection fail with EPIPE instead of raising SIGPIPE,
  // which ends the process by default.
  return transferResult(::send(fd, data, n, MSG_NOSIGNAL));
}

int64_t platSockRecv(PlatSocket s, void* data, size_t n) {
  int fd = fdOf(s);
  if (fd < 0) return PLAT_SOCK_FAILED;
  return transferResult(::recv(fd, data, n, 0));
}

int64_t platSockSendTo(PlatSocket s, const void* data, size_t n, const PlatSockAddr& to) {
  int fd = fdOf(s);
  if (fd < 0) return PLAT_SOCK_FAILED;
  sockaddr_storage sa;
  socklen_t len = sockAddrToHost(to, &sa);
  return transferResult(::sendto(fd, data, n, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), len));
}

int64_t platSockRecvFrom(PlatSocket s, void* data, size_t n, PlatSockAddr* from) {
  int fd = fdOf(s);
  if (fd < 0) return PLAT_SOCK_FAILED;
  sockaddr_storage sa;
  socklen_t len = sizeof sa;
  ssize_t got = ::recvfrom(fd, data, n, 0, reinterpret_cast<sockaddr*>(&sa), &len);
  // The sender's address is filled in only when something was received.
  if (got >= 0 && from && !sockAddrFromHost(reinterpret_cast<sockaddr*>(&sa), from)) *from = PlatSockAddr{};
  return transferResult(got);
}

// Returns the ready subset of what as PLAT_WAIT_READ and PLAT_WAIT_WRITE, plus PLAT_WAIT_ERROR, 0
// on timeout, and -1 on failure or when the socket is closed during the wait. The waits count
// keeps the slot and descriptor alive while the lock is released for the poll.
int platSockWait(PlatSocket s, int what, int timeoutMs) {
  // Unchecked here, but recordOf below validates the handle before it is used, and the waits count
  // keeps this index pointing at the same record afterwards.
  uint32_t index = (s & 0xFFFF) - 1;
  int fd, cancel;
  {
    std::lock_guard<std::mutex> g(tableLock);
    SockRecord* r = recordOf(s);
    if (!r) return -1;
    // The eventfd is made only for waits that can block; a zero timeout polls once and needs none.
    // If eventfd fails, cancel stays -1 and the poll watches the socket alone, which the shutdown
    // in platSockClose still wakes.
    if (r->cancel < 0 && timeoutMs != 0) r->cancel = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    r->waits++;
    fd = r->fd;
    cancel = r->cancel;
  }
  pollfd fds[2];
  fds[0] = {fd, short((what & PLAT_WAIT_READ ? POLLIN : 0) | (what & PLAT_WAIT_WRITE ? POLLOUT : 0)), 0};
  fds[1] = {cancel, POLLIN, 0};
  int n;
  do {
    // A negative timeout waits without limit; after EINTR the poll restarts with the full timeout.
    n = ::poll(fds, cancel >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
  } while (n < 0 && errno == EINTR);
  int result = 0;
  if (n < 0) result = -1;
  else if (n > 0 && fds[0].revents) {
    // Hang-up counts as readable, so the caller goes on to recv and sees the end of the stream as
    // 0.
    if (fds[0].revents & (POLLIN | POLLHUP)) result |= what & PLAT_WAIT_READ;
    if (fds[0].revents & POLLOUT) result |= what & PLAT_WAIT_WRITE;
    if (fds[0].revents & (POLLERR | POLLHUP)) result |= PLAT_WAIT_ERROR;
  }
  {
    std::lock_guard<std::mutex> g(tableLock);
    SockRecord& r = table[index];
    r.waits--;
    // A close during the wait wins over any event; the last waiter to leave frees the slot,
    // closing the descriptor and the eventfd.
    if (r.closing) {
      result = -1;
      if (r.waits == 0) freeSlot(r);
    }
  }
  return result;
}

int platSockPendingError(PlatSocket s) {
  int fd = fdOf(s);
  if (fd < 0) return EBADF;
  int err = 0;
  socklen_t len = sizeof err;
  // SO_ERROR gives the error pending on the socket, for example the outcome of a non-blocking
  // connect, and clears it.
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

bool platSockLocalAddress(PlatSocket s, PlatSockAddr* addr) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  sockaddr_storage sa;
  socklen_t len = sizeof sa;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    lastError = errno;
    return false;
  }
  return sockAddrFromHost(reinterpret_cast<sockaddr*>(&sa), addr);
}

namespace {

// Level and name of an integer option; false for linger and unknown ones.
bool optionName(int option, int* level, int* name) {
  // Linger has its own structure and is handled by the callers before they get here.
  switch (option) {
    case PLAT_SO_NODELAY: *level = IPPROTO_TCP; *name = TCP_NODELAY; return true;
    case PLAT_SO_RCVBUF: *level = SOL_SOCKET; *name = SO_RCVBUF; return true;
    case PLAT_SO_SNDBUF: *level = SOL_SOCKET; *name = SO_SNDBUF; return true;
    case PLAT_SO_KEEPALIVE: *level = SOL_SOCKET; *name = SO_KEEPALIVE; return true;
    case PLAT_SO_BROADCAST: *level = SOL_SOCKET; *name = SO_BROADCAST; return true;
    case PLAT_SO_REUSEADDR: *level = SOL_SOCKET; *name = SO_REUSEADDR; return true;
    default: return false;
  }
}

}  // namespace

bool platSockGetOption(PlatSocket s, int option, int* value) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  if (option == PLAT_SO_LINGER) {
    linger l{};
    socklen_t len = sizeof l;
    if (getsockopt(fd, SOL_SOCKET, SO_LINGER, &l, &len) != 0) return false;
    *value = l.l_onoff ? l.l_linger : -1;
    return true;
  }
  int level, name, v = 0;
  if (!optionName(option, &level, &name)) return false;
  socklen_t len = sizeof v;
  if (getsockopt(fd, level, name, &v, &len) != 0) {
    lastError = errno;
    return false;
  }
  // The host reports twice the buffer size asked for (its bookkeeping); the
  // VM's callers see the size they set.
  if (option == PLAT_SO_RCVBUF || option == PLAT_SO_SNDBUF) v /= 2;
  // These options are flags, so any nonzero value the host returns reads as 1.
  if (option == PLAT_SO_NODELAY || option == PLAT_SO_KEEPALIVE || option == PLAT_SO_BROADCAST ||
      option == PLAT_SO_REUSEADDR)
    v = v ? 1 : 0;
  *value = v;
  return true;
}

bool platSockSetOption(PlatSocket s, int option, int value) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  if (option == PLAT_SO_LINGER) {
    linger l{};
    // Example: -1 turns linger off; 5 turns it on for 5 seconds; 0 turns it on with no wait.
    l.l_onoff = value >= 0;
    l.l_linger = value >= 0 ? value : 0;
    return setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l) == 0;
  }
  int level, name;
  if (!optionName(option, &level, &name)) return false;
  if (setsockopt(fd, level, name, &value, sizeof value) != 0) {
    lastError = errno;
    return false;
  }
  return true;
}

bool platSockShutdown(PlatSocket s, bool output) {
  int fd = fdOf(s);
  if (fd < 0) return false;
  if (::shutdown(fd, output ? SHUT_WR : SHUT_RD) != 0) {
    lastError = errno;
    return false;
  }
  return true;
}

int platSockDescriptor(PlatSocket s) { return fdOf(s); }
