// Modules: their file names (dladdr, /proc/self/exe), the resources each
// module declares for itself, and run-time library loading (dlopen).
#include "platform/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <limits.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace {

struct ModuleResources {
  PlatModule module;
  const PlatResource* table;
  size_t count;
};

std::mutex& resourcesLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::vector<ModuleResources>& resourceTables() {
  static std::vector<ModuleResources>* v = new std::vector<ModuleResources>;
  return *v;
}

// The main program's load address, to tell it from shared libraries.
PlatModule mainProgram() {
  static PlatModule base = [] {
    Dl_info info{};
    void* self = dlopen(nullptr, RTLD_NOW);
    void* sym = self ? dlsym(self, "main") : nullptr;
    if (sym && dladdr(sym, &info)) return reinterpret_cast<PlatModule>(info.dli_fbase);
    return PlatModule(0);
  }();
  return base;
}

}  // namespace

PlatModule platModuleOf(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return 0;
  return reinterpret_cast<PlatModule>(info.dli_fbase);
}

WString platModuleFileName(PlatModule module) {
  if (module == 0) return WString();
  Dl_info info{};
  char buf[PATH_MAX];
  if (!dladdr(reinterpret_cast<const void*>(module), &info) || !info.dli_fname) return WString();
  if (module == mainProgram() || info.dli_fname[0] == '\0') {
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return WString();
    return platFromUtf8(buf, size_t(n));
  }
  if (realpath(info.dli_fname, buf)) return platFromUtf8(std::string(buf));
  return platFromUtf8(std::string(info.dli_fname));
}

void platSetModuleResources(PlatModule self, const PlatResource* table, size_t count) {
  std::lock_guard<std::mutex> g(resourcesLock());
  for (auto& m : resourceTables())
    if (m.module == self) {
      m.table = table;
      m.count = count;
      return;
    }
  resourceTables().push_back({self, table, count});
}

bool platFindResource(PlatModule module, const char* name, const char* type, const uint8_t** data,
                      uint32_t* size) {
  std::lock_guard<std::mutex> g(resourcesLock());
  for (const auto& m : resourceTables()) {
    if (m.module != module) continue;
    for (size_t i = 0; i < m.count; i++) {
      if (strcasecmp(m.table[i].name, name) == 0 && strcasecmp(m.table[i].type, type) == 0) {
        *data = m.table[i].data;
        *size = m.table[i].size;
        return true;
      }
    }
  }
  return false;
}

PlatModule platLoadLibrary(const WString& nameOrPath) {
  std::string name = platHostPath(nameOrPath);
  if (name.empty()) return 0;
  void* h = nullptr;
  if (name.find('/') == std::string::npos) {
    // A bare name: next to the calling module first.
    WString self = platModuleFileName(platModuleOf(reinterpret_cast<const void*>(&platLoadLibrary)));
    std::string dir = platToUtf8(self);
    dir = dir.substr(0, dir.rfind('/') + 1);
    if (!dir.empty()) h = dlopen((dir + name).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  }
  if (!h) h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!h) return 0;
  // The module is named by its load address; the dlopen reference is kept
  // until platFreeLibrary. Its code stays mapped even then (RTLD_NODELETE):
  // pointers into it (bound natives, static objects) may outlive the
  // reference.
  link_map* lm = nullptr;
  if (dlinfo(h, RTLD_DI_LINKMAP, &lm) != 0 || !lm || lm->l_addr == 0) {
    dlclose(h);
    return 0;
  }
  return PlatModule(lm->l_addr);
}

void* platGetProcAddress(PlatModule module, const char* name) {
  if (module == 0) return nullptr;
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(module), &info) || !info.dli_fname) return nullptr;
  void* h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!h) return nullptr;
  void* sym = dlsym(h, name);
  dlclose(h);  // drop the reference RTLD_NOLOAD added
  // dlsym also answers with symbols of the libraries the module depends on
  // (a library asked for "exit" would hand out the C library's): only a
  // symbol the module itself defines is its export.
  Dl_info where{};
  if (!sym || !dladdr(sym, &where) || reinterpret_cast<PlatModule>(where.dli_fbase) != module) return nullptr;
  return sym;
}

void platFreeLibrary(PlatModule module) {
  Dl_info info{};
  if (module == 0 || !dladdr(reinterpret_cast<const void*>(module), &info) || !info.dli_fname) return;
  void* h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!h) return;
  dlclose(h);  // the reference just taken
  dlclose(h);  // the reference platLoadLibrary took
}

namespace {

// Where the file bytes of a loaded address come from: the module's file name
// and the file offset, found through the loader's program headers.
struct ImageSource {
  const uint8_t* address = nullptr;
  std::string path;
  off_t offset = -1;
};

int findImageSource(struct dl_phdr_info* info, size_t, void* context) {
  auto* source = static_cast<ImageSource*>(context);
  const auto at = reinterpret_cast<uintptr_t>(source->address);
  for (int i = 0; i < info->dlpi_phnum; i++) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (at < start || at >= start + ph.p_filesz) continue;
    source->offset = off_t(ph.p_offset + (at - start));
    source->path = info->dlpi_name ? info->dlpi_name : "";
    return 1;
  }
  return 0;
}

// The device and inode of the file the loader mapped at an address (from
// /proc/self/maps), so that a file replaced on disk since is not used.
bool mappedFileIdentity(const void* address, dev_t* dev, ino_t* inode) {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return false;
  const auto at = reinterpret_cast<uintptr_t>(address);
  char line[512];
  bool found = false;
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0, offset = 0, inodeNumber = 0;
    unsigned major = 0, minor = 0;
    char perms[8];
    if (std::sscanf(line, "%lx-%lx %7s %lx %x:%x %lu", &start, &end, perms, &offset, &major, &minor,
                    &inodeNumber) != 7)
      continue;
    if (at < start || at >= end) continue;
    *dev = makedev(major, minor);
    *inode = ino_t(inodeNumber);
    found = inodeNumber != 0;
    break;
  }
  std::fclose(maps);
  return found;
}

}  // namespace

bool platMapModuleBytes(const uint8_t* data, size_t size, PlatFileView* view) {
  const long page = sysconf(_SC_PAGESIZE);
  if (!data || size == 0 || page <= 0 || reinterpret_cast<uintptr_t>(data) % uintptr_t(page) != 0) return false;
  ImageSource source;
  source.address = data;
  if (!dl_iterate_phdr(findImageSource, &source) || source.offset < 0 || source.offset % page != 0) return false;
  if (source.path.empty()) return false;  // the program itself: its name is not given here
  dev_t dev = 0;
  ino_t inode = 0;
  if (!mappedFileIdentity(data, &dev, &inode)) return false;
  const int fd = open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && st.st_dev == dev && st.st_ino == inode &&
            uint64_t(source.offset) + size <= uint64_t(st.st_size);
  void* range = ok ? platVirtualReserve(size) : nullptr;
  if (range && mmap(range, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, source.offset) == MAP_FAILED) {
    platVirtualRelease(range);
    range = nullptr;
  }
  close(fd);
  if (!range) return false;
  view->base = static_cast<const uint8_t*>(range);
  view->size = size;
  view->reservation = range;
  return true;
}
