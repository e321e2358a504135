// Opening libraries on first use (see lazy_library.h).
#include "platform/linux/lazy_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The name pointer is kept, not copied, and compared with strcmp; the macros pass string literals,
// which live for the whole run.
struct OpenedLibrary {
  const char* file;
  void* handle;
};

std::mutex openMutex;
// A failed open is remembered as a null handle, so a missing library is not tried again. Once the
// table is full, further files are opened on every call without being recorded.
OpenedLibrary opened[8];  // one per library file named in lazy_library.h
int openedCount = 0;

}  // namespace

void* lazyLibrary(const char* file) {
  std::lock_guard<std::mutex> hold(openMutex);
  for (int i = 0; i < openedCount; i++)
    if (std::strcmp(opened[i].file, file) == 0) return opened[i].handle;
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (openedCount < int(sizeof opened / sizeof opened[0])) opened[openedCount++] = {file, handle};
  return handle;
}

void* lazySymbol(const char* file, const char* name) {
  void* library = lazyLibrary(file);
  void* fn = library ? dlsym(library, name) : nullptr;
  if (!fn) {
    std::fprintf(stderr, "zub: cannot load %s from %s (%s); reinstall it (scripts/setup.sh)\n", name, file,
                 library ? "function missing" : "library missing");
    std::fflush(stderr);
    // _Exit skips stdio flushing, hence the fflush just before it.
    std::_Exit(70);
  }
  return fn;
}
