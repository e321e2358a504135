// Class resolution: search order, the class path, class references and
// the forName lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/unit/class_test_world.h"

namespace fs = std::filesystem;

namespace {
// A function-local static, so the captureless class-path hook set in SetUp can return its address.
std::vector<WString>& testClassPath() {
  static std::vector<WString> p;
  return p;
}
// Each UTF-16 unit is cut down to one char and backslashes become slashes, so only ASCII paths
// come through intact.
std::string narrow(const WString& w) {
  std::string s;
  for (char16_t c : w) s.push_back(c == u'\\' ? '/' : char(c));
  return s;
}
// Reads the whole file into a buffer made with new[] that has one spare byte, and hands the buffer
// to the caller. If the file cannot be opened it returns null and leaves *length unset.
uint8_t* readFileForTest(const WString& path, uint32_t* length) {
  std::ifstream in(narrow(path), std::ios::binary);
  if (!in) return nullptr;
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* out = new uint8_t[data.size() + 1];
  std::memcpy(out, data.data(), data.size());
  *length = uint32_t(data.size());
  return out;
}
// Each byte becomes one char16_t, so only ASCII text maps correctly.
WString widen(const std::string& s) { return WString(s.begin(), s.end()); }
// The parent directories are created first, so that package paths such as pkg/OnPath.class can be
// written.
void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}  // namespace

class ClassFinder : public ClassWorld {
 protected:
  // Each process gets its own temp directory, named by pid and removed both before and after the
  // test. The class path starts empty, the hooks read from the real file system, and the error
  // code is reset so a test sees only its own error.
  void SetUp() override {
    ClassWorld::SetUp();
    dir = fs::temp_directory_path() / ("zub_class_finder_" + std::to_string(getpid()));
    fs::remove_all(dir);
    testClassPath().clear();
    classRuntime.classPath = [] { return static_cast<const std::vector<WString>*>(&testClassPath()); };
    classRuntime.readWholeFile = readFileForTest;
    lastVmErrorCode = 0;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The base container set up by ClassWorld is searched first. The one-field Dup in it wins over the
// two-field Dup in the second container, and a second load returns the same record.
TEST_F(ClassFinder, ContainersComeInMappingOrder) {
  ClassFileBuilder first("Dup");
  first.fields = {{0, "fromFirst", "I"}};
  addClassFile(*base, "Dup", first.build());
  FakeContainer& second = addContainer();
  ClassFileBuilder other("Dup");
  other.fields = {{0, "fromSecond", "I"}, {0, "more", "I"}};
  addClassFile(second, "Dup", other.build());
  ClassRec* c = load("Dup");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->fieldCount, 1);
  EXPECT_EQ(load("Dup"), c) << "a loaded class is found in its table";
}

// The directory "one" does not exist and must be skipped. The entry for "two" ends with a slash,
// so the lookup has to cope with a trailing separator.
TEST_F(ClassFinder, ClassPathDirectoriesAreSearchedInOrder) {
  ClassFileBuilder b("pkg/OnPath");
  writeFile(dir / "two" / "pkg" / "OnPath.class", b.build());
  testClassPath() = {widen((dir / "one").string()), widen((dir / "two").string()) + u"/"};
  ClassRec* c = load("pkg/OnPath");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(platInArena(c->image)) << "class-path bytes are kept in class memory";
}

// The bad file in the first directory ends the search: the valid copy under "two" is never read.
// The failure is reported as code 11 with the class name as detail.
TEST_F(ClassFinder, ACorruptClassFileStopsTheSearchWithErrorEleven) {
  writeFile(dir / "one" / "Broken.class", {'n', 'o', 'p', 'e', 0, 0, 0, 0});
  ClassFileBuilder b("Broken");
  writeFile(dir / "two" / "Broken.class", b.build());
  testClassPath() = {widen((dir / "one").string()), widen((dir / "two").string())};
  EXPECT_EQ(tryLoad("Broken"), nullptr);
  EXPECT_EQ(lastVmErrorCode, 11);
  EXPECT_STREQ(lastVmErrorDetail, "Broken");
}

// Escaped.class sits one level above the only class-path entry, so a name that escaped would find
// it. The names are a parent reference, absolute paths with either separator, and an embedded NUL.
TEST_F(ClassFinder, NamesThatWouldLeaveTheClassPathAreRefused) {
  ClassFileBuilder b("Escaped");
  writeFile(dir / "Escaped.class", b.build());
  testClassPath() = {widen((dir / "sub").string())};
  fs::create_directories(dir / "sub");
  for (std::string name : {std::string("../Escaped"), std::string("/Escaped"), std::string("\\Escaped"),
                           std::string("a\0b", 3)}) {
    uint32_t n;
    const StringTable* st;
    EXPECT_EQ(classFileBytes(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), &n, &st), nullptr)
        << name;
  }
}

// The file exists in the container, yet a 123-character name fails with no pending throw, while a
// 122-character name loads.
TEST_F(ClassFinder, LongNamesAreNotLookedUpAsFiles) {
  std::string name(123, 'a');
  ClassFileBuilder b(name);
  addClassFile(*base, name, b.build());
  EXPECT_EQ(tryLoad(name), nullptr);
  EXPECT_FALSE(lastThrow.pending);
  std::string ok(122, 'b');
  ClassFileBuilder c(ok);
  addClassFile(*base, ok, c.build());
  EXPECT_NE(load(ok), nullptr);
}

// First, a missing class throws NoClassDefFoundError naming it. With every container cleared, even
// Object is missing, and that failure throws nothing. The world is then rebuilt with Object so
// references can be resolved.
TEST_F(ClassFinder, LoadOrThrowAndClassReferences) {
  EXPECT_EQ(loadClassOrThrow("Missing"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NoClassDefFoundError");
  EXPECT_STREQ(lastThrow.msg, "Missing");
  classRuntimeResetRecords();
  fakeContainers().clear();
  EXPECT_EQ(loadClassOrThrow("java/lang/Object"), nullptr);
  EXPECT_FALSE(lastThrow.pending) << "a missing Object fails silently";

  base = &addContainer();
  addClassFile(*base, "java/lang/Object", objectClass());
  ClassFileBuilder t("Target");
  addClassFile(*base, "Target", t.build());
  ClassFileBuilder r("Referrer");
  // These Class entries are added to the Referrer pool by hand, so no code refers to them.
  uint16_t target = r.cls("Target");
  uint16_t array = r.cls("[Ljava/lang/String;");
  uint16_t missing = r.cls("Gone");
  addClassFile(*base, "Referrer", r.build());
  ClassRec* ref = load("Referrer");
  ASSERT_NE(ref, nullptr);
  ClassRec* tc = resolveClassRef(ref, target);
  // 6 is the length of "Target". A resolved reference is stored in the class's cache word, so the
  // second resolve returns the same record.
  EXPECT_EQ(tc, findClassInTables("Target", 6));
  EXPECT_TRUE(cacheWordResolved(cacheWord(ref, target)));
  EXPECT_EQ(resolveClassRef(ref, target), tc);
  EXPECT_EQ(resolveClassRef(ref, array), nullptr);
  EXPECT_FALSE(lastThrow.pending) << "array descriptors resolve to nothing, silently";
  EXPECT_EQ(resolveClassRef(ref, missing), nullptr);
  EXPECT_STREQ(lastThrow.msg, "Gone");
  // 60000 lies far beyond Referrer's pool, and the call gives null.
  EXPECT_EQ(resolveClassRef(ref, 60000), nullptr);
}

TEST_F(ClassFinder, ForNameFindsClassesAndArrayShapes) {
  ClassFileBuilder f("zub/ui/Form");
  addClassFile(*base, "zub/ui/Form", f.build());
  struct Case {
    std::string name;
    ForNameResult result;
    const char* msg;
  } cases[] = {
      {"zub/ui/Form", FORNAME_CLASS, ""},
      {"[I", FORNAME_ARRAY, ""},
      {"[[Lnope/X;", FORNAME_ARRAY, ""},
      {"[Lzub/ui/Form;", FORNAME_ARRAY, ""},
      {"[Lzub/ui/Nope;", FORNAME_NOT_FOUND, "[Lzub/ui/Nope;"},
      {"[Q", FORNAME_NOT_FOUND, "[Q"},
      {"zub/ui/Nope", FORNAME_NOT_FOUND, "zub.ui.Nope"},
      {"", FORNAME_NOT_FOUND, ""},
  };
  // Records are reset for each case so that one case's throw cannot carry into the next. For a
  // plain name the not-found message uses dots, while an array name keeps its descriptor form.
  for (const Case& c : cases) {
    classRuntimeResetRecords();
    ClassRec* found;
    EXPECT_EQ(forNameLookup(reinterpret_cast<const uint8_t*>(c.name.data()), uint32_t(c.name.size()), &found),
              c.result) << c.name;
    if (c.result == FORNAME_NOT_FOUND) {
      EXPECT_STREQ(lastThrow.cls, "java/lang/ClassNotFoundException");
      EXPECT_STREQ(lastThrow.msg, c.msg);
    }
  }
  // A class defined by a loader is not returned.
  classRuntimeResetRecords();
  ClassFileBuilder l("ByLoader");
  // 100001 stands as the defining loader's handle, and forNameLookup does not return classes
  // defined by a loader.
  ASSERT_NE(define("ByLoader", l.build(), 100001), nullptr);
  ClassRec* found;
  EXPECT_EQ(forNameLookup(reinterpret_cast<const uint8_t*>("ByLoader"), 8, &found), FORNAME_NOT_FOUND);
}

TEST_F(ClassFinder, AClassLoaderIsAskedLastAndItsFailureIsDiscarded) {
  static int asked;
  asked = 0;
  // A captureless lambda cannot capture a counter, so a static is used and reset on every run. The
  // loader throws, and findClass is expected to drop that exception.
  classRuntime.askLoader = [](ObjHandle, const uint8_t*, uint32_t) -> ClassRec* {
    asked++;
    classThrow("java/lang/ClassNotFoundException", "x");
    return nullptr;
  };
  EXPECT_EQ(findClass(reinterpret_cast<const uint8_t*>("Lost"), 4, 100001), nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(lastThrow.pending);
  load("java/lang/Object");
  EXPECT_EQ(asked, 1) << "classes found elsewhere never reach the loader";
}

#include "vm/classes/class_natives.h"

// The natives over handles, with strings, arrays and class objects faked.
namespace {
// Fake handles are mapped to their contents in function-local statics, so the captureless hooks
// can reach them.
std::map<ObjHandle, std::string>& fakeStrings() {
  static std::map<ObjHandle, std::string> s;
  return s;
}
std::map<ObjHandle, std::vector<uint8_t>>& fakeArrays() {
  static std::map<ObjHandle, std::vector<uint8_t>> a;
  return a;
}
std::map<ObjHandle, uint32_t>& fakeFirstFields() {
  static std::map<ObjHandle, uint32_t> f;
  return f;
}
}  // namespace

TEST_F(ClassFinder, ClassNativesConvertNamesAndCheckRanges) {
  // Handles in the 100000s are strings and arrays, 200001 and 200002 are the class objects the
  // hooks return, and the 300000s are loaders.
  fakeStrings() = {{100001, "zub.ui.Form"}, {100002, "[I"}, {100003, "zub.ui.Nope"}, {100004, "app.Loaded"}};
  ClassFileBuilder l("app/Loaded");
  fakeArrays() = {{100010, l.build()}};
  classRuntime.stringBytes = [](ObjHandle s, std::string* out) {
    auto it = fakeStrings().find(s);
    if (it == fakeStrings().end()) return false;
    *out = it->second;
    return true;
  };
  classRuntime.byteArrayBytes = [](ObjHandle a, const uint8_t** bytes, int32_t* length) {
    auto it = fakeArrays().find(a);
    if (it == fakeArrays().end()) return false;
    *bytes = it->second.data();
    *length = int32_t(it->second.size());
    return true;
  };
  classRuntime.classObjectOf = [](ClassRec*) -> ObjHandle { return 200001; };
  classRuntime.arrayClassObject = [](const uint8_t*, uint32_t) -> ObjHandle { return 200002; };
  classRuntime.setFirstField = [](ObjHandle obj, uint32_t v) { fakeFirstFields()[obj] = v; };
  ClassFileBuilder f("zub/ui/Form");
  addClassFile(*base, "zub/ui/Form", f.build());

  EXPECT_EQ(classForName(100001), 200001u);
  EXPECT_EQ(classForName(100002), 200002u);
  EXPECT_EQ(classForName(100003), 0u);
  EXPECT_STREQ(lastThrow.msg, "zub.ui.Nope");
  classRuntimeResetRecords();
  EXPECT_EQ(classForName(0), 0u);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NullPointerException");

  classRuntimeResetRecords();
  const int32_t n = int32_t(fakeArrays()[100010].size());
  // Offset 1 with length n runs one byte past the array, which raises
  // ArrayIndexOutOfBoundsException. A null array handle raises NullPointerException. The full
  // range defines app/Loaded under loader 300001.
  EXPECT_EQ(classLoaderDefineClass(300001, 100004, 100010, 1, n), 0u);
  EXPECT_STREQ(lastThrow.cls, "java/lang/ArrayIndexOutOfBoundsException");
  classRuntimeResetRecords();
  EXPECT_EQ(classLoaderDefineClass(300001, 100004, 0, 0, n), 0u);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NullPointerException");
  classRuntimeResetRecords();
  EXPECT_EQ(classLoaderDefineClass(300001, 100004, 100010, 0, n), 200001u);
  ClassRec* c = findClassInTables("app/Loaded", 10);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(classLoaderOf(c), 300001u);

  // Each create puts the new loader at the head of the list and stores the old head in its first
  // field, giving 300002 → 300001 → 0.
  loaderListHead = 0;
  classLoaderNativeCreate(300001);
  classLoaderNativeCreate(300002);
  EXPECT_EQ(loaderListHead, 300002u);
  EXPECT_EQ(fakeFirstFields()[300002], 300001u);
  EXPECT_EQ(fakeFirstFields()[300001], 0u);
}
