// Sockets: TCP stream, listening and UDP datagram sockets over IPv4 (and IPv6
// where a host has only IPv6 addresses), always non-blocking, with waits
// done by poll() so any descriptor number works. Every send is made with
// MSG_NOSIGNAL: a peer that went away never raises SIGPIPE.
//
// A socket is a 32-bit handle into a table kept here (0 is "none"); a handle
// of a socket that was closed stays invalid for good, even when the table
// slot is used again. A thread may wait on a socket while another closes it:
// closing ends every wait at once, and the descriptor is released only when
// the last wait has returned, so a wait never sees a reused descriptor.
// Every function may be called from any thread.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

typedef uint32_t PlatSocket;

// An address with its port: family 4 (IPv4, 4 bytes of `bytes`) or 6 (IPv6).
struct PlatSockAddr {
  int family = 4;
  uint8_t bytes[16] = {};
  uint16_t port = 0;
};

// Socket kinds.
constexpr int PLAT_SOCK_STREAM = 1, PLAT_SOCK_DGRAM = 2;

// Readiness a wait asks for and reports.
constexpr int PLAT_WAIT_READ = 1, PLAT_WAIT_WRITE = 2, PLAT_WAIT_ERROR = 4;

// Results of transfers besides byte counts.
constexpr int64_t PLAT_SOCK_WOULD_BLOCK = -1, PLAT_SOCK_FAILED = -2;

// Options (the VM's numbering).
constexpr int PLAT_SO_NODELAY = 1, PLAT_SO_LINGER = 2, PLAT_SO_RCVBUF = 4, PLAT_SO_SNDBUF = 5,
              PLAT_SO_KEEPALIVE = 6, PLAT_SO_BROADCAST = 7, PLAT_SO_REUSEADDR = 8;

// Error numbers the callers tell apart (the host's).
int platSockErrorWouldBlock();
int platSockErrorConnReset();
// The error of the last failed call on this thread.
int platSockLastError();
// The host's text for an error number; empty when it has none.
std::string platSockErrorText(int code);

// Parses a dotted IPv4 address (four decimal parts); false for anything else.
bool platSockParseDotted(const std::string& text, PlatSockAddr* addr);
// Parses a numeric IPv4 or IPv6 address.
bool platSockParseNumeric(const std::string& text, PlatSockAddr* addr);
// The numeric text of an address (dotted for IPv4).
std::string platSockAddrText(const PlatSockAddr& addr);
// The host's name; empty on failure.
std::string platSockHostName();

// Looks a host name up (may take long: never call it holding a lock others
// wait on). Every address, IPv4 first, without duplicates; *canonical gets
// the host's official name (the name itself when the host reports none).
// False when the name is unknown.
bool platSockLookup(const std::string& name, std::vector<PlatSockAddr>* addrs, std::string* canonical);

// Creates a non-blocking socket of a kind for a family (4 or 6); 0 on failure.
PlatSocket platSockCreate(int kind, int family);
// Closes: ends the waits on it, shuts both directions, and releases the
// descriptor (at once, or when the last wait returns). With linger on the
// close waits for unsent data up to the linger time: call it then only on a
// thread that may block. False when the handle was not open.
bool platSockClose(PlatSocket s);
// Whether the handle names an open socket.
bool platSockIsOpen(PlatSocket s);

bool platSockBind(PlatSocket s, const PlatSockAddr& addr);
bool platSockListen(PlatSocket s, int backlog);
// Starts connecting: true when connected or in progress.
bool platSockConnect(PlatSocket s, const PlatSockAddr& addr);
// Accepts one connection (non-blocking, with its peer's address); 0 when none
// is waiting or on failure (platSockLastError tells).
PlatSocket platSockAccept(PlatSocket s, PlatSockAddr* peer);

// One transfer: bytes moved, 0 for a stream whose peer closed (receive),
// PLAT_SOCK_WOULD_BLOCK or PLAT_SOCK_FAILED.
int64_t platSockSend(PlatSocket s, const void* data, size_t n);
int64_t platSockRecv(PlatSocket s, void* data, size_t n);
int64_t platSockSendTo(PlatSocket s, const void* data, size_t n, const PlatSockAddr& to);
// A datagram larger than n is cut to n bytes (the rest is dropped).
int64_t platSockRecvFrom(PlatSocket s, void* data, size_t n, PlatSockAddr* from);

// Waits up to timeoutMs (-1: no limit) for the readiness asked for: the
// readiness reached (PLAT_WAIT_* bits), 0 on time-out, -1 when the socket is
// closed or was closed during the wait. timeoutMs 0 only looks.
int platSockWait(PlatSocket s, int what, int timeoutMs);

// The pending error of the socket (and clears it); 0 when none.
int platSockPendingError(PlatSocket s);
bool platSockLocalAddress(PlatSocket s, PlatSockAddr* addr);

// Options: integer value (flags 0/1, sizes in bytes; linger in seconds, -1
// when off). False on failure.
bool platSockGetOption(PlatSocket s, int option, int* value);
bool platSockSetOption(PlatSocket s, int option, int value);

// Shuts one direction down: the peer reads the end of the stream after what
// was sent (output), or reads here see the end at once (input).
bool platSockShutdown(PlatSocket s, bool output);

// Tests: the socket's descriptor, -1 when not open.
int platSockDescriptor(PlatSocket s);
