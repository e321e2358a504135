// Windows of other processes of the same user. A process that has a
// top-level window of a class answers for the class on a UNIX stream socket
// "<dir>/<class>.sock", dir being $XDG_RUNTIME_DIR/zub or /tmp/zub-<uid>, a
// folder only we may enter. One background thread per process serves the
// sockets: is there a window of this class (and title), bring it to the
// foreground, post it a message. Peers of another user are ignored. To this
// process such a window is a "remote handle": the class and title to ask for.
//
// Request (little-endian): "zwm1", op (1 query, 2 foreground, 3 post), has
// title (0/1), 2 zero bytes, msg u32, wParam u64, lParam u64, class length
// u32, title length u32 (UTF-8 bytes, each at most 4096), class, title.
// Answer: status u32 (1 yes / done, 0 no), error u32 (why not).
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "platform/linux/window_internal.h"
#include "platform/text.h"

namespace {

enum : uint8_t { OP_QUERY = 1, OP_FOREGROUND = 2, OP_POST = 3 };
constexpr size_t HEADER_SIZE = 36, ANSWER_SIZE = 8, MAX_NAME_BYTES = 4096;
constexpr int IO_TIMEOUT_MS = 1000;

// A class this process answers for.
struct Listening {
  WString className;
  std::string dir;  // the socket folder when we started (for its lock file)
  std::string path;
  int fd = -1;
  dev_t dev = 0;  // identity of our socket file: never remove another's
  ino_t ino = 0;
};

// A window of another process as this process names it.
struct RemoteWindow {
  WString className;
  bool hasTitle = false;
  WString title;
};

struct RemoteState {
  std::mutex lock;  // taken before wmLock, never held during socket I/O
  std::vector<Listening> listening;
  std::vector<int> toClose;  // listening sockets the serving thread closes
  int wake[2] = {-1, -1};    // pipe that makes the serving thread re-read the list
  bool threadStarted = false;
  bool atExitSet = false;
  std::vector<RemoteWindow> remotes;
  std::vector<uint32_t> allowed{PLAT_WM_CLOSE, PLAT_WM_QUIT, PLAT_WM_USER + 14};
  // Held from acting on a request until its answer is sent. A posted message
  // may make this process exit at once (a quit request does); exit waits for
  // the answer, so the sender is told it was delivered.
  std::mutex answering;
};
RemoteState& R = *new RemoteState;  // never destroyed: the serving thread outlives main
std::atomic<uint32_t> g_tmpCounter{0};

void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}
void put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; i++) p[i] = uint8_t(v >> (8 * i));
}
uint32_t get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = (v << 8) | p[i];
  return v;
}
uint64_t get64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; i--) v = (v << 8) | p[i];
  return v;
}

// The folder of the sockets, made when missing. Refused unless it is a real
// directory of ours that nobody else may enter (mode 0700): a folder another
// user prepared could carry sockets that impersonate our windows.
bool socketDir(std::string* dir) {
  const char* xdg = getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg) {
    *dir = std::string(xdg) + "/zub";
  } else {
    *dir = "/tmp/zub-" + std::to_string(getuid());
  }
  if (mkdir(dir->c_str(), 0700) == 0) {
    chmod(dir->c_str(), 0700);  // whatever the umask took away or left
  } else if (errno != EEXIST) {
    return false;
  }
  struct stat st;
  if (lstat(dir->c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 07777) == 0700;
}

// The socket's file name for a class: the case-folded name in UTF-8 with
// every byte outside [A-Za-z0-9._-] written as %XX; when that would not fit
// in a socket address, "~" and a 64-bit FNV-1a hash of the folded name.
std::string socketPath(const std::string& dir, const WString& className) {
  WString folded = className;
  for (char16_t& c : folded) c = wmFoldChar(c);
  std::string utf8 = platToUtf8(folded);
  std::string name;
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char b : utf8) {
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' ||
        b == '_' || b == '-') {
      name += char(b);
    } else {
      name += '%';
      name += hex[b >> 4];
      name += hex[b & 15];
    }
  }
  std::string path = dir + "/" + name + ".sock";
  if (path.size() < sizeof(sockaddr_un::sun_path)) return path;
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : utf8) h = (h ^ b) * 0x100000001b3ull;
  name = "~";
  for (int i = 15; i >= 0; i--) name += hex[(h >> (4 * i)) & 15];
  path = dir + "/" + name + ".sock";
  return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

bool fillAddress(sockaddr_un* a, const std::string& path) {
  if (path.empty() || path.size() >= sizeof(a->sun_path)) return false;
  memset(a, 0, sizeof(*a));
  a->sun_family = AF_UNIX;
  memcpy(a->sun_path, path.data(), path.size());
  return true;
}

void setTimeouts(int fd) {
  timeval tv{IO_TIMEOUT_MS / 1000, (IO_TIMEOUT_MS % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
}

bool peerIsUs(int fd) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof(cred) &&
         cred.uid == getuid();
}

bool sendAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t k = send(fd, p, n, MSG_NOSIGNAL);  // a vanished peer must not raise SIGPIPE
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k, n -= size_t(k);
  }
  return true;
}

bool recvAll(int fd, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t k = recv(fd, p, n, 0);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k, n -= size_t(k);
  }
  return true;
}

// Serializes the creating and removing of socket files among our processes,
// so that replacing a stale socket never replaces a live one.
struct DirLock {
  int fd = -1;
  explicit DirLock(const std::string& dir) {
    fd = open((dir + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) flock(fd, LOCK_EX);
  }
  ~DirLock() {
    if (fd >= 0) close(fd);  // also drops the lock
  }
};

// Connects to a class's socket; -1 when nobody answers. *refused tells a
// stale file (nobody listening) from other failures.
int connectTo(const std::string& path, bool* refused) {
  *refused = false;
  sockaddr_un a;
  if (!fillAddress(&a, path)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  setTimeouts(fd);
  int r;
  do r = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    *refused = errno == ECONNREFUSED;
    close(fd);
    return -1;
  }
  return fd;
}

void removeOurFile(const Listening& l) {
  struct stat st;
  if (lstat(l.path.c_str(), &st) == 0 && st.st_dev == l.dev && st.st_ino == l.ino)
    unlink(l.path.c_str());
}

// At exit the process stops answering: its socket files go. It waits for an
// answer under way and then never lets go of R.answering, so no request is
// acted on while the process ends.
void removeAllAtExit() {
  R.answering.lock();
  std::lock_guard<std::mutex> g(R.lock);
  for (const Listening& l : R.listening) {
    DirLock dl(l.dir);
    removeOurFile(l);
  }
  R.listening.clear();
}

// Answers one request from a peer of our user; anything malformed is dropped.
void serveClient(int fd) {
  setTimeouts(fd);
  if (!peerIsUs(fd)) return;
  uint8_t h[HEADER_SIZE];
  if (!recvAll(fd, h, sizeof(h)) || memcmp(h, "zwm1", 4) != 0) return;
  uint8_t op = h[4];
  bool hasTitle = h[5] != 0;
  uint32_t msg = get32(h + 8);
  uint64_t wParam = get64(h + 12), lParam = get64(h + 20);
  uint32_t classLen = get32(h + 28), titleLen = get32(h + 32);
  if (classLen == 0 || classLen > MAX_NAME_BYTES || titleLen > MAX_NAME_BYTES) return;
  std::string cls(classLen, '\0'), title(titleLen, '\0');
  if (!recvAll(fd, cls.data(), classLen) || !recvAll(fd, title.data(), titleLen)) return;
  WString wcls = platFromUtf8(cls), wtitle = platFromUtf8(title);

  std::lock_guard<std::mutex> answering(R.answering);
  uint32_t status = 0, error = PLAT_ERROR_INVALID_WINDOW;
  PlatHandle window;
  {
    std::lock_guard<std::mutex> g(wmLock);
    window = wmFindLocalLocked(wcls, hasTitle ? &wtitle : nullptr);
  }
  if (window != 0) {
    switch (op) {
      case OP_QUERY:
        status = 1;
        break;
      case OP_FOREGROUND:
        status = platSetForegroundWindow(window) ? 1 : 0;
        break;
      case OP_POST: {
        bool allowed;
        {
          std::lock_guard<std::mutex> g(R.lock);
          allowed = std::find(R.allowed.begin(), R.allowed.end(), msg) != R.allowed.end();
        }
        if (!allowed) {
          error = PLAT_ERROR_ACCESS_DENIED;
        } else if (platPostMessage(window, msg, uintptr_t(wParam), intptr_t(lParam))) {
          status = 1;
        } else {
          error = platLastError();
        }
        break;
      }
      default:
        error = PLAT_ERROR_INVALID_PARAMETER;
    }
  }
  uint8_t answer[ANSWER_SIZE];
  put32(answer, status);
  put32(answer + 4, status ? 0 : error);
  sendAll(fd, answer, sizeof(answer));
}

// The serving thread: waits on every listening socket and the wake pipe.
void serveLoop() {
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    {
      std::lock_guard<std::mutex> g(R.lock);
      for (int fd : R.toClose) close(fd);
      R.toClose.clear();
      fds.push_back(pollfd{R.wake[0], POLLIN, 0});
      for (const Listening& l : R.listening) fds.push_back(pollfd{l.fd, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents & POLLIN) {
      char buf[64];
      while (read(R.wake[0], buf, sizeof(buf)) > 0) {
      }
    }
    for (size_t i = 1; i < fds.size(); i++) {
      if (!(fds[i].revents & POLLIN)) continue;
      int c = accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      serveClient(c);
      close(c);
    }
  }
}

void wakeServer() {
  char b = 1;
  if (R.wake[1] >= 0 && write(R.wake[1], &b, 1) < 0) {
    // the pipe is full: the thread is already due to look again
  }
}

// With R.lock held: starts answering for the class. When a live process
// already answers for it, leaves it to that one.
void startListeningLocked(const WString& className) {
  std::string dir;
  if (!socketDir(&dir)) return;
  std::string path = socketPath(dir, className);
  if (path.empty()) return;
  if (!R.threadStarted) {
    if (R.wake[0] < 0 && pipe2(R.wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    try {
      std::thread(serveLoop).detach();
    } catch (...) {
      return;  // no thread to serve with: this process is just not findable
    }
    R.threadStarted = true;
  }
  if (!R.atExitSet) {
    atexit(removeAllAtExit);
    R.atExitSet = true;
  }
  DirLock dl(dir);
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return;  // not ours to replace
    bool refused;
    int fd = connectTo(path, &refused);
    if (fd >= 0) {
      close(fd);
      return;  // another process of ours answers for this class
    }
    if (!refused) return;
    // A stale file of a process that ended without removing it: replaced below.
  }
  // Bind under a temporary name and rename into place, so the socket appears
  // already listening and a stale file is replaced in one step.
  std::string tmp = dir + "/.t" + std::to_string(getpid()) + "-" + std::to_string(g_tmpCounter++);
  sockaddr_un a;
  if (!fillAddress(&a, tmp)) return;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  unlink(tmp.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(fd, 16) != 0 ||
      rename(tmp.c_str(), path.c_str()) != 0 || lstat(path.c_str(), &st) != 0) {
    unlink(tmp.c_str());
    close(fd);
    return;
  }
  R.listening.push_back(Listening{className, dir, path, fd, st.st_dev, st.st_ino});
  wakeServer();
}

// With R.lock held: stops answering for listening entry i.
void stopListeningLocked(size_t i) {
  {
    DirLock dl(R.listening[i].dir);
    removeOurFile(R.listening[i]);
  }
  R.toClose.push_back(R.listening[i].fd);
  R.listening.erase(R.listening.begin() + long(i));
  wakeServer();
}

long listeningIndexLocked(const WString& className) {
  for (size_t i = 0; i < R.listening.size(); i++)
    if (wmSameName(R.listening[i].className, className)) return long(i);
  return -1;
}

// Asks the process answering for a class. Returns 1 yes, 0 no (error in
// *error), -1 when no process answers.
int ask(const WString& className, const WString* title, uint8_t op, uint32_t msg, uint64_t wParam,
        uint64_t lParam, uint32_t* error) {
  *error = PLAT_ERROR_INVALID_WINDOW;
  std::string dir;
  if (!socketDir(&dir)) return -1;
  std::string path = socketPath(dir, className);
  std::string cls = platToUtf8(className), ttl = title ? platToUtf8(*title) : std::string();
  if (cls.empty() || cls.size() > MAX_NAME_BYTES || ttl.size() > MAX_NAME_BYTES) return -1;
  bool refused;
  int fd = connectTo(path, &refused);
  if (fd < 0) return -1;
  int result = -1;
  if (peerIsUs(fd)) {
    std::string req(HEADER_SIZE, '\0');
    uint8_t* h = reinterpret_cast<uint8_t*>(req.data());
    memcpy(h, "zwm1", 4);
    h[4] = op;
    h[5] = title ? 1 : 0;
    put32(h + 8, msg);
    put64(h + 12, wParam);
    put64(h + 20, lParam);
    put32(h + 28, uint32_t(cls.size()));
    put32(h + 32, uint32_t(ttl.size()));
    req += cls;
    req += ttl;
    uint8_t answer[ANSWER_SIZE];
    if (sendAll(fd, req.data(), req.size()) && recvAll(fd, answer, sizeof(answer))) {
      result = get32(answer) == 1 ? 1 : 0;
      if (result == 0) *error = get32(answer + 4);
    }
  }
  close(fd);
  return result;
}

bool remoteOf(PlatHandle window, RemoteWindow* out) {
  std::lock_guard<std::mutex> g(R.lock);
  uint32_t i = (window & ~WM_REMOTE_FLAG) - 1;
  if (!(window & WM_REMOTE_FLAG) || i >= R.remotes.size()) {
    platSetLastError(PLAT_ERROR_INVALID_WINDOW);
    return false;
  }
  *out = R.remotes[i];
  return true;
}

bool askAbout(PlatHandle window, uint8_t op, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  RemoteWindow r;
  if (!remoteOf(window, &r)) return false;
  uint32_t error;
  int answer = ask(r.className, r.hasTitle ? &r.title : nullptr, op, msg, uint64_t(wParam),
                   uint64_t(lParam), &error);
  if (answer == 1) return true;
  platSetLastError(answer < 0 ? PLAT_ERROR_INVALID_WINDOW : error);
  return false;
}

}  // namespace

void wmRemoteSync(const WString& className) {
  std::lock_guard<std::mutex> g(R.lock);
  bool have;
  {
    std::lock_guard<std::mutex> g2(wmLock);
    have = wmFindLocalLocked(className, nullptr) != 0;
  }
  long i = listeningIndexLocked(className);
  if (have && i < 0) startListeningLocked(className);
  if (!have && i >= 0) stopListeningLocked(size_t(i));
}

PlatHandle wmRemoteFind(const WString& className, const WString* title) {
  {
    // While we answer for the class, no other process does.
    std::lock_guard<std::mutex> g(R.lock);
    if (listeningIndexLocked(className) >= 0) return 0;
  }
  uint32_t error;
  if (ask(className, title, OP_QUERY, 0, 0, 0, &error) != 1) return 0;
  std::lock_guard<std::mutex> g(R.lock);
  for (size_t i = 0; i < R.remotes.size(); i++) {
    const RemoteWindow& r = R.remotes[i];
    if (wmSameName(r.className, className) && r.hasTitle == (title != nullptr) &&
        (!title || wmSameName(r.title, *title)))
      return WM_REMOTE_FLAG | PlatHandle(i + 1);
  }
  if (R.remotes.size() >= 0x10000) return 0;  // a bound on what lookups may pile up
  R.remotes.push_back(RemoteWindow{className, title != nullptr, title ? *title : WString()});
  return WM_REMOTE_FLAG | PlatHandle(R.remotes.size());
}

bool wmRemoteIsWindow(PlatHandle window) { return askAbout(window, OP_QUERY, 0, 0, 0); }

bool wmRemotePost(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return askAbout(window, OP_POST, msg, wParam, lParam);
}

bool wmRemoteForeground(PlatHandle window) { return askAbout(window, OP_FOREGROUND, 0, 0, 0); }

void platAllowRemoteMessage(uint32_t msg) {
  std::lock_guard<std::mutex> g(R.lock);
  if (std::find(R.allowed.begin(), R.allowed.end(), msg) == R.allowed.end())
    R.allowed.push_back(msg);
}
