// Class files from the Java compiler: a small boot library and an
// application package (tests/unit/class_fixtures) compiled once per run,
// then defined from their files and from a pool built of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/unit/class_test_world.h"
#include "tools/zubpack/class_file_info.h"
#include "tools/zubpack/pool_writer.h"

namespace fs = std::filesystem;

namespace {

struct Compiled {
  bool ok = false;
  std::string why;
  std::vector<PoolClassInput> classes;
};

// One javac call for the whole run.
const Compiled& compiled() {
  static Compiled c;
  static bool done = false;
  if (done) return c;
  done = true;
  if (!fs::exists("/usr/bin/javac")) {
    c.why = "javac is not installed";
    return c;
  }
  fs::path src = fs::path(ZUB_SOURCE_DIR) / "tests/unit/class_fixtures";
  fs::path out = fs::temp_directory_path() / ("zub_javac_" + std::to_string(getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  std::string cmd = "cd '" + src.string() + "' && /usr/bin/javac -source 8 -target 8 -nowarn -bootclasspath '" +
                    out.string() + "' -d '" + out.string() + "' $(find . -name '*.java') >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    c.why = "javac failed";
    return c;
  }
  for (auto& e : fs::recursive_directory_iterator(out)) {
    if (e.path().extension() != ".class") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name, error;
    if (!classFileThisName(bytes, &name, &error)) {
      c.why = e.path().string() + ": " + error;
      return c;
    }
    c.classes.push_back({name, bytes});
  }
  fs::remove_all(out);
  c.ok = !c.classes.empty();
  return c;
}

}  // namespace

class JavacClasses : public ClassWorld {
 public:
  void SetUp() override {
    ClassWorld::SetUp();
    if (!compiled().ok) GTEST_SKIP() << compiled().why;
    for (auto& c : compiled().classes) addClassFile(*base, c.name, c.bytes);
  }

 protected:
  // Packs every compiled class into a pool and starts a fresh class world
  // that loads them from it (the pool is used in place, so the fixture
  // keeps it).
  void switchToPool() {
    std::string error;
    ASSERT_TRUE(packBuildClassPool(compiled().classes, &built, &error)) << error;
    EXPECT_TRUE(built.leftOver.empty()) << built.warnings.front();
    ClassWorld::SetUp();
    ASSERT_TRUE(installClassPool(built.pool.data(), uint32_t(built.pool.size())));
    ASSERT_TRUE(activateClassPool());
  }
  PoolBuildResult built;
};

TEST_F(JavacClasses, EveryClassDefinesWithTheExpectedLayout) {
  for (auto& c : compiled().classes) EXPECT_NE(load(c.name), nullptr) << c.name;
  ClassRec* baseClass = load("app/Base");
  ClassRec* rect = load("app/Rect");
  ClassRec* square = load("app/Square");
  ClassRec* shape = load("app/Shape");
  ClassRec* cloneable = load("app/Cloneable2");
  ASSERT_TRUE(baseClass && rect && square && shape && cloneable);
  EXPECT_EQ(baseClass->instanceWords, 4) << "w, h and the two words of stamp";
  EXPECT_EQ(rect->instanceWords, 7);
  EXPECT_TRUE(isAssignable(square, shape));
  EXPECT_TRUE(isAssignable(square, cloneable));
  EXPECT_TRUE(isAssignable(rect, shape)) << "through the superclass's interface";
  EXPECT_FALSE(isAssignable(rect, cloneable));
  // Rect's static twice takes over Base's table position of twice.
  ClassRec* owner;
  int pos = findMethod(rect, reinterpret_cast<const uint8_t*>("twice"), 5, reinterpret_cast<const uint8_t*>("(I)I"), 4,
                       FIND_VIRTUAL);
  ASSERT_GE(pos, 0);
  methodAt(rect, uint32_t(pos), &owner);
  EXPECT_EQ(owner, rect);
  // Statics with constants.
  auto field = [](ClassRec* c, const char* n, const char* d) {
    return findField(c, reinterpret_cast<const uint8_t*>(n), uint32_t(strlen(n)), reinterpret_cast<const uint8_t*>(d),
                     uint32_t(strlen(d)), nullptr);
  };
  FieldRec* big = field(baseClass, "BIG", "J");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(fieldStaticStorage(big)[0], 0x55667788u);
  EXPECT_EQ(fieldStaticStorage(big)[1], 0x11223344u);
  EXPECT_EQ(fieldStaticStorage(field(baseClass, "SMALL", "I"))[0], 123456u);
  // The exception table of guarded() is converted.
  MethodRec* guarded = lookupMethod(rect, "guarded", "(I)I", false, nullptr);
  ASSERT_NE(guarded, nullptr);
  ASSERT_NE(guarded->extra, nullptr);
  EXPECT_EQ(guarded->extra->handlerCount, 1);
  EXPECT_NE(guarded->extra->lineNumbers, nullptr);
  MethodRec* mix = lookupMethod(rect, "mix", "(JID)J", false, nullptr);
  ASSERT_NE(mix, nullptr);
  EXPECT_EQ(shapeArgWords(mix->shape), 5);
  EXPECT_EQ(mix->wideArgMask, 0x5);
  EXPECT_EQ(shapeReturnWords(mix->shape), 2);
  // Object's own empty finalize()V does not mark it (nor, through it, every
  // other class) as needing finalization.
  EXPECT_FALSE(load("java/lang/Object")->classFlags & CLASSFLAG_FINALIZER);
  EXPECT_FALSE(rect->classFlags & CLASSFLAG_FINALIZER);
}

TEST_F(JavacClasses, EveryClassIsPooledWithTheSameLayout) {
  std::map<std::string, std::vector<std::string>> fromFiles;
  for (auto& c : compiled().classes) {
    ClassRec* r = load(c.name);
    ASSERT_NE(r, nullptr);
    fromFiles[c.name] = indexSpace(r);
    fromFiles[c.name].push_back(std::to_string(r->instanceWords) + "/" + std::to_string(r->newVirtualCount));
  }
  switchToPool();
  if (HasFatalFailure()) return;
  for (auto& c : compiled().classes) {
    ClassRec* r = load(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(isPooled(r));
    std::vector<std::string> got = indexSpace(r);
    got.push_back(std::to_string(r->instanceWords) + "/" + std::to_string(r->newVirtualCount));
    EXPECT_EQ(got, fromFiles[c.name]) << c.name;
  }
  ClassRec* square = load("app/Square");
  EXPECT_TRUE(isAssignable(square, load("app/Shape")));
}

// A pooled Class entry is a bare pool index that ldc cannot tell from a
// string index: the writer lists the class literals that ldc pushes, by
// constant-pool index and name, and the VM finds that list when it defines
// the class. Classes without literals carry no list.
TEST_F(JavacClasses, PooledClassesListTheirClassLiterals) {
  ClassRec* fromFile = load("app/Literals");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->classNames, nullptr) << "class files need no list";
  switchToPool();
  if (HasFatalFailure()) return;
  ClassRec* literals = load("app/Literals");
  ASSERT_NE(literals, nullptr);
  ASSERT_TRUE(isPooled(literals));
  const uint8_t* table = literals->classNames;
  ASSERT_NE(table, nullptr);
  std::set<std::string> names;
  uint32_t count = loadBE16(table);
  for (uint32_t i = 0; i < count; i++) {
    uint32_t index = loadBE16(table + 2 + 4 * i);
    EXPECT_GT(index, 0u);
    EXPECT_LT(index, literals->cpCount);
    uint32_t n;
    const uint8_t* name = poolString(loadBE16(table + 4 + 4 * i), &n);
    names.insert(std::string(reinterpret_cast<const char*>(name), n));
  }
  EXPECT_EQ(count, 3u) << "Square.class twice is one constant";
  EXPECT_EQ(names, (std::set<std::string>{"app/Square", "[I", "[Lapp/Square;"}));
  ClassRec* square = load("app/Square");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->classNames, nullptr);
}
