// The platform's sockets on 127.0.0.1: connecting and accepting without
// blocking, transfers, a close that ends a wait on another thread, handles
// that stay invalid after close, descriptors above 1024 (poll, not select),
// sending to a peer that went away (no SIGPIPE), datagrams cut to the
// buffer, numeric addresses and look-ups.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "platform/socket.h"
#include "platform/thread.h"

namespace {

// Passing port 0 to bind lets the system choose a free port, which callers read back with
// platSockLocalAddress.
PlatSockAddr loopback(uint16_t port) {
  PlatSockAddr a;
  EXPECT_TRUE(platSockParseDotted("127.0.0.1", &a));
  a.port = port;
  return a;
}

// A listening socket on 127.0.0.1 and a connected pair through it.
struct Pair {
  PlatSocket server = 0, client = 0, accepted = 0;
  // Connect only starts the connection, so open waits for the server to become readable (a pending
  // connection), accepts it, then waits for the client to become writable and checks that no error
  // is pending before the pair counts as connected.
  bool open() {
    server = platSockCreate(PLAT_SOCK_STREAM, 4);
    if (!server || !platSockBind(server, loopback(0)) || !platSockListen(server, 5)) return false;
    PlatSockAddr bound;
    if (!platSockLocalAddress(server, &bound)) return false;
    client = platSockCreate(PLAT_SOCK_STREAM, 4);
    if (!client || !platSockConnect(client, loopback(bound.port))) return false;
    if (platSockWait(server, PLAT_WAIT_READ, 2000) <= 0) return false;
    PlatSockAddr peer;
    accepted = platSockAccept(server, &peer);
    return accepted && platSockWait(client, PLAT_WAIT_WRITE, 2000) > 0 && platSockPendingError(client) == 0;
  }
  ~Pair() {
    platSockClose(accepted);
    platSockClose(client);
    platSockClose(server);
  }
};

TEST(PlatformSocket, ConnectsAcceptsAndTransfers) {
  Pair p;
  ASSERT_TRUE(p.open());
  char buf[16] = {};
  // A receive with nothing queued reports PLAT_SOCK_WOULD_BLOCK instead of blocking, and a wait
  // with timeout 0 returns 0 when nothing is ready.
  EXPECT_EQ(platSockRecv(p.accepted, buf, sizeof buf), PLAT_SOCK_WOULD_BLOCK);
  EXPECT_EQ(platSockWait(p.accepted, PLAT_WAIT_READ, 0), 0);
  EXPECT_EQ(platSockSend(p.client, "ping", 4), 4);
  // The wait returns a bit mask, so only the read bit is compared.
  EXPECT_EQ(platSockWait(p.accepted, PLAT_WAIT_READ, 2000) & PLAT_WAIT_READ, PLAT_WAIT_READ);
  EXPECT_EQ(platSockRecv(p.accepted, buf, sizeof buf), 4);
  EXPECT_EQ(std::string(buf, 4), "ping");
  // The peer's end of the stream is a receive of 0 bytes.
  ASSERT_TRUE(platSockShutdown(p.client, true));
  EXPECT_GT(platSockWait(p.accepted, PLAT_WAIT_READ, 2000), 0);
  EXPECT_EQ(platSockRecv(p.accepted, buf, sizeof buf), 0);
}

TEST(PlatformSocket, RefusedConnectReportsThePendingError) {
  // The probe is bound only to get a free port, then closed, so the connect below most likely
  // finds no listener there.
  PlatSocket probe = platSockCreate(PLAT_SOCK_STREAM, 4);
  ASSERT_TRUE(platSockBind(probe, loopback(0)));
  PlatSockAddr bound;
  ASSERT_TRUE(platSockLocalAddress(probe, &bound));
  platSockClose(probe);  // nobody listens on that port now
  PlatSocket s = platSockCreate(PLAT_SOCK_STREAM, 4);
  // The connect still returns true because it only starts the connection; the refusal shows up
  // later as PLAT_WAIT_ERROR and a nonzero pending error.
  ASSERT_TRUE(platSockConnect(s, loopback(bound.port)));
  int r = platSockWait(s, PLAT_WAIT_WRITE, 2000);
  EXPECT_NE(r & PLAT_WAIT_ERROR, 0);
  int error = platSockPendingError(s);
  EXPECT_NE(error, 0);
  EXPECT_FALSE(platSockErrorText(error).empty());
  platSockClose(s);
}

struct WaitArgs {
  PlatSocket socket;
  // -5 is a value the wait does not return in this test, so a changed result shows the thread has
  // stored one.
  std::atomic<int> result{-5};
  std::atomic<bool> done{false};
};

void waitOnSocket(void* arg) {
  auto* w = static_cast<WaitArgs*>(arg);
  // A timeout of -1 waits without limit, so only the close on the main thread ends this wait,
  // which then returns -1.
  w->result = platSockWait(w->socket, PLAT_WAIT_READ, -1);
  w->done = true;
}

TEST(PlatformSocket, CloseEndsAWaitOnAnotherThreadAndTheHandleStaysInvalid) {
  PlatSocket server = platSockCreate(PLAT_SOCK_STREAM, 4);
  ASSERT_TRUE(platSockBind(server, loopback(0)));
  ASSERT_TRUE(platSockListen(server, 5));
  WaitArgs w;
  w.socket = server;
  PlatHandle t = platThreadCreate(waitOnSocket, &w);
  ASSERT_NE(t, 0u);
  platSleep(50);
  // After 50 ms the thread is still blocked in its wait.
  EXPECT_FALSE(w.done);
  EXPECT_TRUE(platSockClose(server));
  platThreadJoin(t);
  EXPECT_EQ(w.result, -1);
  EXPECT_FALSE(platSockIsOpen(server));
  EXPECT_FALSE(platSockClose(server));
  // A new socket that takes the slot has another handle; the old one stays dead.
  PlatSocket next = platSockCreate(PLAT_SOCK_STREAM, 4);
  ASSERT_NE(next, 0u);
  // Even if the new socket reuses the old descriptor, its handle differs, so a send through the
  // stale handle fails instead of reaching the new socket.
  EXPECT_NE(next, server);
  EXPECT_FALSE(platSockIsOpen(server));
  EXPECT_EQ(platSockSend(server, "x", 1), PLAT_SOCK_FAILED);
  platSockClose(next);
}

TEST(PlatformSocket, DescriptorsAbove1024Work) {
  rlimit lim;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &lim), 0);
  // The soft limit is raised to 1200 only when the hard limit allows it; if it is not raised, the
  // check after the dups skips the test.
  if (lim.rlim_cur < 1200 && lim.rlim_max >= 1200) {
    rlimit raised = lim;
    raised.rlim_cur = 1200;
    setrlimit(RLIMIT_NOFILE, &raised);
  }
  std::vector<int> filler;
  // dup takes the lowest free descriptors, so up to 1100 copies of descriptor 0 fill the low
  // numbers and the Pair's sockets get numbers above 1024, past the 1024 descriptors select's
  // fixed set can hold.
  for (int i = 0; i < 1100; i++) {
    int fd = dup(0);
    if (fd < 0) break;
    filler.push_back(fd);
  }
  // dup returns ascending numbers, so the last filler is the highest; below 1030 the sockets could
  // not reach past 1024.
  if (filler.empty() || filler.back() < 1030) {
    for (int fd : filler) close(fd);
    GTEST_SKIP() << "cannot open descriptors above 1024 here";
  }
  Pair p;
  bool opened = p.open();
  EXPECT_TRUE(opened);
  if (opened) {
    EXPECT_GT(platSockDescriptor(p.accepted), 1024);
    EXPECT_EQ(platSockSend(p.client, "x", 1), 1);
    EXPECT_GT(platSockWait(p.accepted, PLAT_WAIT_READ, 2000), 0);
    char c = 0;
    EXPECT_EQ(platSockRecv(p.accepted, &c, 1), 1);
  }
  for (int fd : filler) close(fd);
  setrlimit(RLIMIT_NOFILE, &lim);
}

TEST(PlatformSocket, SendingToAPeerThatWentAwayFailsWithoutASignal) {
  Pair p;
  ASSERT_TRUE(p.open());
  platSockClose(p.accepted);
  // Setting accepted to 0 keeps the Pair's destructor from closing the same handle a second time.
  p.accepted = 0;
  static const char block[4096] = {};
  int64_t last = 0;
  // The first sends may still be taken; once the reset arrives they fail.
  for (int i = 0; i < 100 && last >= 0; i++) {
    last = platSockSend(p.client, block, sizeof block);
    // A send that would block counts as 0, so the loop keeps going; it stops at the first failure
    // or after 100 tries of 1 ms each.
    if (last == PLAT_SOCK_WOULD_BLOCK) last = 0;
    platSleep(1);
  }
  EXPECT_EQ(last, PLAT_SOCK_FAILED);  // the process is still here
}

TEST(PlatformSocket, DatagramsLongerThanTheBufferAreCut) {
  PlatSocket a = platSockCreate(PLAT_SOCK_DGRAM, 4), b = platSockCreate(PLAT_SOCK_DGRAM, 4);
  ASSERT_TRUE(platSockBind(a, loopback(0)));
  ASSERT_TRUE(platSockBind(b, loopback(0)));
  PlatSockAddr to, from;
  ASSERT_TRUE(platSockLocalAddress(b, &to));
  char buf[8] = {};
  EXPECT_EQ(platSockRecvFrom(b, buf, sizeof buf, &from), PLAT_SOCK_WOULD_BLOCK);
  EXPECT_EQ(platSockSendTo(a, "0123456789abcdef", 16, to), 16);
  EXPECT_EQ(platSockSendTo(a, "xyz", 3, to), 3);
  ASSERT_GT(platSockWait(b, PLAT_WAIT_READ, 2000), 0);
  // The first datagram's 16 bytes meet an 8-byte buffer: only "01234567" arrives, and the sender's
  // address comes back in from.
  EXPECT_EQ(platSockRecvFrom(b, buf, sizeof buf, &from), 8);
  EXPECT_EQ(std::string(buf, 8), "01234567");
  EXPECT_EQ(platSockAddrText(from), "127.0.0.1");
  PlatSockAddr aAddr;
  ASSERT_TRUE(platSockLocalAddress(a, &aAddr));
  EXPECT_EQ(from.port, aAddr.port);
  ASSERT_GT(platSockWait(b, PLAT_WAIT_READ, 2000), 0);
  EXPECT_EQ(platSockRecvFrom(b, buf, sizeof buf, &from), 3);  // the rest of the first one is gone
  EXPECT_EQ(std::string(buf, 3), "xyz");
  platSockClose(a);
  platSockClose(b);
}

TEST(PlatformSocket, NumericAddressesAndLookUps) {
  PlatSockAddr a;
  struct Case {
    const char* text;
    bool dotted;
    bool numeric;
    const char* printed;
  };
  const Case cases[] = {
      {"127.0.0.1", true, true, "127.0.0.1"},   {"255.255.255.255", true, true, "255.255.255.255"},
      {"1.2.3", false, false, nullptr},         {"1.2.3.256", false, false, nullptr},
      {"::1", false, true, "::1"},              {"[fe80::1]", false, true, "fe80::1"},
      {"localhost", false, false, nullptr},     {"", false, false, nullptr},
      {"1.2.3.4 ", false, false, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platSockParseDotted(c.text, &a), c.dotted) << c.text;
    EXPECT_EQ(platSockParseNumeric(c.text, &a), c.numeric) << c.text;
    // The address is reused between cases, so it is printed only for cases whose parse succeeds.
    if (c.printed) EXPECT_EQ(platSockAddrText(a), c.printed) << c.text;
  }
  std::vector<PlatSockAddr> addrs;
  std::string canonical;
  ASSERT_TRUE(platSockLookup("localhost", &addrs, &canonical));
  bool has127 = false;
  for (const PlatSockAddr& x : addrs) has127 |= platSockAddrText(x) == "127.0.0.1";
  EXPECT_TRUE(has127);
  EXPECT_EQ(addrs[0].family, 4);  // IPv4 first
  EXPECT_FALSE(platSockLookup("no-such-host.invalid", &addrs, &canonical));
  // The name holds a NUL after "local"; it must be refused, not looked up as "local".
  EXPECT_FALSE(platSockLookup(std::string("local\0host", 10), &addrs, &canonical));
  EXPECT_FALSE(platSockHostName().empty());
}

TEST(PlatformSocket, Options) {
  PlatSocket s = platSockCreate(PLAT_SOCK_STREAM, 4);
  int v = -5;
  ASSERT_TRUE(platSockSetOption(s, PLAT_SO_NODELAY, 1));
  ASSERT_TRUE(platSockGetOption(s, PLAT_SO_NODELAY, &v));
  EXPECT_EQ(v, 1);
  ASSERT_TRUE(platSockGetOption(s, PLAT_SO_LINGER, &v));
  // A fresh socket reports -1 for linger.
  EXPECT_EQ(v, -1);
  ASSERT_TRUE(platSockSetOption(s, PLAT_SO_RCVBUF, 32768));
  ASSERT_TRUE(platSockGetOption(s, PLAT_SO_RCVBUF, &v));
  // The buffer size reads back as exactly the 32768 that was set.
  EXPECT_EQ(v, 32768);
  ASSERT_TRUE(platSockSetOption(s, PLAT_SO_KEEPALIVE, 1));
  ASSERT_TRUE(platSockGetOption(s, PLAT_SO_KEEPALIVE, &v));
  EXPECT_EQ(v, 1);
  platSockClose(s);
  // Once the socket is closed, reading an option fails.
  EXPECT_FALSE(platSockGetOption(s, PLAT_SO_NODELAY, &v));
}

}  // namespace
