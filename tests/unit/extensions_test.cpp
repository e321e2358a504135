// Native-extension libraries: loading by name and path, the extension and
// module lists, binding natives to exports, the service table, and the
// support layer that extensions compile in. The probe libraries come from
// tests/helpers/ext_probe.cpp (built into test_ext/).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "extension/native_env.h"
#include "extension/zub_sort.h"
#include "platform/module.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "tests/unit/lang_natives_fixture.h"
#include "vm/classes/class_lookup.h"
#include "vm/exec/frames.h"
#include "vm/extensions/extensions.h"
#include "vm/memory/gc.h"
#include "vm/startup/vm_state.h"

// The loadLibrary native, called directly further down with a one-word argument array holding a
// string handle.
Var* vmNativeLoadLibrary(Var* result, Var* args);

namespace {

// The probe libraries sit in test_ext beside the library directory given at build time.
std::string testExtDir() { return std::string(ZUB_LIB_DIR) + "/../test_ext"; }
WString probePath(const char* name) {
  return platFromUtf8(testExtDir() + "/libzubtest_ext_" + name + ".so");
}
WString wide(const std::string& s) { return platFromUtf8(s); }

// Copies the path into one of the fixed startup directory buffers and terminates it with a zero.
void setDir(char16_t* dir, const std::string& path) {
  WString w = wide(path);
  w.copy(dir, w.size());
  dir[w.size()] = 0;
}

// Search directories and lists start empty for every test.
void resetExtensions() {
  // Drops every extension and module, and empties the three search directories, so a bare name is
  // found only where a test sets a directory.
  extUnloadAll();
  startup.programDir[0] = startup.launcherDir[0] = startup.vmDir[0] = 0;
}

// Opens its own handle to read the probe's exported counter, giving -1 if the export is absent,
// and then releases that handle; tests compare counts taken before and after, so the starting
// value does not matter.
int probeInits(const WString& path) {
  PlatModule m = platLoadLibrary(path);
  auto count = reinterpret_cast<int32_t (*)()>(platGetProcAddress(m, "probeInitCount"));
  int n = count ? count() : -1;
  platFreeLibrary(m);
  return n;
}

// ---- Names ----

TEST(ExtensionNames, FileNamesAndSearchPaths) {
  WString files[3];
  int n = 0;
  // A bare name gives three candidates: the name itself, lib<name>.so and <name>.so.
  extFileNamesFor(u"mathx", files, &n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(files[0], u"mathx");
  EXPECT_EQ(files[1], u"libmathx.so");
  EXPECT_EQ(files[2], u"mathx.so");
  extFileNamesFor(u"libmathx.so", files, &n);
  // A name already in library form yields only itself.
  ASSERT_EQ(n, 1);

  struct {
    const char16_t* dir;
    const char16_t* joined;
  } cases[] = {
      {u"/opt/app/", u"/opt/app/x"}, {u"\\opt\\app\\", u"\\opt\\app\\x"}, {u"/opt/app", u"/opt/app\\x"}};
  // A directory ending in '/' or '\\' has the name appended directly; otherwise a backslash is
  // inserted, as in the third case.
  for (const auto& c : cases) EXPECT_EQ(extJoinPath(c.dir, u"x"), c.joined);
}

TEST(ExtensionNames, ThreeExportCandidatesInOrder) {
  std::string names[3];
  const char* cls = "zubx/registry/RegistryKey";
  // 25 and 10 are the byte lengths of the class and method names. The candidates are the
  // "Zni_"-prefixed form with slashes turned into underscores, the same form without the prefix,
  // and the bare method name.
  ASSERT_TRUE(extExportNames(reinterpret_cast<const uint8_t*>(cls), 25,
                             reinterpret_cast<const uint8_t*>("checkValid"), 10, names));
  EXPECT_EQ(names[0], "Zni_zubx_registry_RegistryKey_checkValid");
  EXPECT_EQ(names[1], "zubx_registry_RegistryKey_checkValid");
  EXPECT_EQ(names[2], "checkValid");
  const uint8_t withZero[] = {'a', 0, 'b'};
  // A zero byte inside a name produces no candidates at all.
  EXPECT_FALSE(extExportNames(withZero, 3, withZero, 1, names)) << "a name with a zero byte never binds";
}

// ---- Loading ----

struct ExtensionLoading : ::testing::Test {
  void SetUp() override { resetExtensions(); }
  void TearDown() override { resetExtensions(); }
};

TEST_F(ExtensionLoading, SameLibraryTwiceIsInitialisedTwice) {
  // Loading the same file twice counts two extensions and two modules, and its initialisation runs
  // once per load.
  int before = probeInits(probePath("first"));
  EXPECT_TRUE(extLoadLibrary(probePath("first").c_str(), EXT_SEARCH_ALL));
  EXPECT_TRUE(extLoadLibrary(probePath("first").c_str(), EXT_SEARCH_ALL));
  EXPECT_EQ(extExtensionCount(), 2);
  EXPECT_EQ(extModuleCount(), 2);
  EXPECT_EQ(probeInits(probePath("first")), before + 2);
}

TEST_F(ExtensionLoading, RegistryExtensionLoadsOnceAndOnlyFromTheVmDirectory) {
  // Not in the VM's directory: an application directory holding it is not used at start-up.
  setDir(startup.programDir, ZUB_LIB_DIR);
  // With only the program directory set, a VM-only search finds nothing and opens no module.
  EXPECT_FALSE(extLoadLibrary(u"zubx_registry", EXT_SEARCH_VM_ONLY));
  EXPECT_EQ(extModuleCount(), 0);

  EXPECT_FALSE(extLoadLibrary(u"zubx_registry", EXT_SEARCH_ALL)) << "asked for by name: the VM's directory only";
  // The VM directory is given with a trailing slash here, so joining appends the name directly.
  setDir(startup.vmDir, std::string(ZUB_LIB_DIR) + "/");
  EXPECT_TRUE(extLoadLibrary(u"zubx_registry", EXT_SEARCH_VM_ONLY));
  EXPECT_TRUE(extRegistryLoaded());
  // Once the registry extension is loaded, a further request succeeds without adding an extension
  // or a module.
  EXPECT_TRUE(extLoadLibrary(u"zubx_registry", EXT_SEARCH_ALL));
  EXPECT_EQ(extExtensionCount(), 1) << "the second request is answered without loading";
  EXPECT_EQ(extModuleCount(), 1);
}

TEST_F(ExtensionLoading, TheThirtyThirdLoadIsRefusedBeforeTheLoaderIsAsked) {
  // Fills the extension list up to EXT_MAX_EXTENSIONS with the same probe.
  for (int i = 0; i < EXT_MAX_EXTENSIONS; i++)
    ASSERT_TRUE(extLoadLibrary(probePath("first").c_str(), EXT_SEARCH_ALL)) << i;
  int modules = extModuleCount();
  EXPECT_FALSE(extLoadLibrary(probePath("second").c_str(), EXT_SEARCH_ALL));
  // An unchanged module count shows the refusal came before any library was opened.
  EXPECT_EQ(extModuleCount(), modules);
  setDir(startup.vmDir, ZUB_LIB_DIR);
  // Even the registry extension, whose directory is now set, is refused once the list is full.
  EXPECT_FALSE(extLoadLibrary(u"zubx_registry", EXT_SEARCH_ALL)) << "the limit is checked first";
}

TEST_F(ExtensionLoading, BareNamesAreLookedForInTheSearchDirectories) {
  EXPECT_FALSE(extLoadLibrary(u"zubtest_ext_first", EXT_SEARCH_ALL)) << "no directory knows it";
  setDir(startup.launcherDir, testExtDir());
  EXPECT_TRUE(extLoadLibrary(u"zubtest_ext_first", EXT_SEARCH_ALL)) << "found as lib<name>.so";
  // The VM-only search ignores the launcher directory, and the VM directory is empty here.
  EXPECT_FALSE(extLoadLibrary(u"zubtest_ext_first", EXT_SEARCH_VM_ONLY));
  // Empty and null names are both refused.
  EXPECT_FALSE(extLoadLibrary(u"", EXT_SEARCH_ALL));
  EXPECT_FALSE(extLoadLibrary(nullptr, EXT_SEARCH_ALL));
}

TEST_F(ExtensionLoading, ALibraryWithoutInitialisationEntryStaysOpenButIsNoExtension) {
  // The probe without an initialisation entry is refused as an extension, but its module stays
  // open and is counted until extUnloadAll.
  EXPECT_FALSE(extLoadLibrary(probePath("no_init").c_str(), EXT_SEARCH_ALL));
  EXPECT_EQ(extExtensionCount(), 0);
  EXPECT_EQ(extModuleCount(), 1) << "released at shutdown";
  extUnloadAll();
  EXPECT_EQ(extModuleCount(), 0);
}

TEST_F(ExtensionLoading, ExportsComeOnlyFromTheModuleItself) {
  PlatModule m = platLoadLibrary(probePath("first"));
  ASSERT_NE(m, 0u);
  // Symbols are looked up only among the module's own exports, so C library functions it merely
  // links against come back null.
  EXPECT_NE(platGetProcAddress(m, "probeLeave"), nullptr);
  for (const char* libcName : {"exit", "system", "malloc"})
    EXPECT_EQ(platGetProcAddress(m, libcName), nullptr) << libcName << " belongs to the C library";
  platFreeLibrary(m);
}

// ---- Binding and services over the class library ----

struct ExtensionVm : LangNativesTest {
  void SetUp() override {
    LangNativesTest::SetUp();
    resetExtensions();
  }
  void TearDown() override {
    resetExtensions();
    LangNativesTest::TearDown();
  }
  // Loads the class through startupLoadClass and sets owner only when that succeeds; on failure
  // owner keeps its old value and null is returned.
  static MethodRec* method(const char* cls, const char* name, const char* desc, ClassRec** owner) {
    ClassRec* c = startupLoadClass(cls);
    if (!c) return nullptr;
    *owner = c;
    return lookupMethod(c, name, desc, false, nullptr);
  }
};

TEST_F(ExtensionVm, LongerExportNamesWinAndTheFirstLoadedLibraryWinsTies) {
  // Both probes are loaded in this order, so "first" is the earlier library when names tie.
  ASSERT_TRUE(extLoadLibrary(probePath("first").c_str(), EXT_SEARCH_ALL));
  ASSERT_TRUE(extLoadLibrary(probePath("second").c_str(), EXT_SEARCH_ALL));
  // Separate handles are opened only to compare export addresses, and they are released at the
  // end.
  PlatModule first = platLoadLibrary(probePath("first"));
  PlatModule second = platLoadLibrary(probePath("second"));

  ClassRec* cls = nullptr;
  MethodRec* m = method("zubx/registry/RegistryKey", "checkValid", "()Z", &cls);
  ASSERT_NE(m, nullptr);
  // "second" exports the longer, unprefixed class-qualified name, which beats the bare name even
  // though "first" was loaded earlier.
  EXPECT_EQ(bindNative(m, cls), platGetProcAddress(second, "zubx_registry_RegistryKey_checkValid"));
  EXPECT_EQ(methodNative(m), platGetProcAddress(second, "zubx_registry_RegistryKey_checkValid"))
      << "a plain hit is stored in the method's native slot";

  MethodRec* remote = method("zubx/registry/RemoteRegistryKey", "checkValid", "()Z", &cls);
  ASSERT_NE(remote, nullptr);
  // For RemoteRegistryKey, only the bare method name matches, and the earlier library wins.
  EXPECT_EQ(bindNative(remote, cls), platGetProcAddress(first, "checkValid")) << "bare name, first library";
  platFreeLibrary(first);
  platFreeLibrary(second);
}

TEST_F(ExtensionVm, AnUnboundNativeRaisesUnsatisfiedLinkErrorEachTime) {
  ClassRec* cls = nullptr;
  MethodRec* m = method("zubx/registry/RegistryKey", "getSubKeyCount", "()I", &cls);
  ASSERT_NE(m, nullptr);
  // Failure is not remembered: each attempt fails again, raising UnsatisfiedLinkError with the
  // method name as its message.
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(bindNative(m, cls), nullptr);
    EXPECT_EQ(pending(), "java/lang/UnsatisfiedLinkError");
    EXPECT_EQ(pendingMessage(), "getSubKeyCount");
    clear();
  }
}

TEST_F(ExtensionVm, LoadLibraryNativeCutsNamesTo255Characters) {
  // A file whose path is exactly the first 255 characters of a longer name.
  char tmpl[] = "/tmp/zubextXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = std::string(tmpl) + "/";
  // Pads the directory with 'n' to exactly 255 characters; for an 18-character directory like
  // "/tmp/zubextAbCdEf/" that is 237 n's. The symlink makes this path load the first probe.
  std::string name255 = dir + std::string(255 - dir.size(), 'n');
  ASSERT_EQ(symlink((testExtDir() + "/libzubtest_ext_first.so").c_str(), name255.c_str()), 0);
  // The 300-character name reaches the symlink only if the native cuts it to its first 255
  // characters.
  std::string name300 = name255 + std::string(45, 'x');
  Var args[1] = {str(name300.c_str())};
  // The result starts at 9, so a written 1 or 0 is visible.
  Var result = 9;
  vmNativeLoadLibrary(&result, args);
  EXPECT_EQ(result, 1u);
  // A null string handle is treated as an empty name and loads nothing.
  args[0] = 0;
  vmNativeLoadLibrary(&result, args);
  EXPECT_EQ(result, 0u) << "a null name is empty";
  std::filesystem::remove_all(tmpl);
}

TEST_F(ExtensionVm, SortIndexesIsStableAndStopsOnError) {
  struct Case {
    std::vector<uint32_t> items;
    bool descending;
    std::vector<uint32_t> want;
  } cases[] = {
      {{}, false, {}},
      {{5}, false, {5}},
      {{3, 1, 2}, false, {1, 2, 3}},
      {{3, 1, 2, 9, 0, 7, 7}, true, {9, 7, 7, 3, 2, 1, 0}},
      {{uint32_t(-1), 1}, false, {uint32_t(-1), 1}},  // signed comparison without a function
  };
  ServiceTable t = extServiceTable();
  for (auto& c : cases) {
    // The zeroed record has no compare function and is ascending.
    ZubSortRecord r = {};
    r.items = c.items.data();
    r.count = uint32_t(c.items.size());
    r.descending = c.descending;
    EXPECT_EQ(t.sortIndexes(&r), 0);
    EXPECT_EQ(c.items, c.want);
  }
  // Equal keys: items are (key << 8 | id); compare by key only.
  auto byKey = [](ZubSortRecord*, uint32_t a, uint32_t b, int32_t*) -> int32_t {
    return int32_t(a >> 8) - int32_t(b >> 8);
  };
  std::vector<uint32_t> items = {0x101, 0x002, 0x103};
  ZubSortRecord r = {};
  r.items = items.data();
  r.count = 3;
  r.compare = byKey;
  t.sortIndexes(&r);
  EXPECT_EQ(items, (std::vector<uint32_t>{0x002, 0x101, 0x103})) << "ascending keeps equal items in order";
  items = {0x101, 0x002, 0x103};
  r.descending = 1;
  t.sortIndexes(&r);
  // Descending order puts 0x103 before 0x101, so the descending result is the stable ascending
  // order reversed.
  EXPECT_EQ(items, (std::vector<uint32_t>{0x103, 0x101, 0x002})) << "descending reverses equal items";

  // The compare function reports 42 through its error pointer, and sortIndexes returns that code.
  auto failing = [](ZubSortRecord*, uint32_t, uint32_t, int32_t* error) -> int32_t {
    *error = 42;
    return 0;
  };
  r.compare = failing;
  EXPECT_EQ(t.sortIndexes(&r), 42);
}

TEST_F(ExtensionVm, CompareTextOrdersWithAndWithoutCase) {
  struct {
    const char16_t* a;
    const char16_t* b;
    uint32_t flags;
    int32_t want;
  } cases[] = {
      {u"a", u"b", 0, -1},     {u"B", u"a", 0, 1},      {u"abc", u"abc", 0, 0}, {u"ABC", u"abc", 1, 0},
      {u"abc", u"ABC", 0, -1}, {u"ab", u"abc", 0, -1},  {u"\u00C9b", u"\u00E9a", 0, 1}, {u"", u"", 0, 0},
  };
  ServiceTable t = extServiceTable();
  for (const auto& c : cases)
    EXPECT_EQ(t.compareText(reinterpret_cast<const uint16_t*>(c.a), -1, reinterpret_cast<const uint16_t*>(c.b), -1,
                            0, c.flags),
              c.want)
        << platToUtf8(c.a) << " vs " << platToUtf8(c.b);
  // A null text reports 1, the failure value.
  EXPECT_EQ(t.compareText(nullptr, 0, reinterpret_cast<const uint16_t*>(u"a"), 1, 0, 0), 1) << "failure is 1";
}

TEST_F(ExtensionVm, ServicesRefuseWhatIsNotThere) {
  ServiceTable t = extServiceTable();
  EXPECT_EQ(t.objectPointer(0), nullptr);
  // Handle 0 and an unknown handle both give no pointer.
  EXPECT_EQ(t.objectPointer(12345), nullptr);
  EXPECT_EQ(t.classByName("no/such/Class"), nullptr);
  EXPECT_EQ(t.classByName(nullptr), nullptr);
  EXPECT_EQ(t.fieldByName(nullptr, "x", "I"), nullptr);
  EXPECT_EQ(t.methodByName(nullptr, "x", "()V", nullptr), nullptr);
  EXPECT_EQ(t.makeObject(nullptr), 0u);
  // An abstract class cannot be instantiated, so makeObject returns 0.
  EXPECT_EQ(t.makeObject(t.classByName("java/lang/Number")), 0u) << "abstract";
  // The unknown element class leaves an exception pending, which clear() removes before the next
  // check.
  EXPECT_EQ(t.makeArray("Lno/such/Class;", 3), 0u);
  clear();
  EXPECT_EQ(t.makeArray("I", -1), 0u);
  EXPECT_EQ(t.fieldAddress(nullptr, 0), nullptr);
  EXPECT_EQ(t.assignableTo(nullptr, t.classByName("java/lang/Object")), 0);
  // Unprotecting with nothing protected returns -1 and raises VirtualMachineError.
  EXPECT_EQ(t.unprotectHandle(), -1);
  EXPECT_EQ(pending(), "java/lang/VirtualMachineError");
  clear();
  // Without a slot to fill, wideSlot returns 0.
  EXPECT_EQ(t.wideSlot(0, 0, nullptr, 1), 0);
}

TEST_F(ExtensionVm, ServicesMakeAndReachObjects) {
  ServiceTable t = extServiceTable();
  const uint16_t abc[] = {'a', 'b', 'c'};
  uint16_t* chars = nullptr;
  // Makes a three-character string from abc; chars is an out-parameter for the new string's
  // characters.
  ZubHandle s = t.makeString(3, &chars, abc);
  ASSERT_NE(s, 0u);
  EXPECT_EQ(text(s), "abc");
  // A negative count still yields a valid handle, for an empty string.
  EXPECT_EQ(t.makeString(-5, nullptr, nullptr) != 0, true) << "a negative count is an empty string";

  ZubHandle ints = t.makeArray("I", 4);
  ASSERT_NE(ints, 0u);
  // The array's length, 4, is read from the third word of the object.
  EXPECT_EQ(t.objectPointer(ints)[2], 4u);
  EXPECT_NE(t.makeArray("Ljava/lang/String;", 2), 0u);

  // globalRef returns the count before the change: adding (1) raises it by one, and removing (0)
  // brings it back.
  int32_t before = t.globalRef(s, 1);
  EXPECT_EQ(int32_t(globalRefCount()), before + 1);
  t.globalRef(s, 0);
  EXPECT_EQ(int32_t(globalRefCount()), before);

  ZubClass* obj = t.classByName("java/lang/Object");
  ZubClass* str = t.classByName("java/lang/String");
  EXPECT_EQ(t.assignableTo(str, obj), 1);
  EXPECT_EQ(t.assignableTo(obj, str), 0);
  EXPECT_EQ(t.superclassOf(str), obj);
  EXPECT_EQ(t.superclassOf(obj), nullptr);

  ZubSlot slot = {};
  // Joins lo 0x89ABCDEF and hi 0x01234567 into 0x0123456789ABCDEF and copies the low word into
  // slot.lo.
  EXPECT_EQ(t.wideSlot(0x89ABCDEF, 0x01234567, &slot, 0), 0x0123456789ABCDEFLL);
  EXPECT_EQ(slot.lo, 0x89ABCDEFu);
  uint32_t two[2];
  t.storeLong(1, 2, two);
  // storeLong puts 1 in the low word and 2 in the high word, so loadLong reads 0x200000001.
  EXPECT_EQ(t.loadLong(two), 0x200000001LL);
  Var r = 0;
  // returnLong puts the low word in the result and the high word in interp.secondResultWord.
  t.returnLong(&r, 7, 8);
  EXPECT_EQ(r, 7u);
  EXPECT_EQ(interp.secondResultWord, 8u);
  EXPECT_EQ(t.identityWord(77), 77u);
}

TEST_F(ExtensionVm, InvokeMethodDispatchesPassesWideArgumentsAndFailsWhenNothingIsFound) {
  ServiceTable t = extServiceTable();
  ZubClass* stringClass = t.classByName("java/lang/String");
  ZubMethod* length = t.methodByName(stringClass, "length", "()I", nullptr);
  ASSERT_NE(length, nullptr);
  ZubHandle s = str("hello");
  ZubSlot result = {9, 9};
  // invokeMethod returns 1 on success and puts the int result in result.lo: "hello" has length 5.
  EXPECT_EQ(t.invokeMethod(length, s, nullptr, &result, 0), 1);
  EXPECT_EQ(result.lo, 5u);

  // A static method with a long parameter and a long result.
  ZubClass* longClass = t.classByName("java/lang/Long");
  // The check runs only if the class library has Long.signum; the variable name is kept as it
  // stands.
  ZubMethod* hash = longClass ? t.methodByName(longClass, "signum", "(J)I", nullptr) : nullptr;
  if (hash) {
    // Low word 0 and high word 0x80000000 make Long.MIN_VALUE, whose signum is -1. Passing only
    // the low word would give 0.
    ZubSlot arg = {0, 0x80000000u};
    EXPECT_EQ(t.invokeMethod(hash, 0, &arg, &result, 0), 1);
    EXPECT_EQ(int32_t(result.lo), -1) << "both words of the long reached the method";
  }

  // Dispatch on an object whose class has no such method.
  ZubHandle plain = t.makeObject(t.classByName("java/lang/Object"));
  // Dispatching String.length on a plain Object finds nothing, so the call returns 0 and leaves an
  // exception pending.
  EXPECT_EQ(t.invokeMethod(length, plain, nullptr, &result, 0), 0);
  EXPECT_NE(pending(), "");
  clear();
}

TEST_F(ExtensionVm, RunMethodLockedHoldsTheVmLockOnlyForTheCall) {
  PlatLock* saved = startup.vmLock;
  // The startup lock is swapped for a fresh one and restored at the end of the test.
  startup.vmLock = platLockCreate();
  ServiceTable t = extServiceTable();
  ZubClass* declaring = nullptr;
  ZubMethod* length = t.methodByName(t.classByName("java/lang/String"), "length", "()I", &declaring);
  ASSERT_NE(length, nullptr);
  EXPECT_NE(declaring, nullptr);
  uint32_t args[1] = {str("four")};
  uint32_t first = 0, second = 9;
  // Returns 1 with the int result 4 in first; second is overwritten from 9 to 0, and the lock
  // depth is 0 afterwards.
  EXPECT_EQ(t.runMethodLocked(declaring, length, args, 1, &first, &second), 1);
  EXPECT_EQ(first, 4u);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(platLockDepth(startup.vmLock), 0);
  // vmLock(1) takes the VM lock and vmLock(0) releases it.
  t.vmLock(1);
  EXPECT_TRUE(platLockHeldByMe(startup.vmLock));
  t.vmLock(0);
  EXPECT_FALSE(platLockHeldByMe(startup.vmLock));
  // With no method, runMethodLocked returns 0.
  EXPECT_EQ(t.runMethodLocked(declaring, nullptr, args, 1, &first, nullptr), 0) << "no method";
  platLockDestroy(startup.vmLock);
  startup.vmLock = saved;
}

// ---- The support layer ----

struct SupportLayer : LangNativesTest {
  void SetUp() override {
    LangNativesTest::SetUp();
    ServiceTable t = extServiceTable();
    // The support layer is given a copy of the service table before any test runs.
    envInitialise(&t);
  }
};

TEST_F(SupportLayer, Utf8DecodingChecksItsRange) {
  struct {
    std::vector<uint8_t> bytes;
    std::u16string want;
  } cases[] = {
      {{0xC3, 0xA9}, u"\u00E9"},
      {{0xE2, 0x82, 0xAC}, u"\u20AC"},
      {{'a', 0xC3}, u"a\uFFFD"},              // lead byte at the end
      {{0xE2, 0x82}, u"\uFFFD\uFFFD"},        // three-byte lead cut short
      {{0xE2, 'a', 'b'}, u"\uFFFDab"},        // not continuation bytes
      {{0xF0, 0x9F}, u"\uFFFD\uFFFD"},        // no four-byte characters
      {{}, u""},
  };
  for (const auto& c : cases) {
    NativeText* t = textFromUtf8(c.bytes.data(), int32_t(c.bytes.size()));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(t->chars), size_t(t->length)), c.want);
    textFree(t);
  }
}

TEST_F(SupportLayer, ArrayRegionsCheckTypeAndRange) {
  NativeEnv env;
  ZubHandle ints = newArray(TYPE_INT, 4);
  int32_t values[4] = {1, 2, 3, 4};
  EXPECT_TRUE(envSetArrayRegion(&env, ints, ZUB_TYPE_INT, 0, 4, values));
  int32_t out[4] = {};
  // Reads three elements from index 1, so out[2] is values[3], which is 4.
  EXPECT_TRUE(envGetArrayRegion(&env, ints, ZUB_TYPE_INT, 1, 3, out));
  EXPECT_EQ(out[2], 4);
  struct {
    int32_t start, count;
    uint32_t type;
  } bad[] = {{3, 2, ZUB_TYPE_INT}, {-1, 1, ZUB_TYPE_INT}, {0, -1, ZUB_TYPE_INT}, {0, 1, ZUB_TYPE_BYTE},
             {0x7FFFFFFF, 2, ZUB_TYPE_INT}, {0, 1, ZUB_TYPE_LONG}};
  for (const auto& b : bad) {
    EXPECT_FALSE(envGetArrayRegion(&env, ints, b.type, b.start, b.count, out)) << b.start << "," << b.count;
    EXPECT_FALSE(envSetArrayRegion(&env, ints, b.type, b.start, b.count, values));
  }
  EXPECT_FALSE(envGetArrayRegion(&env, 0, ZUB_TYPE_INT, 0, 1, out));
  EXPECT_FALSE(envGetArrayRegion(&env, str("x"), ZUB_TYPE_CHAR, 0, 1, out)) << "a String is no array";
  // 18 is the byte length of the descriptor.
  ZubHandle objects = newArrayByDescriptor("Ljava/lang/String;", 18, 2);
  EXPECT_TRUE(envSetObjectArrayElement(&env, objects, 1, str("y")));
  // Index 2 is out of range for a two-element array.
  EXPECT_FALSE(envSetObjectArrayElement(&env, objects, 2, str("z")));
  EXPECT_FALSE(envSetObjectArrayElement(&env, ints, 0, str("z"))) << "an int[] holds no references";
  EXPECT_EQ(text(envGetObjectArrayElement(&env, objects, 1)), "y");
  EXPECT_EQ(envGetObjectArrayElement(&env, objects, -1), 0u);
  EXPECT_EQ(envArrayLength(&env, objects), 2);
}

TEST_F(SupportLayer, LocalReferencesAreReleasedWithTheEnvironment) {
  // While the environment lives, its local references are counted among the global references, and
  // its destructor releases them.
  uint32_t before = globalRefCount();
  {
    NativeEnv env;
    for (const char* s : {"a", "b", "c"}) {
      NativeText* t = textFromUtf8(reinterpret_cast<const uint8_t*>(s), -1);
      // With true, each new string is recorded as a local reference of env.
      EXPECT_NE(envStringOfText(&env, t, true), 0u);
    }
    EXPECT_EQ(envLocalRefCount(&env), 3);
    EXPECT_EQ(globalRefCount(), before + 3);
  }
  EXPECT_EQ(globalRefCount(), before);
  NativeEnv env;
  // A null string gives no text, while an empty string gives a text of length 0 that must be
  // freed.
  EXPECT_EQ(envTextOfString(&env, 0), nullptr);
  NativeText* empty = envTextOfString(&env, str(""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->length, 0);
  textFree(empty);
}

TEST_F(SupportLayer, FieldKindsWidenAsJavaDoes) {
  // RegistryData.intValue is a word field of a class-library class.
  ClassRec* cls = startupLoadClass("zubx/registry/RegistryData");
  ASSERT_NE(cls, nullptr);
  ObjHandle data = newObject(cls);
  // The environment is bound to data, whose class becomes env.boundClass.
  NativeEnv env(data);
  ZubField* f = envFieldId(&env, env.boundClass, "intValue", "I");
  ASSERT_NE(f, nullptr);
  envSetField(&env, f, FIELD_KIND_WORD, 0xFF);
  // The stored word 0xFF read as a byte sign-extends to -1.
  EXPECT_EQ(envGetField(&env, f, FIELD_KIND_BYTE), -1);
  envSetField(&env, f, FIELD_KIND_WORD, 0xFFFF);
  // 0xFFFF reads as 65535 when taken as a char, since chars zero-extend, and as -1 when taken as a
  // short.
  EXPECT_EQ(envGetField(&env, f, FIELD_KIND_CHAR), 65535);
  EXPECT_EQ(envGetField(&env, f, FIELD_KIND_SHORT), -1);
  EXPECT_EQ(envMonitorEnter(&env, data), 0) << "not the sync object: no lock";
  NativeEnv unbound;
  // Without a bound object, a read gives 0.
  EXPECT_EQ(envGetField(&unbound, f, FIELD_KIND_WORD), 0) << "no bound object";
  // A static long field keeps both halves (zub/sys/Vm has none we may write; Long.MIN_VALUE reads).
  ClassRec* longClass = startupLoadClass("java/lang/Long");
  // The check runs only if Long and its MIN_VALUE field are present.
  ZubField* min = longClass ? envFieldId(&env, reinterpret_cast<ZubClass*>(longClass), "MIN_VALUE", "J") : nullptr;
  if (min) {
    EXPECT_EQ(envGetStaticLongField(&env, min), INT64_MIN);
  }
}

TEST(GrowBufferTest, GrowsToExactlyWhatIsNeededAndRefusesHugeRequests) {
  GrowBuffer b;
  b.unit = 2;
  b.terminator = 1;
  b.requested = 10;
  EXPECT_FALSE(growEnsure(&b)) << "grew";
  // With unit 2 and one terminator unit, a request for 10 gives (10 + 1) × 2 = 22. Growing makes
  // growEnsure return false.
  EXPECT_EQ(b.capacity, 22u);
  b.requested = 5;
  // A smaller request fits, returns true and leaves the capacity unchanged.
  EXPECT_TRUE(growEnsure(&b)) << "fits";
  EXPECT_EQ(b.capacity, 22u);
  b.requested = 0x7FFFFFFF;
  EXPECT_FALSE(growEnsure(&b));
  // The huge request is refused, and the buffer ends with no block and zero capacity.
  EXPECT_EQ(b.block, nullptr);
  EXPECT_EQ(b.capacity, 0u);
  growRelease(&b);
}

}  // namespace
