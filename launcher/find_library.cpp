// Finding and loading the VM library for the launcher.
#include "launcher/find_library.h"

#include <limits.h>
#include <stdlib.h>

#include <string>

#include "platform/module.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

const char16_t* const kLocalCandidates[] = {u"libzub.so", u"../lib/libzub.so"};

// The resolved path of an existing file, empty when it does not exist.
WString existingFile(const WString& path) {
  char resolved[PATH_MAX];
  if (!realpath(platToUtf8(path).c_str(), resolved)) return WString();
  return platFromUtf8(std::string(resolved));
}

}  // namespace

WString launchFolderOf(const WString& path) {
  size_t slash = path.rfind(u'/');
  return slash == WString::npos ? WString() : path.substr(0, slash + 1);
}

WString launchLocalLibrary(const WString& launcherPath) {
  WString folder = launchFolderOf(launcherPath);
  if (folder.empty()) return WString();
  for (const char16_t* candidate : kLocalCandidates) {
    WString found = existingFile(folder + candidate);
    if (!found.empty()) return found;
  }
  return WString();
}

WString launchRegisteredLibrary() {
  PlatHandle key = 0;
  if (platRegOpenKey(PLAT_HKEY_CLASSES_ROOT, u"ZubFile10\\DLL", &key) != PLAT_REG_OK) return WString();
  WString path;
  int rc = platRegGetString(key, u"", &path);
  platRegCloseKey(key);
  if (rc != PLAT_REG_OK || path.size() > LAUNCH_MAX_DLL_PATH) return WString();
  // A value written with surrounding quotes is used without them.
  if (!path.empty() && path[0] == u'"')
    path = path.size() >= 2 ? path.substr(1, path.size() - 2) : WString();
  return path;
}

PlatModule launchLoadLibrary(const WString& launcherPath) {
  WString folder = launchFolderOf(launcherPath);
  if (!folder.empty()) {
    for (const char16_t* candidate : kLocalCandidates) {
      WString path = folder + candidate;
      if (existingFile(path).empty()) continue;
      if (PlatModule lib = platLoadLibrary(path)) return lib;
    }
  }
  WString registered = launchRegisteredLibrary();
  // Only a full path: a bare name would be looked up by the system's search.
  if (registered.empty() || registered[0] != u'/') return 0;
  return platLoadLibrary(registered);
}
