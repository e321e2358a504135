// Loading native-extension libraries by name, the extension list and the
// loaded-module list, the zub/sys/Vm.nativeLoadLibrary native, and releasing
// every module at shutdown.
//
// Where a library comes from: a name with a path separator is opened as
// given. A bare name is looked for only in the search directories (the
// application's, the launcher's and the VM's own, in that order), never by
// the system's search path; the registry extension that start-up loads is
// taken from the VM's own directory alone, so an application folder cannot
// slip a library of that name into every run.
#include "vm/extensions/extensions.h"

#include <vector>

#include "platform/dialog.h"
#include "platform/module.h"
#include "platform/text.h"
#include "vm/exec/native.h"
#include "vm/memory/strings.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

namespace {

struct ExtLoaderState {
  std::vector<PlatModule> extensions;  // initialised extensions, in load order (at most 32)
  std::vector<PlatModule> modules;     // every module opened, in opening order
  bool registryLoaded = false;
};
ExtLoaderState& state() {
  static ExtLoaderState* s = new ExtLoaderState;
  return *s;
}

const char16_t kRegistryName[] = u"zubx_registry";
constexpr size_t kRegistryNameLength = 13;

bool isRegistryName(const WString& name) {
  return name.size() >= kRegistryNameLength && name.compare(0, kRegistryNameLength, kRegistryName) == 0;
}

bool hasSeparator(const WString& name) {
  return name.find(u'/') != WString::npos || name.find(u'\\') != WString::npos;
}

WString dirOf(const char16_t* dir) { return WString(dir, platWideLen(dir)); }

PlatModule openModule(const WString& path) {
  PlatModule m = platLoadLibrary(path);
  if (m) state().modules.push_back(m);
  return m;
}

// Opens a bare name in the search directories, first hit wins.
PlatModule openByName(const WString& name, ExtSearch search) {
  WString files[3];
  int fileCount = 0;
  extFileNamesFor(name, files, &fileCount);
  std::vector<WString> dirs;
  if (search == EXT_SEARCH_ALL) {
    dirs.push_back(dirOf(startup.programDir));
    dirs.push_back(dirOf(startup.launcherDir));
  }
  dirs.push_back(dirOf(startup.vmDir));
  for (const WString& dir : dirs) {
    if (dir.empty()) continue;
    for (int i = 0; i < fileCount; i++)
      if (PlatModule m = openModule(extJoinPath(dir, files[i]))) return m;
  }
  return 0;
}

}  // namespace

void extFileNamesFor(const WString& name, WString out[3], int* count) {
  *count = 0;
  out[(*count)++] = name;
  bool hasSuffix = name.size() >= 3 && name.compare(name.size() - 3, 3, u".so") == 0;
  if (!hasSuffix && !name.empty()) {
    out[(*count)++] = u"lib" + name + u".so";
    out[(*count)++] = name + u".so";
  }
}

WString extJoinPath(const WString& dir, const WString& file) {
  if (dir.empty()) return file;
  char16_t last = dir.back();
  if (last == u'/' || last == u'\\') return dir + file;
  return dir + u"\\" + file;
}

bool extLoadLibrary(const char16_t* rawName, ExtSearch search) {
  ExtLoaderState& s = state();
  WString name = rawName ? WString(rawName, platWideLen(rawName)) : WString();
  const bool registry = isRegistryName(name);
  if (s.extensions.size() >= size_t(EXT_MAX_EXTENSIONS)) return false;
  if (registry && s.registryLoaded) return true;
  if (name.empty()) return false;

  // The registry extension asked for by name always comes from the VM's own directory.
  if (registry) search = EXT_SEARCH_VM_ONLY;
  PlatModule module = hasSeparator(name) ? openModule(name) : openByName(name, search);
  if (!module) return false;

  auto init = reinterpret_cast<ZubInitEntry>(platGetProcAddress(module, ZUB_EXTENSION_INIT_NAME));
  if (!init) {
    platMessageBox(0, u"Could not initialize library!", u"Error", 0);
    return false;
  }
  s.extensions.push_back(module);
  init(extServiceTable());
  if (registry) s.registryLoaded = true;
  return true;
}

void extForgetBindings();

void extUnloadAll() {
  extForgetBindings();
  ExtLoaderState& s = state();
  for (size_t i = s.modules.size(); i-- > 0;) platFreeLibrary(s.modules[i]);
  s.modules.clear();
  s.extensions.clear();
  s.registryLoaded = false;
}

int extExtensionCount() { return int(state().extensions.size()); }
int extModuleCount() { return int(state().modules.size()); }
bool extRegistryLoaded() { return state().registryLoaded; }

// The extension list in load order, for binding.
const std::vector<PlatModule>& extLoadedExtensions() { return state().extensions; }

void startupLoadExtension(const char16_t* name) { extLoadLibrary(name, EXT_SEARCH_VM_ONLY); }
void startupUnloadExtensions() { extUnloadAll(); }

// Loads an extension by name for the application: at most 255 characters
// of the name are used; a null name is empty (and loads nothing).
ZUB_NATIVE("zub/sys/Vm", "nativeLoadLibrary", "(Ljava/lang/String;)Z", vmNativeLoadLibrary)
Var* vmNativeLoadLibrary(Var* result, Var* args) {
  char16_t name[EXT_MAX_NAME + 1] = {};
  if (ObjHandle s = args[0]) {
    int32_t length = stringLength(s);
    if (length > EXT_MAX_NAME) length = EXT_MAX_NAME;
    const char16_t* chars = stringChars(s);
    for (int32_t i = 0; chars && i < length; i++) name[i] = chars[i];
  }
  result[0] = extLoadLibrary(name, EXT_SEARCH_ALL) ? 1 : 0;
  return result;
}
