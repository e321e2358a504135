// Containers: mapping "Yrv1" files and module resources into the VM arena,
// checking them once, the table of mapped containers in mapping order, the
// search for a container by name, entry lookup by binary search, and the
// logic of the resource natives of zub/sys/Vm.
#include "vm/classes/container.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/dialog.h"
#include "platform/fs.h"
#include "platform/memory.h"
#include "platform/module.h"
#include "platform/text.h"
#include "vm/classes/class_pool.h"
#include "vm/startup/errors.h"
#include "vm/startup/vm_state.h"

ContainerTable containers;

namespace {

constexpr uint64_t kMaxFileSize = uint64_t(1) << 30;  // larger files are refused
constexpr uint32_t kHeaderSize = 8;                   // magic + entry count

uint32_t be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | uint32_t(p[1]); }

// Offset of entry i (i may be N: the container's size).
uint32_t entryOffset(const uint8_t* base, uint32_t i) { return be32(base + kHeaderSize + 4 * i); }

// Name of the entry starting at `entry`: the name field without its trailing
// zero bytes.
void entryName(const uint8_t* entry, const uint8_t** name, uint32_t* length, uint32_t* fieldLength) {
  uint32_t l = be16(entry);
  uint32_t n = l;
  while (n > 0 && entry[2 + n - 1] == 0) n--;
  *name = entry + 2;
  *length = n;
  *fieldLength = l;
}

// Byte order of names: bytes over the shorter length, then the shorter first.
int compareNames(const uint8_t* a, uint32_t aLen, const uint8_t* b, uint32_t bLen) {
  uint32_t n = aLen < bLen ? aLen : bLen;
  int c = n ? std::memcmp(a, b, n) : 0;
  if (c != 0) return c;
  return aLen == bLen ? 0 : (aLen < bLen ? -1 : 1);
}

void showBox(const WString& text, const WString& title, uint32_t flags) {
  platMessageBox(0, text, title, flags);
}

void reportNotFound(const WString& what) {
  showBox(what, u"File Not Found", PLAT_MB_ICONEXCLAMATION);
}

// A fresh committed arena range holding a copy of the bytes (64 KiB aligned,
// so the class pool inside can be used in place).
bool copyIntoArena(const uint8_t* data, size_t size, PlatFileView* view) {
  if (size == 0 || size > kMaxFileSize) return false;
  void* r = platVirtualReserve(size);
  if (!r) return false;
  if (!platVirtualCommit(r, size)) {
    platVirtualRelease(r);
    return false;
  }
  std::memcpy(r, data, size);
  view->base = static_cast<const uint8_t*>(r);
  view->size = size;
  view->reservation = r;
  return true;
}

// Finishes a freshly mapped and checked container: pool inspection, then the
// record joins the table.
const uint8_t* appendContainer(ContainerFile& rec) {
  uint32_t poolLength = 0;
  const uint8_t* pool = findEntry(&rec, "_ClassPool_", 11, &poolLength, nullptr);
  rec.entryCount = be32(rec.base + 4);
  if (pool) {
    if (reinterpret_cast<uintptr_t>(rec.base) % 4 != 0) showBox(u"Not 32-bit aligned!", u"Error", 0);
    // A pool the class space rejects leaves the previous one current; the
    // container's plain entries are still served.
    (void)installClassPool(pool, poolLength);
    rec.stringPool = nullptr;
    rec.stringPoolLength = 0;
  } else {
    rec.stringPool = findEntry(&rec, "_UtfPool_", 9, &rec.stringPoolLength, nullptr);
    if (!rec.stringPool) rec.stringPoolLength = 0;
  }
  containers.files[containers.count] = rec;
  containers.count++;
  return rec.base;
}

// The file-name part of a path: after the last '\' or '/'.
WString fileNamePart(const WString& path) {
  size_t cut = path.find_last_of(u"\\/");
  return cut == WString::npos ? path : path.substr(cut + 1);
}

// Directory + '\' + name in a 260-character buffer; false when it does not
// fit (a cut path would name another file) or the directory is empty (the
// name alone would be looked up in the current directory).
bool joinPath(const char16_t* dir, const WString& name, WString* out) {
  WString d(dir, platWideLen(dir));
  if (d.empty()) return false;
  if (d.back() != u'\\' && d.back() != u'/') d += u'\\';
  d += name;
  if (d.size() >= size_t(PLAT_MAX_PATH)) return false;
  *out = d;
  return true;
}

}  // namespace

bool normalizeFilePath(const WString& path, char16_t out[260]) {
  size_t start = 0, end = path.size();
  if (end > start && path[start] == u'"') start++;
  if (end > start && path[end - 1] == u'"') end--;
  if (end - start >= size_t(PLAT_MAX_PATH)) return false;
  size_t n = 0;
  for (size_t i = start; i < end; i++) {
    char16_t c = path[i];
    if (c == 0) return false;  // a zero would silently shorten the path
    out[n++] = c == u'/' ? u'\\' : c;
  }
  out[n] = 0;
  return true;
}

uint8_t* readWholeFile(const WString& path, bool zeroTerminate, uint32_t* length) {
  char16_t norm[PLAT_MAX_PATH];
  if (!normalizeFilePath(path, norm)) return nullptr;
  PlatHandle f = platFileOpenRead(WString(norm));
  if (f == PLAT_INVALID_FILE) return nullptr;
  int64_t size = platFileSize(f);
  if (size < 0 || uint64_t(size) > kMaxFileSize) {
    platFileClose(f);
    return nullptr;
  }
  size_t total = size_t(size) + (zeroTerminate ? 1 : 0);
  uint8_t* buf = new (std::nothrow) uint8_t[total ? total : 1];
  if (!buf) {
    platFileClose(f);
    recordVmError(VM_ERR_NO_MEMORY, nullptr, nullptr, 0, nullptr, 0);
    return nullptr;
  }
  int64_t got = platFileRead(f, buf, size_t(size));
  platFileClose(f);
  if (got != size) {  // a read error or a file that shrank meanwhile
    delete[] buf;
    return nullptr;
  }
  if (zeroTerminate) buf[size] = 0;
  if (length) *length = uint32_t(total);
  return buf;
}

bool validateContainerBytes(const uint8_t* b, size_t size) {
  if (!b || size < kHeaderSize + 4 || size > 0xFFFFFFFFu) return false;
  if (std::memcmp(b, "Yrv1", 4) != 0) return false;
  uint64_t n = be32(b + 4);
  uint64_t tableEnd = kHeaderSize + 4 * (n + 1);
  if (tableEnd > size) return false;
  // The last offset is the container's size: a file with bytes after the
  // container, or one that is cut short, is not taken.
  if (entryOffset(b, uint32_t(n)) != size) return false;
  const uint8_t* prevName = nullptr;
  uint32_t prevLength = 0;
  for (uint32_t i = 0; i < n; i++) {
    uint64_t start = entryOffset(b, i), end = entryOffset(b, i + 1);
    // Each entry lies after the table and inside the bytes, and holds at
    // least its 2-byte name length; a later offset out of order is caught
    // at its own entry, before anything beyond the bytes is read.
    if (start < tableEnd || end < start + 2 || end > size) return false;
    if (start + 2 + be16(b + start) > end) return false;  // the name field must lie inside its entry
    const uint8_t* name;
    uint32_t nameLength, fieldLength;
    entryName(b + start, &name, &nameLength, &fieldLength);
    if (prevName && compareNames(prevName, prevLength, name, nameLength) >= 0) return false;
    prevName = name;
    prevLength = nameLength;
  }
  return true;
}

const uint8_t* mapContainerBytes(const uint8_t* data, size_t size, bool report, const WString& what) {
  if (containers.count >= MAX_CONTAINERS) {
    if (report) showBox(u"Too many zub files", u"Error", PLAT_MB_ICONEXCLAMATION);
    return nullptr;
  }
  ContainerFile rec;
  // The bytes of a module's own resource are mapped from its file where the
  // host allows it (nothing is read until used), copied otherwise. What is
  // checked is what is used: the arena's bytes, not the source.
  const bool placed = platMapModuleBytes(data, size, &rec.view) || copyIntoArena(data, size, &rec.view);
  if (!placed || !validateContainerBytes(rec.view.base, rec.view.size)) {
    platUnmapFileView(&rec.view);
    if (report) reportNotFound(what);
    return nullptr;
  }
  rec.fromResource = true;
  rec.base = rec.view.base;
  rec.size = uint32_t(rec.view.size);
  return appendContainer(rec);
}

const uint8_t* mapContainerFile(const WString& path, bool report) {
  if (containers.count >= MAX_CONTAINERS) {
    if (report) showBox(u"Too many yarv files", u"Error", PLAT_MB_ICONEXCLAMATION);
    return nullptr;
  }
  char16_t norm[PLAT_MAX_PATH];
  if (!normalizeFilePath(path, norm)) {
    if (report) reportNotFound(path);
    return nullptr;
  }
  WString normPath(norm);
  ContainerFile rec;
  rec.file = platFileOpenRead(normPath);
  if (rec.file != PLAT_INVALID_FILE) {
    if (platMapFileView(rec.file, &rec.view)) {
      rec.isView = true;
    } else {
      // No view: read the file and keep the bytes in the arena all the same.
      uint32_t length = 0;
      uint8_t* bytes = readWholeFile(normPath, false, &length);
      if (bytes) copyIntoArena(bytes, length, &rec.view);
      delete[] bytes;
    }
  }
  if (!validateContainerBytes(rec.view.base, rec.view.size)) {
    if (report) reportNotFound(normPath);
    closeContainer(&rec);
    return nullptr;
  }
  rec.base = rec.view.base;
  rec.size = uint32_t(rec.view.size);
  return appendContainer(rec);
}

const uint8_t* mapContainerResource(const WString& name, PlatModule module, bool report) {
  if (module == 0) return nullptr;
  if (containers.count >= MAX_CONTAINERS) {
    if (report) showBox(u"Too many zub files", u"Error", PLAT_MB_ICONEXCLAMATION);
    return nullptr;
  }
  WString resourceName = name.substr(0, name.find(u'.'));
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!platFindResource(module, platToUtf8(resourceName).c_str(), "ZubFile", &data, &size)) return nullptr;
  return mapContainerBytes(data, size, report, name);
}

// The search after the path as given: the modules' resources, then the
// given directories in order.
static const uint8_t* searchModulesAndDirs(const WString& path, bool report, bool withProgramDir) {
  char16_t norm[PLAT_MAX_PATH];
  WString name = fileNamePart(normalizeFilePath(path, norm) ? WString(norm) : path);
  const uint8_t* base = mapContainerResource(name, startup.launcherModule, false);
  if (!base) base = mapContainerResource(name, startup.vmModule, false);
  const char16_t* dirs[] = {startup.vmDir, startup.launcherDir, withProgramDir ? startup.programDir : u""};
  for (const char16_t* dir : dirs) {
    WString joined;
    if (!base && joinPath(dir, name, &joined)) base = mapContainerFile(joined, false);
  }
  if (!base && report) reportNotFound(name);
  return base;
}

const uint8_t* findSystemContainer(const WString& path, bool report) {
  return searchModulesAndDirs(path, report, false);
}

const uint8_t* findContainer(const WString& path, bool report) {
  const uint8_t* base = mapContainerFile(path, false);
  return base ? base : searchModulesAndDirs(path, report, true);
}

const char* containerProblem(const WString& path) {
  char16_t norm[PLAT_MAX_PATH];
  if (!normalizeFilePath(path, norm)) return "not found";
  WString p(norm);
  uint32_t attributes = 0;
  if (!platFsGetAttributes(p, &attributes)) return "not found";
  if (attributes & PLAT_ATTR_DIRECTORY) return "is a directory, not a zub container";
  if (!platFileExists(p)) return "is not a regular file";
  PlatHandle f = platFileOpenRead(p);
  if (f == PLAT_INVALID_FILE) return "cannot read";
  uint8_t head[4];
  int64_t size = platFileSize(f);
  int64_t got = size > 0 ? platFileRead(f, head, sizeof head) : 0;
  platFileClose(f);
  if (size == 0) return "is empty, not a zub container";
  if (got < 0) return "cannot read";
  if (got < 4 || std::memcmp(head, "Yrv1", 4) != 0) return "not a zub container";
  return "a damaged zub container";
}

// Binary search over the sorted offset table. Mapping checked the table and
// every name field, so every read below lies inside the container.
const uint8_t* findEntry(const ContainerFile* c, const char* name, uint32_t nameLength,
                         uint32_t* dataLength, const uint8_t** stringPool) {
  if (!c || !c->base || !name) return nullptr;
  const uint8_t* base = c->base;
  uint32_t lo = 0, hi = be32(base + 4);
  if (hi == 0) return nullptr;
  const uint8_t* wanted = reinterpret_cast<const uint8_t*>(name);
  for (;;) {
    uint32_t mid = lo + (hi - lo) / 2;
    uint32_t start = entryOffset(base, mid);
    const uint8_t* entryNameBytes;
    uint32_t entryLength, fieldLength;
    entryName(base + start, &entryNameBytes, &entryLength, &fieldLength);
    int c2 = compareNames(wanted, nameLength, entryNameBytes, entryLength);
    if (c2 == 0) {
      if (dataLength) *dataLength = entryOffset(base, mid + 1) - start - 2 - fieldLength;
      if (stringPool) *stringPool = c->stringPool;
      return base + start + 2 + fieldLength;
    }
    if (mid == lo) return nullptr;
    if (c2 < 0)
      hi = mid;
    else
      lo = mid;
  }
}

const uint8_t* findEntryInAll(const char* name, uint32_t nameLength, uint32_t* dataLength,
                              const uint8_t** stringPool) {
  for (int i = 0; i < containers.count; i++) {
    const uint8_t* data = findEntry(&containers.files[i], name, nameLength, dataLength, stringPool);
    if (data) return data;
  }
  return nullptr;
}

const ContainerFile* containerHolding(const void* address, uint64_t length) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  for (int i = 0; i < containers.count; i++) {
    const ContainerFile& c = containers.files[i];
    uintptr_t b = reinterpret_cast<uintptr_t>(c.base);
    if (a >= b && a - b <= c.size && length <= c.size - (a - b)) return &c;
  }
  return nullptr;
}

void closeContainer(ContainerFile* c) {
  if (!c) return;
  platUnmapFileView(&c->view);
  if (c->file != PLAT_INVALID_FILE) platFileClose(c->file);
  *c = ContainerFile();
}

void closeAllContainers() {
  for (int i = 0; i < containers.count; i++) closeContainer(&containers.files[i]);
  containers.count = 0;
}

bool resourceLookup(const char* name, uint32_t nameLength, uint32_t* address, uint32_t* length) {
  if (!name) return false;
  uint32_t len = 0;
  const uint8_t* data = findEntryInAll(name, nameLength, &len, nullptr);
  if (!data) return false;
  *address = platAddressWord(data);
  *length = len;
  return true;
}

ResourceCopyResult resourceCopy(uint32_t address, int32_t offset, uint8_t* dest, int32_t destLength,
                                int32_t destIndex, int32_t count) {
  if (address == 0 || !dest) return RESOURCE_COPY_NULL_POINTER;
  if (destIndex < 0 || count < 0 || destLength < 0 || int64_t(destIndex) + count > destLength)
    return RESOURCE_COPY_INDEX_OUT_OF_BOUNDS;
  if (offset < 0) return RESOURCE_COPY_OUTSIDE_CONTAINER;
  uint64_t from = uint64_t(address) + uint64_t(offset);
  if (from > 0xFFFFFFFFu) return RESOURCE_COPY_OUTSIDE_CONTAINER;
  const void* src = platWordAddress(uint32_t(from));
  if (!containerHolding(src, uint64_t(count))) return RESOURCE_COPY_OUTSIDE_CONTAINER;
  if (count > 0) std::memcpy(dest + destIndex, src, size_t(count));
  return RESOURCE_COPY_OK;
}
