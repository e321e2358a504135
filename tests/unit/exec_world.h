// A running execution engine for the interpreter tests: object memory, the
// class library's class files and the test's own classes (compiled once per
// run from tests/unit/exec_fixtures with zubjavac) in a fake container, and
// the engine wired in as start-up wires it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "tests/unit/class_test_world.h"
#include "vm/classes/class_unload.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/strings.h"
#include "vm/startup/exec_wiring.h"
#include "vm/startup/vm_state.h"
#include "tools/zubpack/class_file_info.h"

namespace execworld {

namespace fs = std::filesystem;

// ok is set only after both the library and the fixture classes have been read; why holds the
// reason tests are skipped when ok stays false. Each entry pairs a class's internal name, taken
// from the file, with its bytes.
struct ClassFiles {
  bool ok = false;
  std::string why;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> classes;
};

// Walks the directory tree and keeps only .class files. The name comes from the class file's own
// this-class entry, not from its path, and a file whose name cannot be read is skipped silently.
inline void readClasses(const fs::path& dir, ClassFiles& c) {
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() != ".class") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name, error;
    if (!classFileThisName(bytes, &name, &error)) continue;
    c.classes.push_back({name, bytes});
  }
}

// The class library and the fixtures, read once per run.
inline const ClassFiles& classFiles() {
  // The function-level statics make the first call do all the work; every later call returns the
  // same result, a failure included.
  static ClassFiles c;
  static bool done = false;
  if (done) return c;
  done = true;
  fs::path lib = fs::path(ZUB_BIN_DIR) / ".." / "classlib" / "classes";
  fs::path javac = fs::path(ZUB_BIN_DIR) / "zubjavac";
  // Needs the library's Object.class, the built zubjavac and /usr/bin/javac; if any is absent, ok
  // stays false and every test skips with this reason.
  if (!fs::exists(lib / "java/lang/Object.class") || !fs::exists(javac) || !fs::exists("/usr/bin/javac")) {
    c.why = "class library or javac missing";
    return c;
  }
  // Compiled once per version of the fixture sources and shared by the test
  // processes (CTest runs each test in a process of its own).
  fs::path src = fs::path(ZUB_SOURCE_DIR) / "tests/unit/exec_fixtures";
  // Concatenates each fixture's path and content plus the compiler's path. The hash of this string
  // names the output directory, so editing a fixture or moving the compiler leads to a fresh
  // compile, and the user id keeps users apart.
  std::string all;
  for (auto& e : fs::recursive_directory_iterator(src)) {
    if (e.path().extension() != ".java") continue;
    std::ifstream in(e.path(), std::ios::binary);
    all += e.path().string();
    all.append((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  all += javac.string();
  fs::path out = fs::temp_directory_path() / ("zub_exec_fixtures_" + std::to_string(std::hash<std::string>{}(all)) +
                                              "_" + std::to_string(getuid()));
  // A directory counts as finished only when it holds the "done" marker.
  if (!fs::exists(out / "done")) {
    // Each process compiles into its own directory named after its pid, so concurrent test
    // processes never write into the same place.
    fs::path tmp = out.string() + ".tmp" + std::to_string(getpid());
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    // The compiler's output is discarded; only its exit status decides success.
    std::string cmd = "cd '" + src.string() + "' && '" + javac.string() + "' -g -d '" + tmp.string() +
                      "' $(find . -name '*.java') >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
      fs::remove_all(tmp);
      c.why = "zubjavac failed";
      return c;
    }
    // The marker is written before the rename, so the final directory never appears without it.
    std::ofstream(tmp / "done") << "ok\n";
    std::error_code ec;
    fs::rename(tmp, out, ec);
    if (ec) fs::remove_all(tmp);  // another process got there first
  }
  // The library is read first, so its classes are added to the container before the fixtures.
  readClasses(lib, c);
  readClasses(out, c);
  c.ok = true;
  return c;
}

}  // namespace execworld

class ExecWorld : public ClassWorld {
 public:
  void SetUp() override {
    ClassWorld::SetUp();
    // GTEST_SKIP only leaves this SetUp, which is why subclasses check IsSkipped() before doing
    // anything further.
    if (!execworld::classFiles().ok) GTEST_SKIP() << execworld::classFiles().why;
    // Each test starts with exactly one fake container holding the library and the fixture
    // classes.
    fakeContainers().clear();
    base = &addContainer();
    for (auto& c : execworld::classFiles().classes) addClassFile(*base, c.first, c.second);
    resetMemoryRuntime();
    startup.vmError = 0;
    startup.exiting = false;
    ASSERT_TRUE(initMemory(10000, 4000, 4 << 20, 64 << 20));
    // GC stress is on only when ZUB_GC_STRESS is exactly "1"; any other value, or none, leaves it
    // off.
    heap.gcStress = std::getenv("ZUB_GC_STRESS") && std::strcmp(std::getenv("ZUB_GC_STRESS"), "1") == 0;
    ASSERT_TRUE(wireExecution(10000));
    addRootScanner(classScanRoots);
    ClassRec* object = load("java/lang/Object");
    ClassRec* string = load("java/lang/String");
    ClassRec* oom = load("java/lang/OutOfMemoryError");
    // The last two classes are loaded with tryLoad, so they may be absent and passed as null.
    registerCoreClasses(object, string, oom, tryLoad("zub/reflect/WeakReference"), tryLoad("zub/util/WeakSet"));
    // Clears anything that loading the core classes left pending.
    interp.pendingException = 0;
  }
  void TearDown() override {
    // Memory is torn down only if initMemory got that far, since SetUp can skip or fail before it.
    if (heap.memoryInitialised) teardownMemory();
    execTeardown();
    resetStringCache();
    classRuntime = {};
    resetMemoryRuntime();
    startup.vmError = 0;
  }

  // Calls a static method; the first result word (second in hi, if asked).
  uint32_t call(const std::string& cls, const char* name, const char* desc, std::vector<Var> args = {},
                uint32_t* hi = nullptr) {
    // Returns 0xDEADBEEF when the class or the method cannot be found; the method case also fails
    // the test.
    ClassRec* c = load(cls);
    if (!c) return 0xDEADBEEF;
    ClassRec* declaring = nullptr;
    MethodRec* m = lookupMethod(c, name, desc, true, &declaring);
    EXPECT_NE(m, nullptr) << cls << "." << name << desc;
    if (!m) return 0xDEADBEEF;
    Var result = 0;
    // Runs the method against the class that declares it when the lookup found it in a superclass.
    runMethod(declaring ? declaring : c, m, args.data(), int(args.size()), &result, nullptr);
    // For long and double results, the high word is left in interp.secondResultWord.
    if (hi) *hi = interp.secondResultWord;
    return result;
  }
  int64_t callLong(const std::string& cls, const char* name, const char* desc, std::vector<Var> args = {}) {
    uint32_t hi = 0;
    uint32_t lo = call(cls, name, desc, std::move(args), &hi);
    // Joins the low and high words: lo 1 and hi 2 give 0x200000001.
    return int64_t(uint64_t(lo) | (uint64_t(hi) << 32));
  }
  // The pending exception's class name (and clears it); "" when none.
  std::string takeException(std::string* message = nullptr, std::string* trace = nullptr) {
    ObjHandle ex = interp.pendingException;
    interp.pendingException = 0;
    if (!ex) return "";
    uint32_t* p = handleToPointer(ex);
    std::string name = nameOf(classOf(p));
    // The message is read from the exception object's second word.
    if (message) *message = text(p[1]);
    if (trace) *trace = text(throwableTraceText(ex));
    return name;
  }
  // A null handle gives "<null>". The length comes from the conversion rather than from a
  // terminator, and the bytes are freed once they are copied.
  static std::string text(ObjHandle s) {
    if (!s) return "<null>";
    int32_t n = 0;
    char* b = stringToBytes(s, 0, &n);
    std::string r(b ? b : "", b ? size_t(n) : 0);
    freeStringBytes(b);
    return r;
  }
};

// These helpers copy bit patterns only; doubleWords splits a double into the low and high words,
// in the order the tests pass them as arguments.
inline Var floatBits(float f) {
  Var v;
  std::memcpy(&v, &f, 4);
  return v;
}
inline float bitsFloat(Var v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
inline void doubleWords(double d, Var* lo, Var* hi) {
  uint64_t b;
  std::memcpy(&b, &d, 8);
  *lo = uint32_t(b);
  *hi = uint32_t(b >> 32);
}
