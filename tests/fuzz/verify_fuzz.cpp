// Differential fuzz target for the bytecode verifier: a mutated class file is
// defined next to the class library, and every static method of it that the
// verifier accepts runs (with zero and null arguments) for a bounded number
// of instructions. Accepted code must never fault: a signal or a sanitizer
// report is a finding. Each input gets a fresh world (tables, object memory,
// class memory), so one input cannot leave state for the next.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "tools/zubpack/class_file_info.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_unload.h"
#include "vm/exec/frames.h"
#include "vm/exec/interp_state.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/startup/exec_wiring.h"
#include "vm/startup/vm_state.h"

namespace {

constexpr uint64_t kInstructionBudget = 200000;  // per call of a fuzzed method

std::map<std::string, std::vector<uint8_t>>& library() {
  static std::map<std::string, std::vector<uint8_t>> files;
  return files;
}
std::string fuzzedEntry;
const std::vector<uint8_t>* fuzzedBytes = nullptr;

const uint8_t* serve(const char* name, uint32_t n, uint32_t* length, const uint8_t** pool, uint32_t* poolLength) {
  std::string entry(name, n);
  *pool = nullptr;
  *poolLength = 0;
  if (fuzzedBytes && entry == fuzzedEntry) {
    *length = uint32_t(fuzzedBytes->size());
    return fuzzedBytes->data();
  }
  auto it = library().find(entry);
  if (it == library().end()) return nullptr;
  *length = uint32_t(it->second.size());
  return it->second.data();
}

void readLibrary() {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("ZUB_CLASSLIB_DIR");
  fs::path root = dir ? fs::path(dir) : fs::path(ZUB_CLASSLIB_DIR);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != ".class") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name, error;
    if (classFileThisName(bytes, &name, &error)) library()[name + ".class"] = std::move(bytes);
  }
  if (library().empty()) {
    std::fprintf(stderr, "verify_fuzz: no class library in %s\n", root.c_str());
    std::abort();
  }
}

// Natives the fuzzed code may reach: the language core, but nothing that
// touches files, windows, the network or the process (exit).
NativeFuncPtr (*libraryNative)(const uint8_t*, uint32_t, const uint8_t*, uint32_t, const uint8_t*, uint32_t);
NativeFuncPtr harmlessNative(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                             const uint8_t* desc, uint32_t descLength) {
  std::string c(reinterpret_cast<const char*>(cls), clsLength), n(reinterpret_cast<const char*>(name), nameLength);
  bool core = c.rfind("java/lang/", 0) == 0 || c.rfind("java/util/", 0) == 0;
  if (!core || c == "java/lang/System" || c == "java/lang/Runtime" || c.find("Process") != std::string::npos ||
      n.find("exit") != std::string::npos || n.find("halt") != std::string::npos ||
      n.find("load") != std::string::npos)
    return nullptr;
  return libraryNative(cls, clsLength, name, nameLength, desc, descLength);
}

ClassRec* load(const char* name) { return findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0); }

// A world like the VM's at start-up, without a pool: the library is read
// from its class files.
bool openWorld() {
  resetClassTables();
  resetClassPool();
  resetStringCache();
  classRuntime = {};
  classRuntime.findContainerEntry = serve;
  classRuntimeResetRecords();
  resetMemoryRuntime();
  startup.vmError = 0;
  startup.exiting = false;
  if (!initMemory(10000, 4000, 4 << 20, 16 << 20)) return false;
  if (!wireExecution(10000)) return false;
  libraryNative = classRuntime.findBuiltinNative;
  if (!libraryNative) return false;
  classRuntime.findBuiltinNative = harmlessNative;
  addRootScanner(classScanRoots);
  ClassRec* object = load("java/lang/Object");
  ClassRec* string = load("java/lang/String");
  ClassRec* oom = load("java/lang/OutOfMemoryError");
  if (!object || !string || !oom) return false;
  registerCoreClasses(object, string, oom, load("zub/reflect/WeakReference"), load("zub/util/WeakSet"));
  interp.pendingException = 0;
  return true;
}

void closeWorld() {
  if (heap.memoryInitialised) teardownMemory();
  execTeardown();
  resetStringCache();
  classRuntime = {};
  resetMemoryRuntime();
  resetClassTables();
  startup.vmError = 0;
  startup.exiting = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    platArenaInit();
    readLibrary();
    ready = true;
  }
  if (size > 1 << 16) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  std::string name, error;
  if (!classFileThisName(bytes, &name, &error)) return 0;
  if (library().count(name + ".class")) return 0;  // the library itself is trusted
  fuzzedEntry = name + ".class";
  fuzzedBytes = &bytes;

  ClassMemoryMark mark = classMemoryMark();
  if (openWorld()) {
    // Definition runs <clinit> (verified first); then every static method.
    interpFuzzBudget = kInstructionBudget;
    ClassRec* c = load(name.c_str());
    interp.pendingException = 0;
    startup.vmError = 0;
    for (uint32_t j = 0; c && j < c->methodCount && !startup.exiting; j++) {
      MethodRec* m = ownMethodAt(c, j);
      if (!(methodFlags(m) & ACC_STATIC) || !(methodFlags(m) & METHOD_HAS_CODE)) continue;
      Var args[MAX_ARG_WORDS + 1] = {};
      Var result = 0;
      interpFuzzBudget = kInstructionBudget;
      runMethod(c, m, args, shapeArgWords(methodShape(m)), &result, nullptr);
      interp.pendingException = 0;
      startup.vmError = 0;
    }
  }
  closeWorld();
  classMemoryRewind(mark);
  fuzzedBytes = nullptr;
  return 0;
}
