// Standard streams and the wall clock over POSIX descriptors and
// clock_gettime. SIGPIPE is ignored once, so a reader that went away turns
// a write into an error result instead of ending the process.
#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>

static void ignoreBrokenPipes() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

int64_t platConsoleWrite(int fd, const void* bytes, size_t n) {
  if (fd != 1 && fd != 2) return -1;
  ignoreBrokenPipes();
  size_t done = 0;
  while (done < n) {
    ssize_t w = write(fd, static_cast<const char*>(bytes) + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return done ? int64_t(done) : -1;
    done += size_t(w);
  }
  return int64_t(done);
}

int64_t platConsoleRead(void* bytes, size_t n) {
  for (;;) {
    ssize_t r = read(0, bytes, n);
    if (r < 0 && errno == EINTR) continue;
    return r < 0 ? -1 : int64_t(r);
  }
}

int64_t platWallClockMillis() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
