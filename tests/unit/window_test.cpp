// The window manager: queue order and quit, dispatch, sending within and
// across threads, the queue bound, timers, destruction, finding windows in
// this process and in another one (the window_peer helper program).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/thread.h"
#include "platform/window.h"

// Passed to posix_spawn so the peer inherits XDG_RUNTIME_DIR as set by the suite and uses the same
// socket folder.
extern char** environ;

namespace {

// Posted in both directions between the tests and the window_peer program.
constexpr uint32_t MSG_TO_FRONT = PLAT_WM_USER + 14;

// What the test procedure saw, in order.
struct Seen {
  // The thread id shows which thread ran the procedure.
  PlatHandle window;
  uint32_t msg;
  uintptr_t wParam;
  std::thread::id thread;
};
// Procedures run on owner threads while the test thread reads, so the log is locked.
std::mutex g_seenLock;
std::vector<Seen> g_seen;

PlatResult recordingProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  {
    std::lock_guard<std::mutex> g(g_seenLock);
    g_seen.push_back(Seen{window, msg, wParam, std::this_thread::get_id()});
  }
  // WM_USER+1 answers twice its wParam: 21 gives 42.
  if (msg == PLAT_WM_USER + 1) return PlatResult(wParam * 2);  // an answer the sender can check
  // Asks the window in lParam in turn (for sends that cross back).
  if (msg == PLAT_WM_USER + 6) return platSendMessage(PlatHandle(lParam), PLAT_WM_USER + 1, wParam, 0) + 1;
  return platDefWindowProc(window, msg, wParam, lParam);
}

// Returns a copy taken under the lock.
std::vector<Seen> seen() {
  std::lock_guard<std::mutex> g(g_seenLock);
  return g_seen;
}

// Runs a test body on a fresh thread: its queue and windows start empty and
// are dropped when it ends, whatever an earlier test left behind.
void onFreshThread(const std::function<void()>& body) { std::thread(body).join(); }

class WindowTest : public ::testing::Test {
 protected:
  // Gives the suite a private runtime folder, which the code under test and spawned peers use for
  // their sockets; it is removed after the last test.
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/zub-window-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    runtimeDir() = tmpl;
    setenv("XDG_RUNTIME_DIR", tmpl, 1);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(runtimeDir(), ec);
  }
  // A function-local static, so the path is set once by SetUpTestSuite and read by every test.
  static std::string& runtimeDir() {
    static std::string dir;
    return dir;
  }
  // Folder under the runtime directory where the window sockets are created.
  static std::string socketDir() { return runtimeDir() + "/zub"; }

  // The class is registered for each test and unregistered in TearDown, which succeeds only once
  // its windows are gone.
  void SetUp() override {
    std::lock_guard<std::mutex> g(g_seenLock);
    g_seen.clear();
    cls.name = u"TestWindow";
    cls.proc = recordingProc;
    ASSERT_TRUE(platRegisterClass(cls));
  }
  void TearDown() override { EXPECT_TRUE(platUnregisterClass(cls.name)); }

  // A 10x10 window with no style, owned by the calling thread.
  PlatHandle make(const WString& title = u"t", PlatHandle parent = 0) {
    return platCreateWindow(cls.name, title, 0, 0, 0, 10, 10, parent);
  }
  PlatWindowClass cls;
};

TEST_F(WindowTest, PostedMessagesComeInOrderThenQuitWithItsCode) {
  onFreshThread([&] {
    PlatHandle w = make();
    ASSERT_NE(w, 0u);
    uint32_t before = platTickCount();
    for (uint32_t i = 0; i < 3; i++) ASSERT_TRUE(platPostMessage(w, PLAT_WM_USER + 5, i, -1));
    platPostQuitMessage(7);
    PlatMessage m;
    for (uint32_t i = 0; i < 3; i++) {
      ASSERT_TRUE(platGetMessage(&m));
      EXPECT_EQ(m.window, w);
      EXPECT_EQ(m.message, PLAT_WM_USER + 5);
      EXPECT_EQ(m.wParam, i);
      EXPECT_EQ(m.lParam, -1);
      // The signed difference stays correct across a wrap of the 32-bit tick count.
      EXPECT_GE(int32_t(m.time - before), 0);
    }
    // GetMessage returns false on the quit request and puts its exit code in wParam.
    EXPECT_FALSE(platGetMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_QUIT);
    EXPECT_EQ(int(m.wParam), 7);
    EXPECT_FALSE(platPeekMessage(&m));  // the quit request is taken once
    // A quit posted as an ordinary message to the window also ends the loop.
    ASSERT_TRUE(platPostMessage(w, PLAT_WM_QUIT, 3, 0));
    EXPECT_FALSE(platGetMessage(&m));
    EXPECT_EQ(m.wParam, 3u);
    platDestroyWindow(w);
  });
}

TEST_F(WindowTest, DispatchCallsTheClassProcedureButNotForThreadMessages) {
  onFreshThread([&] {
    PlatHandle w = make();
    ASSERT_TRUE(platPostMessage(w, PLAT_WM_USER + 1, 21, 0));
    // Handle 0 posts to the thread itself.
    ASSERT_TRUE(platPostMessage(0, PLAT_WM_USER + 2, 0, 0));  // to the thread, no window
    PlatMessage m;
    ASSERT_TRUE(platGetMessage(&m));
    EXPECT_EQ(platDispatchMessage(&m), 42);
    ASSERT_TRUE(platGetMessage(&m));
    EXPECT_EQ(m.window, 0u);
    EXPECT_EQ(m.message, PLAT_WM_USER + 2);
    // A thread message has no procedure to call, so dispatch returns 0 and the log keeps one
    // entry.
    EXPECT_EQ(platDispatchMessage(&m), 0);
    auto s = seen();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].window, w);
    EXPECT_EQ(s[0].msg, PLAT_WM_USER + 1);
    platDestroyWindow(w);
  });
}

TEST_F(WindowTest, PeekForOneWindowLeavesTheOthersAndCanLook) {
  onFreshThread([&] {
    PlatHandle a = make(), b = make();
    platPostMessage(a, PLAT_WM_USER + 3, 1, 0);
    platPostMessage(b, PLAT_WM_USER + 3, 2, 0);
    PlatMessage m;
    // Filtering by window skips a's earlier message; with false it stays queued.
    ASSERT_TRUE(platPeekMessageFor(&m, b, false));
    EXPECT_EQ(m.wParam, 2u);
    ASSERT_TRUE(platPeekMessageFor(&m, b, true));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(platPeekMessageFor(&m, b, true));
    // a's message was left in place by the filtered peeks.
    ASSERT_TRUE(platPeekMessage(&m));
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_FALSE(platPeekMessage(&m));
    platDestroyWindow(a);
    platDestroyWindow(b);
  });
}

TEST_F(WindowTest, SendWithinAThreadCallsTheProcedureAtOnce) {
  onFreshThread([&] {
    PlatHandle w = make();
    EXPECT_EQ(platSendMessage(w, PLAT_WM_USER + 1, 5, 0), 10);
    PlatMessage m;
    EXPECT_FALSE(platPeekMessage(&m));  // nothing went through the queue
    platDestroyWindow(w);
    // After destruction the send returns 0 and sets PLAT_ERROR_INVALID_WINDOW.
    EXPECT_EQ(platSendMessage(w, PLAT_WM_USER + 1, 5, 0), 0);
    EXPECT_EQ(platLastError(), PLAT_ERROR_INVALID_WINDOW);
  });
}

TEST_F(WindowTest, SendToAnotherThreadRunsOnTheOwnerAndWaitsForTheAnswer) {
  // Atomic because the owner thread writes it while this thread polls.
  std::atomic<PlatHandle> w{0};
  std::thread::id ownerId;
  std::thread owner([&] {
    ownerId = std::this_thread::get_id();
    w = make();
    PlatMessage m;
    while (platGetMessage(&m)) platDispatchMessage(&m);
    platDestroyWindow(w);
  });
  while (w == 0) platSleep(1);
  EXPECT_EQ(platSendMessage(w, PLAT_WM_USER + 1, 50, 0), 100);
  // WM_QUIT posted to the window ends the owner's GetMessage loop.
  ASSERT_TRUE(platPostMessage(w, PLAT_WM_QUIT, 0, 0));
  owner.join();
  auto s = seen();
  ASSERT_GE(s.size(), 1u);
  EXPECT_EQ(s[0].msg, PLAT_WM_USER + 1);
  EXPECT_EQ(s[0].thread, ownerId);
  // The owner has ended: its window went with it.
  EXPECT_FALSE(platIsWindow(w));
  EXPECT_EQ(platSendMessage(w, PLAT_WM_USER + 1, 50, 0), 0);
}

TEST_F(WindowTest, TwoThreadsSendingToEachOtherBothGetTheirAnswers) {
  std::atomic<PlatHandle> theirs{0};
  std::thread owner([&] {
    theirs = make();
    PlatMessage m;
    while (platGetMessage(&m)) platDispatchMessage(&m);
  });
  while (theirs == 0) platSleep(1);
  onFreshThread([&] {
    PlatHandle mine = make();
    // Their procedure sends back to our window while we wait for its answer.
    EXPECT_EQ(platSendMessage(theirs, PLAT_WM_USER + 6, 5, intptr_t(mine)), 11);
    platDestroyWindow(mine);
  });
  // Ends the owner's loop; its window goes when the owner thread ends.
  platPostMessage(theirs, PLAT_WM_QUIT, 0, 0);
  owner.join();
}

TEST_F(WindowTest, PostFromAnotherThreadWakesTheWaitingOwner) {
  onFreshThread([&] {
    PlatHandle w = make();
    uint64_t start = platTickCount64();
    std::thread poster([w] {
      platSleep(50);
      platPostMessage(w, PLAT_WM_USER + 9, 0, 0);
    });
    PlatMessage m;
    ASSERT_TRUE(platGetMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_USER + 9);
    // GetMessage blocked until the post about 50 ms in; 40 allows for tick granularity.
    EXPECT_GE(platTickCount64() - start, 40u);
    poster.join();
    platDestroyWindow(w);
  });
}

TEST_F(WindowTest, AFullQueueRefusesWithInvalidParameter) {
  onFreshThread([&] {
    PlatHandle w = make();
    // Fills the queue to exactly PLAT_QUEUE_LIMIT messages.
    for (size_t i = 0; i < PLAT_QUEUE_LIMIT; i++) ASSERT_TRUE(platPostMessage(w, PLAT_WM_USER, i, 0));
    EXPECT_FALSE(platPostMessage(w, PLAT_WM_USER, 0, 0));
    EXPECT_EQ(platLastError(), PLAT_ERROR_INVALID_PARAMETER);
    PlatMessage m;
    ASSERT_TRUE(platPeekMessage(&m));
    // The oldest message comes out first, freeing one slot.
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_TRUE(platPostMessage(w, PLAT_WM_USER, 0, 0));  // room again
    // A handle that names no window fails with PLAT_ERROR_INVALID_WINDOW rather than a full-queue
    // error.
    EXPECT_FALSE(platPostMessage(0x7654321, PLAT_WM_USER, 0, 0));
    EXPECT_EQ(platLastError(), PLAT_ERROR_INVALID_WINDOW);
    platDestroyWindow(w);
    EXPECT_FALSE(platPeekMessage(&m));  // the destroyed window's messages went with it
  });
}

TEST_F(WindowTest, TimersTickAtTheirIntervalAndNeverPileUp) {
  onFreshThread([&] {
    PlatHandle w = make();
    ASSERT_TRUE(platSetTimer(w, 7, 40));
    uint64_t start = platTickCount64();
    PlatMessage m;
    ASSERT_TRUE(platGetMessage(&m));
    uint64_t waited = platTickCount64() - start;
    EXPECT_EQ(m.message, PLAT_WM_TIMER);
    EXPECT_EQ(m.window, w);
    EXPECT_EQ(m.wParam, 7u);
    // At least about one 40 ms interval; the upper bound only catches a timer that never fires.
    EXPECT_GE(waited, 35u);
    EXPECT_LT(waited, 400u);

    // Busy for five intervals: one tick waits, not five.
    platSleep(200);
    ASSERT_TRUE(platPeekMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_TIMER);
    EXPECT_FALSE(platPeekMessage(&m));

    // A posted message goes before a due tick.
    platSleep(50);
    platPostMessage(w, PLAT_WM_USER + 4, 0, 0);
    ASSERT_TRUE(platPeekMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_USER + 4);
    ASSERT_TRUE(platPeekMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_TIMER);

    EXPECT_TRUE(platKillTimer(w, 7));
    // A second kill of the same id fails.
    EXPECT_FALSE(platKillTimer(w, 7));
    platSleep(60);
    EXPECT_FALSE(platPeekMessage(&m));
    // Setting a timer on a handle that names no window fails.
    EXPECT_FALSE(platSetTimer(0x7654321, 1, 10));
    platDestroyWindow(w);
  });
}

TEST_F(WindowTest, TimerSetFromAnotherThreadWakesTheOwner) {
  onFreshThread([&] {
    PlatHandle w = make();
    std::thread setter([w] {
      platSleep(30);
      // Setting the timer from this thread must wake the owner blocked in GetMessage.
      platSetTimer(w, 3, 10);
    });
    PlatMessage m;
    ASSERT_TRUE(platGetMessage(&m));
    EXPECT_EQ(m.message, PLAT_WM_TIMER);
    EXPECT_EQ(m.wParam, 3u);
    setter.join();
    platDestroyWindow(w);
  });
}

TEST_F(WindowTest, CloseDestroysTheWindowAndItsChildrenAfterWmDestroy) {
  onFreshThread([&] {
    PlatHandle parent = make(u"parent");
    PlatHandle child = make(u"child", parent);
    ASSERT_NE(child, 0u);
    platSetWindowUserData(parent, 1234);
    EXPECT_EQ(platGetWindowUserData(parent), 1234);
    // The timer is set so its removal with the window can be checked below.
    platSetTimer(parent, 1, 10);
    // The default procedure handles WM_CLOSE by destroying the window; the parent's WM_DESTROY
    // comes before the child's.
    EXPECT_EQ(platSendMessage(parent, PLAT_WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(platIsWindow(parent));
    EXPECT_FALSE(platIsWindow(child));
    auto s = seen();
    // Exactly three entries: setting user data and the timer sent nothing to the procedure.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].msg, PLAT_WM_CLOSE);
    EXPECT_EQ(s[1].window, parent);
    EXPECT_EQ(s[1].msg, PLAT_WM_DESTROY);
    EXPECT_EQ(s[2].window, child);
    EXPECT_EQ(s[2].msg, PLAT_WM_DESTROY);
    EXPECT_FALSE(platDestroyWindow(parent));
    EXPECT_EQ(platLastError(), PLAT_ERROR_INVALID_WINDOW);
    platSleep(20);
    PlatMessage m;
    EXPECT_FALSE(platPeekMessage(&m));  // its timer went too
    // The default procedure on handle 0 returns 0.
    EXPECT_EQ(platDefWindowProc(0, PLAT_WM_USER, 0, 0), 0);
  });
}

TEST_F(WindowTest, ClassesAreOnePerNameWithoutCase) {
  PlatWindowClass again = cls;
  again.name = u"testWINDOW";
  // Names are compared without case, so this duplicate is refused.
  EXPECT_FALSE(platRegisterClass(again));
  EXPECT_EQ(platLastError(), PLAT_ERROR_CLASS_EXISTS);
  EXPECT_EQ(platCreateWindow(u"NoSuchClass", u"", 0, 0, 0, 1, 1, 0), 0u);
  EXPECT_EQ(platLastError(), PLAT_ERROR_NO_SUCH_CLASS);
  onFreshThread([&] {
    // The class is found whatever the case of the name.
    PlatHandle w = platCreateWindow(u"TESTwindow", u"", 0, 0, 0, 1, 1, 0);
    ASSERT_NE(w, 0u);
    // A class with live windows cannot be unregistered.
    EXPECT_FALSE(platUnregisterClass(cls.name));
    EXPECT_EQ(platLastError(), PLAT_ERROR_CLASS_HAS_WINDOWS);
  });
  // The thread that owned the window ended, and the window with it.
  EXPECT_FALSE(platUnregisterClass(u"NoSuchClass"));
}

TEST_F(WindowTest, FindWindowLooksAtTopLevelWindowsByClassAndTitle) {
  onFreshThread([&] {
    PlatHandle a = make(u"First");
    PlatHandle b = make(u"Second");
    PlatHandle child = make(u"Child", a);
    WString second = u"SECOND", child_ = u"Child", none = u"none";
    // With no title, the first top-level window of the class is returned.
    EXPECT_EQ(platFindWindow(u"testwindow", nullptr), a);
    // Titles, too, are compared without case.
    EXPECT_EQ(platFindWindow(cls.name, &second), b);
    // Child windows are not searched.
    EXPECT_EQ(platFindWindow(cls.name, &child_), 0u);
    EXPECT_EQ(platFindWindow(cls.name, &none), 0u);
    EXPECT_EQ(platFindWindow(u"NoSuchClass", nullptr), 0u);
    EXPECT_TRUE(platSetWindowText(b, u"Renamed"));
    WString renamed = u"renamed";
    EXPECT_EQ(platFindWindow(cls.name, &renamed), b);
    EXPECT_EQ(platGetWindowText(b), u"Renamed");
    EXPECT_TRUE(platSetForegroundWindow(b));
    EXPECT_EQ(platGetForegroundWindow(), b);
    platDestroyWindow(child);
    platDestroyWindow(a);
    platDestroyWindow(b);
    // Destroying the foreground window leaves no foreground window.
    EXPECT_EQ(platGetForegroundWindow(), 0u);
  });
}

// ---- Other processes ----

struct Peer {
  pid_t pid = -1;
  // Read end of a pipe whose write end is the peer's standard output.
  int out = -1;  // its standard output
};

Peer spawnPeer(const std::vector<std::string>& args) {
  Peer p;
  int fds[2];
  // On failure the peer comes back with pid -1.
  if (pipe2(fds, O_CLOEXEC) != 0) return p;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // dup2 clears close-on-exec on descriptor 1, so only the peer's standard output keeps the pipe
  // open.
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  std::string exe = std::string(ZUB_BIN_DIR) + "/window_peer";
  std::vector<char*> argv{exe.data()};
  // posix_spawn wants char*, so the arguments are copied into strings this function can hand out.
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&p.pid, exe.c_str(), &fa, nullptr, argv.data(), environ) != 0) p.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  // The parent drops its write end, so reads see end of file once the peer exits.
  close(fds[1]);
  p.out = fds[0];
  return p;
}

// Waits (at most 5 s) for the peer to say it is ready.
bool waitReady(const Peer& p) {
  std::string got;
  uint64_t end = platTickCount64() + 5000;
  while (got.find("ready\n") == std::string::npos && platTickCount64() < end) {
    pollfd pf{p.out, POLLIN, 0};
    // Polls in 100 ms steps so the 5 s deadline is checked even while the peer is silent.
    if (poll(&pf, 1, 100) <= 0) continue;
    char buf[64];
    ssize_t n = read(p.out, buf, sizeof(buf));
    // End of file or an error means the peer ended or closed its output before saying ready.
    if (n <= 0) return false;
    got.append(buf, size_t(n));
  }
  return got.find("ready\n") != std::string::npos;
}

int exitCodeOf(Peer& p) {
  int status = 0;
  // Blocks until the peer exits; a peer that did not exit normally gives -1.
  waitpid(p.pid, &status, 0);
  close(p.out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WindowTest, AWindowOfAnotherProcessIsFoundBroughtForwardAndPostedTo) {
  // The class name's space and slash test how it becomes a file name.
  Peer p = spawnPeer({"serve", "Peer Class/1", "Peer Title"});
  ASSERT_GT(p.pid, 0);
  ASSERT_TRUE(waitReady(p));
  // The socket is named from the lowercased, percent-encoded class: "Peer Class/1" becomes
  // "peer%20class%2F1.sock".
  std::string sock = socketDir() + "/peer%20class%2F1.sock";
  struct stat st;
  EXPECT_EQ(stat(sock.c_str(), &st), 0);

  // Finding works across processes and without case.
  PlatHandle h = platFindWindow(u"PEER CLASS/1", nullptr);
  ASSERT_NE(h, 0u);
  WString title = u"peer title", wrong = u"other";
  EXPECT_NE(platFindWindow(u"Peer Class/1", &title), 0u);
  EXPECT_EQ(platFindWindow(u"Peer Class/1", &wrong), 0u);
  EXPECT_TRUE(platIsWindow(h));
  EXPECT_NE(platGetForegroundWindow(), h);
  // Another process's window cannot be destroyed from here.
  EXPECT_FALSE(platDestroyWindow(h));  // not ours to destroy
  EXPECT_TRUE(platSetForegroundWindow(h));
  ASSERT_TRUE(platPostMessage(h, MSG_TO_FRONT, 0, 0));
  // The test expects exit code 41 after the foreground request and the post.
  EXPECT_EQ(exitCodeOf(p), 41);

  EXPECT_FALSE(platIsWindow(h));
  EXPECT_FALSE(platPostMessage(h, MSG_TO_FRONT, 0, 0));
  EXPECT_EQ(platLastError(), PLAT_ERROR_INVALID_WINDOW);
  // The socket file was removed when the peer ended.
  EXPECT_NE(stat(sock.c_str(), &st), 0);  // removed when the process ended
}

TEST_F(WindowTest, AnotherProcessFindsOursOverAStaleSocketAndMayPostOnlyAllowedMessages) {
  // A socket file left behind by a process that died: nobody listens on it.
  ASSERT_EQ(mkdir(socketDir().c_str(), 0700) == 0 || errno == EEXIST, true);
  std::string stale = socketDir() + "/testwindow.sock";
  // Binding creates the socket file; closing without listening leaves a file nobody answers on.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  strcpy(a.sun_path, stale.c_str());
  unlink(stale.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
  close(fd);

  onFreshThread([&] {
    PlatHandle w = make(u"Main");
    ASSERT_NE(w, 0u);
    // The peer is refused posting 0x401 and exits with code 4.
    Peer refused = spawnPeer({"find", "TestWindow", "0x401"});
    EXPECT_EQ(exitCodeOf(refused), 4);
    // This peer should find our window over the stale file and post MSG_TO_FRONT to it.
    Peer p = spawnPeer({"find", "testwindow"});
    // A 5 s timer ends the wait if the message never comes.
    platSetTimer(w, 99, 5000);  // gives up rather than hang
    PlatMessage m;
    bool got = false;
    while (!got && platGetMessage(&m)) {
      if (m.message == PLAT_WM_TIMER) break;
      got = m.message == MSG_TO_FRONT && m.window == w;
    }
    EXPECT_TRUE(got);
    EXPECT_EQ(exitCodeOf(p), 0);
    platDestroyWindow(w);
  });
  struct stat st;
  // The stale file was replaced by our own socket, which went when our last window did.
  EXPECT_NE(stat(stale.c_str(), &st), 0);  // our socket went with our last window
  Peer gone = spawnPeer({"find", "TestWindow"});
  // Exit code 3 is what the peer gives when no window is found.
  EXPECT_EQ(exitCodeOf(gone), 3);
}

TEST_F(WindowTest, ASocketFolderOthersMayEnterIsRefused) {
  Peer p = spawnPeer({"serve", "Guarded"});
  ASSERT_GT(p.pid, 0);
  ASSERT_TRUE(waitReady(p));
  // A folder group and others may enter (0755) makes finding fail.
  ASSERT_EQ(chmod(socketDir().c_str(), 0755), 0);
  EXPECT_EQ(platFindWindow(u"Guarded", nullptr), 0u);
  ASSERT_EQ(chmod(socketDir().c_str(), 0700), 0);
  // Back at 0700 the same window is found.
  PlatHandle h = platFindWindow(u"Guarded", nullptr);
  ASSERT_NE(h, 0u);
  ASSERT_TRUE(platPostMessage(h, MSG_TO_FRONT, 0, 0)) << platLastError();
  // The test expects exit code 40 from the peer after the post.
  EXPECT_EQ(exitCodeOf(p), 40);

  // Nor is a window made findable through such a folder.
  ASSERT_EQ(chmod(socketDir().c_str(), 0711), 0);
  onFreshThread([&] {
    PlatHandle w = make();
    struct stat st;
    EXPECT_NE(stat((socketDir() + "/testwindow.sock").c_str(), &st), 0);
    platDestroyWindow(w);
  });
  // Restores the folder mode for later tests.
  ASSERT_EQ(chmod(socketDir().c_str(), 0700), 0);
}

}  // namespace
