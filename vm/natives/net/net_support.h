// What the socket natives share: the native words of the three socket
// classes, field positions, host texts, the network state, the wait table and
// the worker threads that carry socket waits off the interpreter's thread.
#pragma once
#include <string>

#include "platform/socket.h"
#include "platform/types.h"
#include "vm/exec/native.h"

// Field slots. SocketBase: `error` (Errorable) 0, remoteHost 1, remotePort 2.
constexpr int NET_ERROR_SLOT = 0, NET_REMOTE_HOST_SLOT = 1, NET_REMOTE_PORT_SLOT = 2;
// ServerSocket: `error` 0, then the socket accepted and not yet collected.
constexpr int NET_SERVER_ACCEPTED_SLOT = 1;
// InetAddress: name 0, address 1.
constexpr int NET_INET_NAME_SLOT = 0, NET_INET_ADDRESS_SLOT = 1;
// DatagramPacket: data 0, length 1, address 2, port 3.
constexpr int NET_PACKET_DATA_SLOT = 0, NET_PACKET_LENGTH_SLOT = 1, NET_PACKET_ADDRESS_SLOT = 2,
              NET_PACKET_PORT_SLOT = 3;

// Modes of checkIO and the waits (constants of the classes).
constexpr int NET_CHECK_CONNECT = 0, NET_CHECK_READ = 1, NET_CHECK_WRITE = 2;
constexpr int NET_CHECK_LISTEN = 0, NET_CHECK_ACCEPT = 1;
// Socket parameters of our own beyond the class's six (set only).
constexpr int NET_SHUTDOWN_OUTPUT = 100, NET_SHUTDOWN_INPUT = 101;
// Bits of the state word.
constexpr uint32_t NET_STATE_INFRA_RED = 1, NET_STATE_IR_STARTED = 2;
// The native socket word of a closed object.
constexpr uint32_t NET_NO_SOCKET = 0xFFFFFFFFu;

// Which class an object's native words belong to.
enum NetClass { NET_SOCKET = 0, NET_SERVER_SOCKET = 1, NET_DATAGRAM_SOCKET = 2 };

// The native words (1: socket, 2: port, 3: state) of an object of the class
// (or a subclass); null when the class is not loaded.
uint32_t* netWords(ObjHandle self, NetClass cls);
// The same without looking the class up (for destroy hooks, which run inside
// a collection): null while no native has touched the class's words.
uint32_t* netWordsIfKnown(ObjHandle self, NetClass cls);
// The destroy hooks of the three classes (class-hook table).
void socketDestroyHook(ObjHandle obj, int32_t isFinalize);
void serverSocketDestroyHook(ObjHandle obj, int32_t isFinalize);
void datagramSocketDestroyHook(ObjHandle obj, int32_t isFinalize);
// The open platform socket of the object, 0 when closed.
PlatSocket netSocketOf(ObjHandle self, NetClass cls);
// Sets the socket word (NET_NO_SOCKET when closed).
void netSetSocket(ObjHandle self, NetClass cls, uint32_t socket);

// A String as bytes (UTF-8); false for null.
bool netStringBytes(ObjHandle s, std::string* out);
// A String from bytes; 0 when it could not be allocated.
ObjHandle netNewString(const std::string& text);

// Resolving a host text: empty means any address when local; a numeric
// address as it is; else the first address the look-up gives. Never call
// with vmLock held for a name that needs a look-up (see netHostIsNumeric).
bool netResolve(const std::string& host, uint16_t port, bool local, PlatSockAddr* out);
// Whether resolving the text needs no look-up.
bool netHostIsNumeric(const std::string& host, bool local);
// Whether the text names the infra-red family ("infra-red..."), which this
// host does not have.
bool netIsInfraRed(const std::string& host);

// Sets `error` to prefix + the host's text for code, or fallback.
void netSetErrorText(ObjHandle self, const char* prefix, int code, const char* fallback);
// The error text as a String (for the natives that return it).
ObjHandle netErrorString(const char* prefix, int code, const char* fallback);

// Starts the network on first use (nothing to start on this host).
bool netStart();

// Starts a wait for readiness (PLAT_WAIT_READ / WRITE) of the socket on a
// worker thread that wakes the current coroutine when the wait ends.
// -1 when the wait started; 0 when there is no coroutine to wake (the
// caller polls) or the socket is closed.
int32_t netStartWait(PlatSocket socket, int what, int32_t timeoutMs);
// Runs a job on a worker thread (outside vmLock); false when no thread
// could be started.
bool netRunOnWorker(void (*job)(void*), void* arg);
