// The registry extension (libzubx_registry.so) loaded into a VM over the real
// class library: its natives called the way bytecode calls them (bound by
// export name at the first call), on a private registry database.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/module.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/unit/lang_natives_fixture.h"
#include "vm/classes/class_lookup.h"
#include "vm/exec/frames.h"
#include "vm/extensions/extensions.h"
#include "vm/memory/gc.h"
#include "vm/startup/vm_state.h"

namespace {

// The temporary directory holding the registry database for the whole suite; ZUB_HOME points at
// it.
std::string registryHome;

// Runs the registry extension's natives inside the VM, each test below its own key under the
// current-user root.
struct RegistryExtension : LangNativesTest {
  static void SetUpTestSuite() {
    // One database for the process: the extension keeps its own connection,
    // opened at its first use.
    char tmpl[] = "/tmp/zubregextXXXXXX";
    // mkdtemp replaces the XXXXXX in place, so tmpl then holds the created path.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    registryHome = tmpl;
    setenv("ZUB_HOME", registryHome.c_str(), 1);
    // Closing here drops any connection opened before ZUB_HOME was set.
    platRegistryClose();
  }
  static void TearDownTestSuite() {
    // The connection is closed before the directory under it is removed.
    platRegistryClose();
    std::filesystem::remove_all(registryHome);
  }
  void SetUp() override {
    LangNativesTest::SetUp();
    // Unloading first means each test starts with the library freshly loaded.
    extUnloadAll();
    std::string dir = std::string(ZUB_LIB_DIR) + "/";
    WString w = platFromUtf8(dir);
    // The VM directory is set to ZUB_LIB_DIR as a zero-terminated UTF-16 string, so the VM-only
    // search finds the library there.
    w.copy(startup.vmDir, w.size());
    startup.vmDir[w.size()] = 0;
    ASSERT_TRUE(extLoadLibrary(u"zubx_registry", EXT_SEARCH_VM_ONLY));
    keyClass = startupLoadClass("zubx/registry/RegistryKey");
    dataClass = startupLoadClass("zubx/registry/RegistryData");
    registryClass = startupLoadClass("zubx/registry/Registry");
    ASSERT_TRUE(keyClass && dataClass && registryClass);
    // Each test works below a key of its own.
    base = std::string("Software\\ZubExtTest\\") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Deleting the key first clears anything an earlier run left under this test's name.
    platRegDeleteKey(PLAT_HKEY_CURRENT_USER, platFromUtf8(base));
  }
  void TearDown() override {
    extUnloadAll();
    // Clearing the VM directory keeps later tests from finding the extension there.
    startup.vmDir[0] = 0;
    LangNativesTest::TearDown();
  }

  ClassRec* keyClass = nullptr;
  ClassRec* dataClass = nullptr;
  ClassRec* registryClass = nullptr;
  std::string base;

  // Finds the field by name and descriptor on the object's own class and writes its word, which
  // sits one word past the field's slot number.
  static void setField(ObjHandle obj, const char* name, const char* desc, uint32_t value) {
    ClassRec* declaring = nullptr;
    FieldRec* f = findField(classOf(handleToPointer(obj)), reinterpret_cast<const uint8_t*>(name),
                            uint32_t(strlen(name)), reinterpret_cast<const uint8_t*>(desc), uint32_t(strlen(desc)),
                            &declaring);
    ASSERT_NE(f, nullptr) << name;
    handleToPointer(obj)[fieldSlot(f) + 1] = value;
  }
  static uint32_t getField(ObjHandle obj, const char* name, const char* desc) {
    ClassRec* declaring = nullptr;
    FieldRec* f = findField(classOf(handleToPointer(obj)), reinterpret_cast<const uint8_t*>(name),
                            uint32_t(strlen(name)), reinterpret_cast<const uint8_t*>(desc), uint32_t(strlen(desc)),
                            &declaring);
    // 0xDEAD marks a field that was not found, so any check on it fails.
    return f ? handleToPointer(obj)[fieldSlot(f) + 1] : 0xDEADu;
  }

  // A RegistryKey object (its constructor is not run) below `base`, or at
  // `path` exactly when absolute is set.
  ObjHandle key(int root, const std::string& sub, bool fullAccess = true, bool create = false,
                ClassRec* cls = nullptr) {
    ObjHandle k = newObject(cls ? cls : keyClass);
    // An empty sub names base itself.
    std::string path = sub.empty() ? base : base + "\\" + sub;
    setField(k, "root", "I", uint32_t(root));
    setField(k, "path", "Ljava/lang/String;",
             newStringFromUtf8(int32_t(path.size()), reinterpret_cast<const uint8_t*>(path.data())));
    setField(k, "fullAccess", "Z", fullAccess);
    setField(k, "createIfDoesntExist", "Z", create);
    return k;
  }
  // A key whose path is taken exactly as given, or left null; it is never created.
  ObjHandle rawKey(int root, const char* path) {
    ObjHandle k = newObject(keyClass);
    setField(k, "root", "I", uint32_t(root));
    setField(k, "path", "Ljava/lang/String;", path ? str(path) : 0);
    setField(k, "fullAccess", "Z", 1);
    return k;
  }
  ObjHandle data() { return newObject(dataClass); }

  // Calls a native as bytecode would; the first result word.
  Var call(ClassRec* cls, const char* name, const char* desc, std::vector<Var> args) {
    MethodRec* m = lookupMethod(cls, name, desc, false, nullptr);
    EXPECT_NE(m, nullptr) << name;
    if (!m) return 0xDEAD;
    Var result = 0;
    runMethod(cls, m, args.data(), int(args.size()), &result, nullptr);
    return result;
  }
  Var onKey(ObjHandle k, const char* name, const char* desc, std::vector<Var> more = {}) {
    more.insert(more.begin(), k);
    return call(keyClass, name, desc, more);
  }
  // Turns a String[] into UTF-8 strings; each element handle is copied out with memcpy.
  std::vector<std::string> names(ObjHandle array) {
    std::vector<std::string> out;
    uint32_t* p = handleToPointer(array);
    for (int32_t i = 0; i < arrayLength(p); i++) {
      uint32_t h;
      std::memcpy(&h, arrayData(handleToPointer(array)) + 4 * i, 4);
      out.push_back(utf8(h));
    }
    return out;
  }
  static std::string utf8(ObjHandle s) {
    // A null handle prints as "<null>" so a missing string still compares as text.
    if (!s) return "<null>";
    return platToUtf8(stringChars(s), size_t(stringLength(s)));
  }
  // Writes a raw value through the test's own connection to the same database.
  void rawValue(const std::string& sub, const char16_t* name, uint32_t type, std::vector<uint8_t> bytes) {
    PlatHandle k = 0;
    ASSERT_EQ(platRegCreateKey(PLAT_HKEY_CURRENT_USER, platFromUtf8(base + "\\" + sub), &k, nullptr), PLAT_REG_OK);
    ASSERT_EQ(platRegSetValue(k, name, type, bytes.data(), uint32_t(bytes.size())), PLAT_REG_OK);
    platRegCloseKey(k);
  }
};

// Root numbers as the RegistryKey natives take them.
constexpr int HKCU = 2, HKLM = 3, CURRENT_CONFIG = 5;

TEST_F(RegistryExtension, CheckValidByRootAndCreateIfMissing) {
  // CURRENT_CONFIG is not offered here and 7 is no root, so both fail even with create set.
  EXPECT_EQ(onKey(key(CURRENT_CONFIG, "", true, true), "checkValid", "()Z"), 0u) << "no such root here";
  EXPECT_EQ(onKey(key(7, "", true, true), "checkValid", "()Z"), 0u);
  EXPECT_EQ(onKey(key(HKLM, "made"), "checkValid", "()Z"), 0u) << "missing and not created";
  // Creation succeeds without full access, and the key then opened for reading is valid.
  EXPECT_EQ(onKey(key(HKLM, "made", false, true), "checkValid", "()Z"), 1u) << "created";
  EXPECT_EQ(onKey(key(HKLM, "made", false, false), "checkValid", "()Z"), 1u) << "exists, read access";
  // SetUp only clears keys under the current-user root, so this HKLM key is removed here.
  platRegDeleteKey(PLAT_HKEY_LOCAL_MACHINE, platFromUtf8(base));
  EXPECT_EQ(pending(), "");
}

TEST_F(RegistryExtension, ValuesRoundTripAndTheDefaultValue) {
  ObjHandle k = key(HKCU, "v", true, true);
  EXPECT_EQ(onKey(k, "setAStringValue", "(Ljava/lang/String;Ljava/lang/String;)Z", {str("greeting"), str("hi")}), 1u);
  // A null name writes the key's default value.
  EXPECT_EQ(onKey(k, "setAStringValue", "(Ljava/lang/String;Ljava/lang/String;)Z", {0, str("dflt")}), 1u);
  EXPECT_EQ(onKey(k, "setAnIntValue", "(Ljava/lang/String;I)Z", {str("n"), 0x01020304}), 1u);
  ObjHandle bytes = newArray(TYPE_BYTE, 3);
  std::memcpy(arrayData(handleToPointer(bytes)), "\x01\x00\xFF", 3);
  EXPECT_EQ(onKey(k, "setABinaryValue", "(Ljava/lang/String;[B)Z", {str("b"), bytes}), 1u);

  const char* getNamed = "(Ljava/lang/String;Lzubx/registry/RegistryData;)Z";
  ObjHandle d = data();
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("greeting"), d}), 1u);
  // A string value comes back in value as a String; an int arrives in intValue and binary data as
  // a byte[].
  EXPECT_EQ(utf8(getField(d, "value", "Ljava/lang/Object;")), "hi");
  EXPECT_EQ(getField(d, "name", "Ljava/lang/String;"), 0u) << "getNamedValue leaves the name alone";
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {0, d}), 1u);
  EXPECT_EQ(utf8(getField(d, "value", "Ljava/lang/Object;")), "dflt") << "null name: the default value";
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("n"), d}), 1u);
  EXPECT_EQ(getField(d, "intValue", "I"), 0x01020304u);
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("b"), d}), 1u);
  uint32_t got = getField(d, "value", "Ljava/lang/Object;");
  ASSERT_NE(got, 0u);
  uint32_t* arr = handleToPointer(got);
  ASSERT_EQ(arrayLength(arr), 3);
  EXPECT_EQ(std::memcmp(arrayData(arr), "\x01\x00\xFF", 3), 0);
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("missing"), d}), 0u);
  // With a null data object the value is still found and 1 returned.
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("greeting"), 0}), 1u) << "a null data object is fine";

  EXPECT_EQ(onKey(k, "deleteAValue", "(Ljava/lang/String;)Z", {str("greeting")}), 1u);
  // The second delete finds nothing and returns 0.
  EXPECT_EQ(onKey(k, "deleteAValue", "(Ljava/lang/String;)Z", {str("greeting")}), 0u);

  ObjHandle readOnly = key(HKCU, "v", false, false);
  EXPECT_EQ(onKey(readOnly, "setAnIntValue", "(Ljava/lang/String;I)Z", {str("n"), 1}), 0u)
      << "a key opened for reading is not written";
  EXPECT_EQ(pending(), "");
}

TEST_F(RegistryExtension, IntegerByteOrdersAndMultiStrings) {
  // As the expected results show, type 4 reads little-endian and type 5 big-endian; all text here
  // is UTF-16LE.
  rawValue("t", u"le", 4, {0x04, 0x03, 0x02, 0x01});
  rawValue("t", u"be", 5, {0x04, 0x03, 0x02, 0x01});
  // A value shorter than four bytes is read as far as it goes, giving 5.
  rawValue("t", u"short", 4, {0x05});
  rawValue("t", u"multi", 7, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0});
  rawValue("t", u"expand", 2, {'%', 0, 'X', 0, '%', 0});  // no terminator: up to the end
  ObjHandle k = key(HKCU, "t");
  const char* getNamed = "(Ljava/lang/String;Lzubx/registry/RegistryData;)Z";
  ObjHandle d = data();
  ObjHandle before = str("kept");
  // value is preset so that integer reads can be seen leaving it alone.
  setField(d, "value", "Ljava/lang/Object;", before);
  struct {
    const char* name;
    uint32_t intValue;
  } ints[] = {{"le", 0x01020304u}, {"be", 0x04030201u}, {"short", 5u}};
  for (const auto& c : ints) {
    EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str(c.name), d}), 1u) << c.name;
    EXPECT_EQ(getField(d, "intValue", "I"), c.intValue) << c.name;
    EXPECT_EQ(getField(d, "value", "Ljava/lang/Object;"), before) << "value is left as it was";
  }
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("multi"), d}), 1u);
  // Of the list "a", "b" only the first string comes back.
  EXPECT_EQ(utf8(getField(d, "value", "Ljava/lang/Object;")), "a");
  EXPECT_EQ(onKey(k, "getNamedValue", getNamed, {str("expand"), d}), 1u);
  EXPECT_EQ(utf8(getField(d, "value", "Ljava/lang/Object;")), "%X%") << "not expanded";
}

TEST_F(RegistryExtension, IndexedValuesCarryTheirNames) {
  rawValue("i", u"alpha", 4, {1, 0, 0, 0});
  rawValue("i", u"beta", 1, {'x', 0, 0, 0});
  ObjHandle k = key(HKCU, "i");
  const char* getIndexed = "(ILzubx/registry/RegistryData;)Z";
  ObjHandle d = data();
  // Values are indexed in name order, so index 1 of alpha and beta is beta, and the read fills in
  // name as well.
  EXPECT_EQ(onKey(k, "getIndexedValue", getIndexed, {1, d}), 1u);
  EXPECT_EQ(utf8(getField(d, "name", "Ljava/lang/String;")), "beta");
  EXPECT_EQ(utf8(getField(d, "value", "Ljava/lang/Object;")), "x");
  EXPECT_EQ(onKey(k, "getIndexedValue", getIndexed, {2, d}), 0u);
  // A value name longer than the 511 characters the readers take counts as missing.
  std::u16string longName(512, u'n');
  rawValue("i", longName.c_str(), 4, {1, 0, 0, 0});
  // The 512-character name sorts after beta, so an index 2 now exists but is still refused.
  EXPECT_EQ(onKey(k, "getIndexedValue", getIndexed, {2, d}), 0u) << "third value by name order";
  std::string narrow(512, 'n');
  EXPECT_EQ(onKey(k, "getNamedValue", "(Ljava/lang/String;Lzubx/registry/RegistryData;)Z", {str(narrow.c_str()), d}),
            0u);
  // A negative index fails just like one past the end.
  EXPECT_EQ(onKey(k, "getIndexedValue", getIndexed, {uint32_t(-1), d}), 0u);
}

TEST_F(RegistryExtension, SubKeysSortedUnsortedAndAsIndexes) {
  // Stored in the store's own name order: "\u00C9b" before "\u00E9a"; by collation "\u00E9a" comes first.
  EXPECT_EQ(onKey(key(HKCU, "s\\\u00C9b", true, true), "checkValid", "()Z"), 1u);
  EXPECT_EQ(onKey(key(HKCU, "s\\\u00E9a", true, true), "checkValid", "()Z"), 1u);
  ObjHandle k = key(HKCU, "s");
  // getSubKey works in stored order, so index 0 is "Éb", and index 2, one past the two keys
  // counted, gives null.
  EXPECT_EQ(onKey(k, "getSubKeyCount", "()I"), 2u);
  std::string first = utf8(onKey(k, "getSubKey", "(I)Ljava/lang/String;", {0}));
  EXPECT_EQ(first, "\u00C9b");
  EXPECT_EQ(onKey(k, "getSubKey", "(I)Ljava/lang/String;", {2}), 0u);

  const char* getSubKeys = "(I)Ljava/lang/Object;";
  struct {
    int options;
    std::vector<std::string> want;
  } cases[] = {
      {0, {"\u00E9a", "\u00C9b"}},
      {4 /*SORT_DESCENDING*/, {"\u00C9b", "\u00E9a"}},
      {1 /*SORT_DONT_SORT*/, {"\u00C9b", "\u00E9a"}},
  };
  // Comparing the global reference count before and after shows each string made for the arrays is
  // released.
  uint32_t refs = globalRefCount();
  for (const auto& c : cases) EXPECT_EQ(names(onKey(k, "getSubKeys", getSubKeys, {uint32_t(c.options)})), c.want);
  EXPECT_EQ(globalRefCount(), refs) << "the strings' local references are gone";

  // Options 1 | 8 give an int[] of indexes in stored order instead of strings; the object's second
  // word holds the element type.
  ObjHandle ints = onKey(k, "getSubKeys", getSubKeys, {1 | 8});
  ASSERT_NE(ints, 0u);
  EXPECT_EQ(handleToPointer(ints)[1], uint32_t(TYPE_INT));
  int32_t iv[2];
  std::memcpy(iv, arrayData(handleToPointer(ints)), 8);
  EXPECT_EQ(iv[0], 0);
  EXPECT_EQ(iv[1], 1);
  // Option 16 gives a long[] of stored indexes in sorted order: "éa" is stored second but sorts
  // first, hence 1 then 0.
  ObjHandle longs = onKey(k, "getSubKeys", getSubKeys, {16});
  ASSERT_NE(longs, 0u);
  EXPECT_EQ(handleToPointer(longs)[1], uint32_t(TYPE_LONG));
  int64_t lv[2];
  std::memcpy(lv, arrayData(handleToPointer(longs)), 16);
  EXPECT_EQ(lv[0], 1);
  EXPECT_EQ(lv[1], 0);

  ObjHandle missing = key(HKCU, "nothing");
  // A key that does not exist yields an empty array, not null, and a count of 0.
  ObjHandle empty = onKey(missing, "getSubKeys", getSubKeys, {0});
  ASSERT_NE(empty, 0u);
  EXPECT_EQ(arrayLength(handleToPointer(empty)), 0);
  EXPECT_EQ(onKey(missing, "getSubKeyCount", "()I"), 0u);
}

TEST_F(RegistryExtension, DeletingKeysNeverTakesARoot) {
  EXPECT_EQ(onKey(key(HKCU, "d\\inner", true, true), "checkValid", "()Z"), 1u);
  // An empty, null or lone-backslash path names the root itself, and each is refused.
  EXPECT_EQ(onKey(rawKey(HKCU, ""), "deleteAKey", "()Z"), 0u);
  EXPECT_EQ(onKey(rawKey(HKCU, nullptr), "deleteAKey", "()Z"), 0u);
  EXPECT_EQ(onKey(rawKey(HKCU, "\\"), "deleteAKey", "()Z"), 0u);
  EXPECT_EQ(onKey(key(HKCU, "d"), "checkValid", "()Z"), 1u) << "still there";
  // A root not offered here refuses deletion as well.
  EXPECT_EQ(onKey(key(CURRENT_CONFIG, "d"), "deleteAKey", "()Z"), 0u);
  EXPECT_EQ(onKey(key(HKCU, "d"), "deleteAKey", "()Z"), 1u);
  // Deleting d takes its sub-key inner with it.
  EXPECT_EQ(onKey(key(HKCU, "d\\inner"), "checkValid", "()Z"), 0u) << "the sub-tree went with it";
}

TEST_F(RegistryExtension, RemoteKeysHaveNoNatives) {
  ClassRec* remote = startupLoadClass("zubx/registry/RemoteRegistryKey");
  ASSERT_NE(remote, nullptr);
  ObjHandle k = key(HKCU, "", true, true, remote);
  // RemoteRegistryKey's methods have no exported natives, so calling one raises
  // UnsatisfiedLinkError.
  call(remote, "checkValid", "()Z", {k});
  EXPECT_EQ(pending(), "java/lang/UnsatisfiedLinkError");
  // clear drops that pending error before the next calls.
  clear();
  // A RegistryKey marked remote fails every operation quietly.
  ObjHandle marked = key(HKCU, "", true, true);
  // With isRemote set, each call returns 0 and raises nothing.
  setField(marked, "isRemote", "Z", 1);
  EXPECT_EQ(onKey(marked, "checkValid", "()Z"), 0u);
  EXPECT_EQ(onKey(marked, "deleteAKey", "()Z"), 0u);
  EXPECT_EQ(pending(), "");
}

TEST_F(RegistryExtension, ExportsRefuseBadObjects) {
  // RTLD_NOLOAD only hands back the library SetUp already loaded; it never loads a second copy.
  void* lib = dlopen((std::string(ZUB_LIB_DIR) + "/libzubx_registry.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  typedef uint32_t* (*Native)(uint32_t*, uint32_t*);
  const char* keyNatives[] = {"checkValid", "deleteAKey", "deleteAValue", "getIndexedValue", "getNamedValue",
                              "getSubKey",  "getSubKeyCount", "getSubKeys", "setABinaryValue",
                              "setAStringValue", "setAnIntValue"};
  ObjHandle notAKey = str("not a key");
  for (const char* n : keyNatives) {
    // Each native is exported as zubx_registry_RegistryKey_ followed by the method name.
    auto fn = reinterpret_cast<Native>(dlsym(lib, (std::string("zubx_registry_RegistryKey_") + n).c_str()));
    ASSERT_NE(fn, nullptr) << n;
    // Receivers tried: null, a String, and an arbitrary number.
    for (uint32_t self : {0u, notAKey, 12345u}) {
      uint32_t args[3] = {self, 0, 0};
      uint32_t result = 77;
      fn(&result, args);
      if (std::string(n) == "getSubKeys") {
        // getSubKeys may answer a bad receiver with null or an empty array; every other native
        // must give 0.
        EXPECT_TRUE(result == 0 || arrayLength(handleToPointer(result)) == 0) << n;
      } else {
        EXPECT_EQ(result, 0u) << n << " on " << self;
      }
    }
  }
  // A byte[] parameter given an int[], a data object of another class.
  ObjHandle k = key(HKCU, "bad", true, true);
  // An int[] where a byte[] is expected is refused; the int value set next gives getNamedValue
  // something to read.
  EXPECT_EQ(onKey(k, "setABinaryValue", "(Ljava/lang/String;[B)Z", {str("x"), newArray(TYPE_INT, 2)}), 0u);
  EXPECT_EQ(onKey(k, "setAnIntValue", "(Ljava/lang/String;I)Z", {str("x"), 3}), 1u);
  auto getNamed = reinterpret_cast<Native>(dlsym(lib, "zubx_registry_RegistryKey_getNamedValue"));
  // The data argument is a String, not a RegistryData.
  uint32_t args[3] = {k, str("x"), notAKey};
  uint32_t result = 0;
  getNamed(&result, args);
  EXPECT_EQ(result, 1u) << "read, and nothing written into the wrong object";
  EXPECT_EQ(utf8(notAKey), "not a key");
  // dlclose balances the dlopen above, leaving the extension's own load in place.
  dlclose(lib);
  clear();
}

TEST_F(RegistryExtension, ShortcutsAreDesktopEntriesWithTheCommandLineQuoted) {
  // Shortcut files go into a directory under the suite's temporary home.
  std::string dir = registryHome + "/shortcuts";
  std::filesystem::create_directories(dir);
  const char* create = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";
  struct {
    const char* target;
    const char* arguments;  // null: none
    const char* commandLine;
    const char* exec;
  } cases[] = {
      {"\\Program Files\\x.exe", "-y", "X-Zub-CommandLine=\"\\\\Program Files\\\\x.exe\" -y",
       "Exec=\"/Program Files/x.exe\" \"-y\""},
      {"\\bin\\tool", nullptr, "X-Zub-CommandLine=\\\\bin\\\\tool", "Exec=\"/bin/tool\""},
      {"/usr/bin/a", "100% \"two words\" $HOME", "X-Zub-CommandLine=/usr/bin/a 100% \"two words\" $HOME",
       "Exec=\"/usr/bin/a\" \"100%%\" \"two words\" \"\\\\$HOME\""},
      {"/usr/bin/a", "x\nName=evil\n[Desktop Entry]", "X-Zub-CommandLine=/usr/bin/a x\\nName=evil\\n[Desktop Entry]",
       "Exec=\"/usr/bin/a\" \"x\\nName=evil\\n[Desktop\" \"Entry]\""},
  };
  int i = 0;
  // X-Zub-CommandLine keeps the command with backslashes doubled and a spaced target quoted; Exec
  // turns the target's backslashes into slashes and quotes each word, keeping "two words" as one,
  // doubling %, putting two backslashes before $, and writing a line break as \n so it can never
  // start a new key or group.
  for (const auto& c : cases) {
    std::string file = dir + "/s" + std::to_string(i++) + ".desktop";
    EXPECT_EQ(call(registryClass, "createShortcut", create,
                   {str(c.target), c.arguments ? str(c.arguments) : 0, str(file.c_str())}),
              1u)
        << c.target;
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    EXPECT_NE(text.find(std::string("\n") + c.commandLine + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\n") + c.exec + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nName=evil"), std::string::npos) << "a line break never starts a new key";
    EXPECT_EQ(text.find("\n["), std::string::npos) << "one group only";
    // rfind from position 0 checks that the file begins with the group header.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  }
  // A null target, a null file name or a directory that does not exist each make it return 0.
  EXPECT_EQ(call(registryClass, "createShortcut", create, {0, 0, str((dir + "/n.desktop").c_str())}), 0u);
  EXPECT_EQ(call(registryClass, "createShortcut", create, {str("/bin/a"), 0, 0}), 0u);
  EXPECT_EQ(call(registryClass, "createShortcut", create, {str("/bin/a"), 0, str("/no/such/dir/x.desktop")}), 0u);
}

TEST_F(RegistryExtension, PlatformAndSpecialFolders) {
  // The platform number reported here is 3.
  EXPECT_EQ(call(registryClass, "nativeGetPlatform", "()I", {}), 3u);
  struct {
    int32_t folder;
    const char* want;
  } cases[] = {{-1, "\\Windows"}, {2, "\\Program Files"}, {11, "\\Windows\\Start Menu"}, {0, "<null>"}, {3, "<null>"}};
  for (const auto& c : cases)
    EXPECT_EQ(utf8(call(registryClass, "nativeGetSpecialFolder", "(I)Ljava/lang/String;", {uint32_t(c.folder)})),
              c.want)
        << c.folder;
}

}  // namespace
