// The file system over POSIX: a small table of open descriptors behind 16-bit
// handles, path questions with stat, listings with opendir and a wildcard
// matcher of our own ('*' and '?' only, ignoring case), renames that never
// replace a target, and file times converted between the platform's 100 ns
// units since 1601 and the host's seconds since 1970.
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/text.h"

namespace {

// Handles are slot indices in g_descriptors; addDescriptor stops growing the table once it holds
// slots 0 to 65535, so every handle fits in 16 bits.
constexpr uint32_t MAX_HANDLES = 65535;
// Seconds between 1 January 1601 and 1 January 1970.
constexpr int64_t EPOCH_DIFFERENCE = 11644473600LL;

// Per thread, so the code read by platFsLastError belongs to the calling thread's latest call; 0
// means that call succeeded.
thread_local int t_lastError = 0;

// Never destroyed: a thread may still close a file while the process exits.
std::mutex& g_lock = *new std::mutex;
// Slot i holds the descriptor for handle i, or -1 when free; slot 0 stays -1 so 0 is never handed
// out as a handle.
std::vector<int>& g_descriptors = *new std::vector<int>(1, -1);  // slot 0 unused

// Records a code chosen here rather than by the host and hands it back, so callers can write
// "return fail(E), value" in one statement.
int fail(int code) {
  t_lastError = code;
  return code;
}
// Takes the code from errno after a failed host call, using EIO if errno is 0, and returns false
// so boolean callers can return it directly.
bool failed() {
  t_lastError = errno ? errno : EIO;
  return false;
}
bool succeeded() {
  t_lastError = 0;
  return true;
}

// Gives -1 for handle 0, for a handle past the table and for a closed slot, so callers need a
// single test.
int descriptorOf(PlatHandle f) {
  std::lock_guard<std::mutex> g(g_lock);
  if (f == 0 || f >= g_descriptors.size()) return -1;
  return g_descriptors[f];
}

// Reuses the lowest free slot before growing, so closed handle numbers come back: after closing
// handle 2 of handles 1 to 3, the next open returns 2.
PlatHandle addDescriptor(int fd) {
  std::lock_guard<std::mutex> g(g_lock);
  for (uint32_t i = 1; i < g_descriptors.size(); i++) {
    if (g_descriptors[i] < 0) {
      g_descriptors[i] = fd;
      return i;
    }
  }
  if (g_descriptors.size() > MAX_HANDLES) return PLAT_INVALID_FILE;
  g_descriptors.push_back(fd);
  return PlatHandle(g_descriptors.size() - 1);
}

// Example: tv_sec 0 and tv_nsec 500 give (0 + 11644473600) * 10000000 + 5 = 116444736000000005;
// nanoseconds below 100 are dropped.
PlatFileTime fromTimespec(const struct timespec& ts) {
  return (int64_t(ts.tv_sec) + EPOCH_DIFFERENCE) * 10000000LL + ts.tv_nsec / 100;
}

struct timespec toTimespec(PlatFileTime t) {
  struct timespec ts;
  int64_t units = t - EPOCH_DIFFERENCE * 10000000LL;
  int64_t sec = units / 10000000LL, rest = units % 10000000LL;
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder; borrowing
  // one second keeps tv_nsec in [0, 1e9). Example: one unit before 1970 gives sec 0 and rest -1,
  // then sec -1 and tv_nsec 999999900.
  if (rest < 0) {
    rest += 10000000LL;
    sec--;
  }
  ts.tv_sec = time_t(sec);
  ts.tv_nsec = long(rest * 100);
  return ts;
}

// The last path component of a host path ("" for "/").
std::string lastComponent(const std::string& host) {
  // Trailing slashes are skipped but a lone leading one is kept: "/a/b/" yields "b", while "/"
  // keeps end at 1, so rfind finds the slash at 0 and the result is "".
  size_t end = host.size();
  while (end > 1 && host[end - 1] == '/') end--;
  size_t slash = host.rfind('/', end - 1);
  return slash == std::string::npos ? host.substr(0, end) : host.substr(slash + 1, end - slash - 1);
}

uint32_t attributesOf(const struct stat& st, const std::string& name) {
  uint32_t a = 0;
  if (S_ISDIR(st.st_mode)) a |= PLAT_ATTR_DIRECTORY;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= PLAT_ATTR_READONLY;
  // A name starting with a dot is hidden, but "." alone and ".." are not.
  if (name.size() > 1 && name[0] == '.' && name != "..") a |= PLAT_ATTR_HIDDEN;
  // NORMAL is reported only when none of the other attributes applies.
  return a ? a : uint32_t(PLAT_ATTR_NORMAL);
}

// Fills an entry from the host path; false when it does not exist.
bool entryOf(const std::string& host, const std::string& name, PlatDirEntry* e) {
  struct statx sx;
  // statx is asked for the birth time, which some file systems do not keep; stx_mask says whether
  // it came back.
  if (statx(AT_FDCWD, host.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  struct stat st;
  // Both calls follow symbolic links, so a link is described by its target.
  if (stat(host.c_str(), &st) != 0) return false;
  e->name = platFromUtf8(name);
  e->attributes = attributesOf(st, name);
  // Directories report size 0 whatever the host reports for them.
  e->size = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
  e->lastWriteTime = fromTimespec(st.st_mtim);
  e->lastAccessTime = fromTimespec(st.st_atim);
  if (sx.stx_mask & STATX_BTIME) {
    struct timespec b = {time_t(sx.stx_btime.tv_sec), long(sx.stx_btime.tv_nsec)};
    e->creationTime = fromTimespec(b);
  } else {
    // Without a birth time, creation is reported as the inode change time.
    e->creationTime = fromTimespec(st.st_ctim);
  }
  return true;
}

char16_t foldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  // Besides ASCII, the Latin-1 capitals U+00C0 to U+00DE fold to lower case, except U+00D7, which
  // is not a letter; every other character compares exactly.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  return c;
}

// Wildcard match of a whole name: '*' any run, '?' one character.
bool wildMatch(const WString& pattern, const WString& name) {
  // starP and starN remember the last '*' and the name position it was tried at; on a mismatch the
  // star absorbs one more character and matching resumes after it. Example: "*.txt" against
  // "A.TXT" fails at 'A', retries from position 1 and then matches without regard to case.
  size_t p = 0, n = 0, starP = WString::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || foldCase(pattern[p]) == foldCase(name[n]))) {
      p++;
      n++;
    } else if (starP != WString::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') p++;
  // Trailing stars match an empty rest, so "abc*" matches "abc".
  return p == pattern.size();
}

}  // namespace

int platFsLastError() { return t_lastError; }

// Uses the GNU strerror_r, which returns a pointer to either buf or a static string; code 0 and
// codes the library calls unknown both give an empty text.
std::string platFsErrorText(int code) {
  if (code == 0) return std::string();
  char buf[256];
  const char* s = strerror_r(code, buf, sizeof buf);
  if (!s || std::strncmp(s, "Unknown error", 13) == 0) return std::string();
  return std::string(s);
}

PlatHandle platFsOpen(const WString& path, bool read, bool write, bool create) {
  std::string host = platHostPath(path);
  // A request for neither reading nor writing is refused as if the path were missing.
  if (host.empty() || (!read && !write)) {
    fail(ENOENT);
    return PLAT_INVALID_FILE;
  }
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  if (create) flags |= O_CREAT;
  // The 0666 mode is reduced by the process umask; without create, a missing file fails in open
  // with ENOENT.
  int fd = open(host.c_str(), flags, 0666);
  if (fd < 0) {
    failed();
    return PLAT_INVALID_FILE;
  }
  struct stat st;
  // open succeeds on a directory opened for reading, so directories are caught here and reported
  // as EISDIR.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    fail(EISDIR);
    return PLAT_INVALID_FILE;
  }
  PlatHandle h = addDescriptor(fd);
  // The handle table is full: the new descriptor is closed and EMFILE reported.
  if (h == PLAT_INVALID_FILE) {
    close(fd);
    fail(EMFILE);
    return h;
  }
  succeeded();
  return h;
}

// One read call, so fewer than n bytes may come back, and 0 at the end of the file; only EINTR is
// retried.
int64_t platFsReadSome(PlatHandle f, void* buf, size_t n) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), -1;
  ssize_t r;
  do r = read(fd, buf, n); while (r < 0 && errno == EINTR);
  if (r < 0) return failed(), -1;
  succeeded();
  return r;
}

// Likewise one write call, which may write only part of buf; callers must loop for the rest.
int64_t platFsWriteSome(PlatHandle f, const void* buf, size_t n) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), -1;
  ssize_t r;
  do r = write(fd, buf, n); while (r < 0 && errno == EINTR);
  if (r < 0) return failed(), -1;
  succeeded();
  return r;
}

int64_t platFsSeek(PlatHandle f, int64_t position) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), -1;
  // Only absolute positions are accepted; a position past the end is allowed by lseek and stays a
  // gap until written.
  if (position < 0) return fail(EINVAL), -1;
  off_t r = lseek(fd, off_t(position), SEEK_SET);
  if (r < 0) return failed(), -1;
  succeeded();
  return r;
}

int64_t platFsPosition(PlatHandle f) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), -1;
  off_t r = lseek(fd, 0, SEEK_CUR);
  if (r < 0) return failed(), -1;
  succeeded();
  return r;
}

int64_t platFsLength(PlatHandle f) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), -1;
  struct stat st;
  if (fstat(fd, &st) != 0) return failed(), -1;
  succeeded();
  return st.st_size;
}

// ftruncate shrinks the file or extends it with zero bytes; the file position is not moved.
bool platFsSetLength(PlatHandle f, int64_t length) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), false;
  if (length < 0) return fail(EINVAL), false;
  int r;
  do r = ftruncate(fd, off_t(length)); while (r < 0 && errno == EINTR);
  return r == 0 ? succeeded() : failed();
}

bool platFsSync(PlatHandle f) {
  int fd = descriptorOf(f);
  if (fd < 0) return fail(EBADF), false;
  return fsync(fd) == 0 ? succeeded() : failed();
}

bool platFsClose(PlatHandle f) {
  int fd;
  {
    std::lock_guard<std::mutex> g(g_lock);
    // The slot is freed under the lock before close runs, so a second close of the same handle
    // gets EBADF, and the number may already belong to a newly opened file.
    if (f == 0 || f >= g_descriptors.size() || g_descriptors[f] < 0) return fail(EBADF), false;
    fd = g_descriptors[f];
    g_descriptors[f] = -1;
  }
  // A failing close still releases the descriptor; its error (a write that
  // did not reach the disk) is reported.
  return close(fd) == 0 ? succeeded() : failed();
}

// Records no error; -1 means an unknown or closed handle.
int platFsDescriptor(PlatHandle f) { return descriptorOf(f); }

bool platFsGetAttributes(const WString& path, uint32_t* attributes) {
  std::string host = platHostPath(path);
  struct stat st;
  if (host.empty()) return fail(ENOENT), false;
  if (stat(host.c_str(), &st) != 0) return failed();
  *attributes = attributesOf(st, lastComponent(host));
  return succeeded();
}

bool platFsSetAttributes(const WString& path, uint32_t attributes) {
  std::string host = platHostPath(path);
  struct stat st;
  if (host.empty()) return fail(ENOENT), false;
  if (stat(host.c_str(), &st) != 0) return failed();
  // Masking with 07777 keeps the setuid, setgid and sticky bits along with the permission bits.
  mode_t mode = st.st_mode & 07777;
  // Read-only is the one attribute a POSIX mode carries: no write bits at all.
  mode_t want = (attributes & PLAT_ATTR_READONLY) ? (mode & ~mode_t(0222))
                : (mode & 0222) ? mode
                                : (mode | S_IWUSR);
  // Example: 0644 with READONLY becomes 0444; 0444 without it becomes 0644; 0640 without it is
  // unchanged, so chmod is skipped. Attributes other than read-only are ignored.
  if (want != mode && chmod(host.c_str(), want) != 0) return failed();
  return succeeded();
}

bool platFsCreateDirectory(const WString& path) {
  std::string host = platHostPath(path);
  if (host.empty()) return fail(ENOENT), false;
  // The 0777 mode is reduced by the umask; only the last component is created, and an existing
  // path fails with EEXIST.
  return mkdir(host.c_str(), 0777) == 0 ? succeeded() : failed();
}

bool platFsRemoveDirectory(const WString& path) {
  std::string host = platHostPath(path);
  if (host.empty()) return fail(ENOENT), false;
  // rmdir removes only empty directories.
  return rmdir(host.c_str()) == 0 ? succeeded() : failed();
}

bool platFsDeleteFile(const WString& path) {
  std::string host = platHostPath(path);
  struct stat st;
  if (host.empty()) return fail(ENOENT), false;
  // lstat does not follow links, so a symbolic link to a directory is unlinked as a link while a
  // real directory is refused.
  if (lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EISDIR), false;
  return unlink(host.c_str()) == 0 ? succeeded() : failed();
}

bool platFsRename(const WString& from, const WString& to) {
  std::string a = platHostPath(from), b = platHostPath(to);
  if (a.empty() || b.empty()) return fail(ENOENT), false;
  // RENAME_NOREPLACE makes the kernel fail with EEXIST rather than replace b.
  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return succeeded();
  // EINVAL comes from file systems that do not support the flag and ENOSYS from kernels without
  // renameat2; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return failed();
  // File systems without the no-replace form: refuse an existing target first.
  struct stat st;
  if (lstat(b.c_str(), &st) == 0) return fail(EEXIST), false;
  return rename(a.c_str(), b.c_str()) == 0 ? succeeded() : failed();
}

bool platFsSetLastWriteTime(const WString& path, PlatFileTime time) {
  std::string host = platHostPath(path);
  if (host.empty()) return fail(ENOENT), false;
  struct timespec times[2];
  // With UTIME_OMIT the access time is left unchanged and its tv_sec is ignored; flags 0 follow a
  // symbolic link to its target.
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = toTimespec(time);
  return utimensat(AT_FDCWD, host.c_str(), times, 0) == 0 ? succeeded() : failed();
}

bool platFsGetLastWriteTime(const WString& path, PlatFileTime* time) {
  std::string host = platHostPath(path);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return failed();
  *time = fromTimespec(st.st_mtim);
  return succeeded();
}

bool platFsFind(const WString& pattern, std::vector<PlatDirEntry>* entries) {
  entries->clear();
  std::string host = platHostPath(pattern);
  if (host.empty()) return fail(ENOENT), false;
  // Only the last component may hold wildcards and the directory part is used literally: "." when
  // there is no slash, "/" for a pattern such as "/x*".
  size_t slash = host.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  std::string last = slash == std::string::npos ? host : host.substr(slash + 1);
  if (last.find_first_of("*?") == std::string::npos) {
    PlatDirEntry e;
    // Without wildcards the pattern names one entry; ".", ".." and an empty last component (a
    // trailing slash) are reported as not found.
    if (last.empty() || last == "." || last == ".." || !entryOf(host, last, &e)) return fail(ENOENT), false;
    entries->push_back(e);
    return succeeded();
  }
  // "*.*" is widened to "*" so names without a dot are listed too.
  WString mask = platFromUtf8(last == "*.*" ? std::string("*") : last);
  DIR* d = opendir(dir.c_str());
  if (!d) return failed();
  // Entries come in readdir order, unsorted; one that vanishes before entryOf reads it is skipped,
  // and an empty listing still counts as success.
  while (struct dirent* de = readdir(d)) {
    std::string name = de->d_name;
    if (name == "." || name == "..") continue;
    if (!wildMatch(mask, platFromUtf8(name))) continue;
    PlatDirEntry e;
    std::string full = dir == "/" ? "/" + name : dir + "/" + name;
    if (entryOf(full, name, &e)) entries->push_back(e);
  }
  closedir(d);
  return succeeded();
}

PlatFileTime platFsNow() {
  struct timespec ts;
  // On failure the result is 0, the start of 1601.
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return 0;
  return fromTimespec(ts);
}

bool platFsTimeToLocal(PlatFileTime t, PlatFsDateTime* out) {
  struct timespec ts = toTimespec(t);
  struct tm tm;
  // localtime_r applies the local time zone and daylight saving.
  if (!localtime_r(&ts.tv_sec, &tm)) return false;
  out->year = tm.tm_year + 1900;
  out->month = tm.tm_mon + 1;
  // dayOfWeek counts from Sunday as 0.
  out->dayOfWeek = tm.tm_wday;
  out->day = tm.tm_mday;
  out->hour = tm.tm_hour;
  out->minute = tm.tm_min;
  out->second = tm.tm_sec;
  out->millis = int(ts.tv_nsec / 1000000);
  return true;
}

bool platFsLocalToTime(const PlatFsDateTime& in, PlatFileTime* out) {
  // The day is checked only against 31; mktime normalises a date such as 31 April into 1 May.
  if (in.month < 1 || in.month > 12 || in.day < 1 || in.day > 31 || in.hour < 0 || in.hour > 23 ||
      in.minute < 0 || in.minute > 59 || in.second < 0 || in.second > 59 || in.millis < 0 || in.millis > 999 ||
      in.year < 1601 || in.year > 30827)
    return false;
  struct tm tm = {};
  tm.tm_year = in.year - 1900;
  tm.tm_mon = in.month - 1;
  tm.tm_mday = in.day;
  tm.tm_hour = in.hour;
  tm.tm_min = in.minute;
  tm.tm_sec = in.second;
  // -1 lets mktime decide whether daylight saving is in effect on that date.
  tm.tm_isdst = -1;
  // mktime returns -1 both on failure and for one second before 1970, so errno is cleared first to
  // tell the two apart.
  errno = 0;
  time_t s = mktime(&tm);
  // On success each millisecond adds 10000 units of 100 ns.
  if (s == time_t(-1) && errno != 0) return false;
  *out = (int64_t(s) + EPOCH_DIFFERENCE) * 10000000LL + int64_t(in.millis) * 10000;
  return true;
}

WString platFsHomeDirectory() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME gives "/"; trailing slashes are trimmed, but a lone "/" is kept.
  std::string h = home && *home ? home : "/";
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  return platFromUtf8(h);
}

WString platFsDataDirectory() {
  // A non-empty override variable wins over the XDG rule and the home fallback.
  const char* zubHome = std::getenv("ZUB_HOME");
  if (zubHome && *zubHome) {
    std::string h = zubHome;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return platFromUtf8(h);
  }
  // The registry's folder rule: an absolute $XDG_DATA_HOME, else ~/.local/share.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and the home fallback used instead.
  if (xdg && xdg[0] == '/') {
    std::string x = xdg;
    while (x.size() > 1 && x.back() == '/') x.pop_back();
    return platFromUtf8(x == "/" ? "/zub" : x + "/zub");
  }
  WString home = platFsHomeDirectory();
  // A home of "/" is dropped so the result starts with "/.local" instead of "//.local".
  return (home == u"/" ? WString() : home) + u"/.local/share/zub";
}

WString platFsTempDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string t = tmp && *tmp ? tmp : "/tmp";
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  return platFromUtf8(t);
}

WString platFsCurrentDirectory() {
  std::string dir(256, '\0');
  // The buffer starts at 256 bytes and doubles on ERANGE; past about 1 MiB, or on any other error,
  // the result is empty.
  while (getcwd(dir.data(), dir.size()) == nullptr) {
    if (errno != ERANGE || dir.size() > (1u << 20)) return WString();
    dir.resize(dir.size() * 2);
  }
  // getcwd writes a terminated string shorter than the buffer, so the zero padding after it is cut
  // off.
  dir.resize(std::strlen(dir.c_str()));
  return platFromUtf8(dir);
}
