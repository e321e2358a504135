// Files for reading and whole-file views inside the VM arena. A view is a
// copy of the file read into committed arena pages: a shared mapping of a file
// that another process truncates would fault on access, a copy cannot.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "platform/memory.h"
#include "platform/text.h"

namespace {

// Never destroyed: other threads may still read files while the process exits.
std::mutex& g_filesLock = *new std::mutex;
std::unordered_map<uint32_t, int>& g_files = *new std::unordered_map<uint32_t, int>;  // handle -> descriptor
uint32_t g_nextFile = 1;

int fdOf(PlatHandle f) {
  std::lock_guard<std::mutex> g(g_filesLock);
  auto it = g_files.find(f);
  return it == g_files.end() ? -1 : it->second;
}

}  // namespace

PlatHandle platFileOpenRead(const WString& path) {
  std::string host = platHostPath(path);
  if (host.empty()) return PLAT_INVALID_FILE;
  // Opened without waiting (a FIFO would wait for a writer), and only
  // regular files are kept: a FIFO or a device never blocks the caller.
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return PLAT_INVALID_FILE;
  struct stat st;
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return PLAT_INVALID_FILE;
  }
  std::lock_guard<std::mutex> g(g_filesLock);
  uint32_t h = g_nextFile++;
  if (g_nextFile == PLAT_INVALID_FILE) g_nextFile = 1;
  g_files[h] = fd;
  return h;
}

int64_t platFileRead(PlatHandle f, void* buf, size_t n) {
  int fd = fdOf(f);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < n) {
    ssize_t r = read(fd, static_cast<char*>(buf) + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    done += size_t(r);
  }
  return int64_t(done);
}

int64_t platFileSize(PlatHandle f) {
  int fd = fdOf(f);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return -1;
  return int64_t(st.st_size);
}

void platFileClose(PlatHandle f) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> g(g_filesLock);
    auto it = g_files.find(f);
    if (it == g_files.end()) return;
    fd = it->second;
    g_files.erase(it);
  }
  close(fd);
}

bool platFileExists(const WString& path) {
  struct stat st;
  std::string host = platHostPath(path);
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool platMapFileView(PlatHandle f, PlatFileView* view) {
  int fd = fdOf(f);
  int64_t size = platFileSize(f);
  if (fd < 0 || size <= 0 || size > int64_t(1) << 30) return false;
  void* r = platVirtualReserve(size_t(size));
  if (!r || !platVirtualCommit(r, size_t(size))) {
    if (r) platVirtualRelease(r);
    return false;
  }
  size_t done = 0;
  while (done < size_t(size)) {
    ssize_t n = pread(fd, static_cast<char*>(r) + done, size_t(size) - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  if (done != size_t(size)) {  // the file shrank while it was read
    platVirtualRelease(r);
    return false;
  }
  view->base = static_cast<const uint8_t*>(r);
  view->size = size_t(size);
  view->reservation = r;
  return true;
}

void platUnmapFileView(PlatFileView* view) {
  if (view->reservation) platVirtualRelease(view->reservation);
  *view = PlatFileView();
}

bool platDeletePath(const WString& path) {
  std::string host = platHostPath(path);
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0) return false;
  return (S_ISDIR(st.st_mode) ? rmdir(host.c_str()) : unlink(host.c_str())) == 0;
}
