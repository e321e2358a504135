// Modules: their file names (dladdr, /proc/self/exe), the resources each
// module declares for itself, and run-time library loading (dlopen).
#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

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
