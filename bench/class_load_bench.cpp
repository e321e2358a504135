// Class-loading benchmark (not a test): the time to define every class of
// the class library from its class files and from a class pool built of
// them, the class memory each way, and the time to verify all their
// bytecode (structural check, then with the type check) per KB of code.
// Usage: class_load_bench CLASSES_DIR
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/memory.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_table.h"
#include "vm/exec/frames.h"
#include "vm/exec/verify.h"
#include "tools/zubpack/class_file_info.h"
#include "tools/zubpack/container_writer.h"
#include "tools/zubpack/pool_writer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<PoolClassInput> g_classes;

// The class files, served as container entries from arena copies.
const uint8_t* findInFiles(const char* name, uint32_t length, uint32_t* dataLength, const uint8_t** utfPool,
                           uint32_t* utfPoolLength) {
  std::string n(name, length);
  if (n.size() > 6 && n.compare(n.size() - 6, 6, ".class") == 0) n.resize(n.size() - 6);
  for (size_t i = 0; i < g_classes.size(); i++)
    if (g_classes[i].name == n) {
      *dataLength = uint32_t(g_classes[i].bytes.size());
      if (utfPool) *utfPool = nullptr;
      if (utfPoolLength) *utfPoolLength = 0;
      return g_classes[i].bytes.data();
    }
  return nullptr;
}

double loadAll() {
  auto start = Clock::now();
  for (auto& c : g_classes)
    if (!findClass(reinterpret_cast<const uint8_t*>(c.name.data()), uint32_t(c.name.size()), 0))
      std::fprintf(stderr, "not loaded: %s\n", c.name.c_str());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Verifies every method of the loaded class-file classes `rounds` times;
// the seconds per round, the methods and their bytecode bytes.
double verifyAll(bool withTypes, int rounds, uint32_t* methods, uint64_t* bytes) {
  std::vector<std::pair<ClassRec*, MethodRec*>> all;
  *bytes = 0;
  for (auto& c : g_classes) {
    ClassRec* cls = findClassInTables(reinterpret_cast<const uint8_t*>(c.name.data()), uint32_t(c.name.size()));
    if (!cls) continue;
    for (uint32_t j = 0; j < cls->methodCount; j++) {
      MethodRec* m = ownMethodAt(cls, j);
      if (!(methodFlags(m) & METHOD_HAS_CODE)) continue;
      all.push_back({cls, m});
      *bytes += codeInfo(m).length;
    }
  }
  *methods = uint32_t(all.size());
  char why[320];
  // Processor time of this process: the figure stays meaningful on a busy machine.
  auto cpu = [] {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  double start = cpu();
  for (int r = 0; r < rounds; r++)
    for (auto& [cls, m] : all) {
      bool ok = withTypes ? verifyMethodTypes(m, cls, why, sizeof why) : verifyCode(m, cls, why, sizeof why);
      if (!ok) std::fprintf(stderr, "refused: %s\n", why);
    }
  return (cpu() - start) / rounds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: class_load_bench CLASSES_DIR\n");
    return 2;
  }
  platArenaInit();
  for (auto& e : fs::recursive_directory_iterator(argv[1])) {
    if (e.path().extension() != ".class") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name, error;
    if (classFileThisName(bytes, &name, &error)) g_classes.push_back({name, bytes});
  }
  setClassMemorySize(64u << 20);

  classRuntime.findContainerEntry = findInFiles;
  uint32_t before = classMemoryConsumed();
  double fileSeconds = loadAll();
  uint32_t fileMemory = classMemoryConsumed() - before;
  uint32_t methods = 0;
  uint64_t codeBytes = 0;
  double structural = verifyAll(false, 5, &methods, &codeBytes);
  double typed = verifyAll(true, 5, &methods, &codeBytes);

  PoolBuildResult built;
  std::string error;
  if (!packBuildClassPool(g_classes, &built, &error)) {
    std::fprintf(stderr, "pool: %s\n", error.c_str());
    return 1;
  }
  // The pool is used in place: it must live in the arena.
  auto* pool = static_cast<uint8_t*>(platVirtualReserve(built.pool.size()));
  platVirtualCommit(pool, built.pool.size());
  std::copy(built.pool.begin(), built.pool.end(), pool);
  resetClassTables();
  classRuntime.findContainerEntry = nullptr;
  installClassPool(pool, uint32_t(built.pool.size()));
  before = classMemoryConsumed();
  activateClassPool();
  uint32_t tablesMemory = classMemoryConsumed() - before;
  before = classMemoryConsumed();
  double poolSeconds = loadAll();
  uint32_t poolMemory = classMemoryConsumed() - before;

  std::printf("classes: %zu\n", g_classes.size());
  std::printf("from class files: %.2f ms, class memory %u bytes\n", fileSeconds * 1e3, fileMemory);
  std::printf("from the pool:    %.2f ms, class memory %u bytes (+%u bytes of pool tables)\n", poolSeconds * 1e3,
              poolMemory, tablesMemory);
  double kb = double(codeBytes) / 1024;
  std::printf("verification of %u methods, %.1f KB of bytecode (processor time):\n", methods, kb);
  std::printf("  structural check:       %.2f ms (%.1f us per KB)\n", structural * 1e3, structural * 1e6 / kb);
  std::printf("  with the type check:    %.2f ms (%.1f us per KB)\n", typed * 1e3, typed * 1e6 / kb);
  return 0;
}
