// Read-only file views with mmap. Before bytes are copied out of a view the
// file's current size is checked: touching a mapped page past the end of a
// file that shrank would raise SIGBUS, so such bytes are read with pread
// instead (and are missing when the file no longer holds them).
#include "platform/mapping.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fs.h"
#include "platform/memory.h"

namespace {
// The address of an empty view: valid, never read.
const uint8_t g_emptyView[1] = {0};
}  // namespace

uint32_t platMappingGranularity() { return platAllocationGranularity(); }

bool platMappingPossible(PlatHandle file) {
  int fd = platFsDescriptor(file);
  struct stat st;
  return fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

const uint8_t* platMappingView(PlatHandle file, int64_t offset, size_t length) {
  int fd = platFsDescriptor(file);
  if (fd < 0 || offset < 0) return nullptr;
  if (length == 0) return g_emptyView;
  void* p = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, off_t(offset));
  return p == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(p);
}

void platMappingUnview(const uint8_t* base, size_t length) {
  if (!base || base == g_emptyView || length == 0) return;
  munmap(const_cast<uint8_t*>(base), length);
}

bool platMappingCopy(PlatHandle file, const uint8_t* at, int64_t pos, void* dst, size_t n) {
  if (n == 0) return true;
  int fd = platFsDescriptor(file);
  struct stat st;
  if (fd < 0 || pos < 0 || fstat(fd, &st) != 0) return false;
  if (at && at != g_emptyView && uint64_t(st.st_size) >= uint64_t(pos) + n) {
    std::memcpy(dst, at, n);
    return true;
  }
  // The file changed underneath: read what it still holds.
  size_t done = 0;
  while (done < n) {
    ssize_t r = pread(fd, static_cast<uint8_t*>(dst) + done, n - done, off_t(pos + int64_t(done)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += size_t(r);
  }
  return true;
}
