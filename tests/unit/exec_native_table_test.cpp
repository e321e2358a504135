// The native key, the binary search over the rows, confirmation of a hit by
// full names, the generator's refusal of duplicate keys, and the class-hook
// table with its inheritance.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tests/unit/exec_world.h"
#include "vm/classes/class_table.h"
#include "vm/exec/native_table.h"

namespace {

// Three distinct functions, so each row carries a pointer that can be told apart.
Var* dummyA(Var* r, Var*) { return r; }
Var* dummyB(Var* r, Var*) { return r; }
Var* dummyC(Var* r, Var*) { return r; }

// Views C strings as the byte pointers the key and lookup functions take.
const uint8_t* u(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

TEST(ExecNativeKey, KeyCombinesTheThreeHashes) {
  const char* cls = "zub/sys/Vm";
  // The high 16 bits come from the class name's hash and the low 16 from the sum of the
  // method-name and descriptor hashes, each cut to 16 bits.
  uint32_t expected = ((nameHash(cls, 10) & 0xFFFF) << 16) | ((nameHash("gc", 2) + nameHash("()V", 3)) & 0xFFFF);
  EXPECT_EQ(nativeKey(u(cls), 10, u("gc"), 2, u("()V"), 3), expected);
  // "zub" is one unit of the hash: the same letters in another order differ.
  EXPECT_NE(nameHash("zub/sys/Vm", 10), nameHash("ubz/sys/Vm", 10));
}

TEST(ExecNativeKey, SearchFindsOnlyKeysThatAreRows) {
  // The rows are sorted by key. The last key is above 0x80000000, so misses at 0x80000000 and
  // 0xFFFFFFFF check that the search compares keys as unsigned.
  const NativeRow rows[] = {{10, dummyA, "", "", ""}, {20, dummyB, "", "", ""}, {30, dummyC, "", "", ""},
                            {0xFFFFFFF0u, dummyA, "", "", ""}};
  struct Case {
    uint32_t key;
    int32_t row;
  } cases[] = {{10, 0}, {20, 1}, {30, 2}, {0xFFFFFFF0u, 3}, {5, -1}, {15, -1}, {25, -1}, {0xFFFFFFFFu, -1},
               {0x80000000u, -1}};
  for (const Case& c : cases) EXPECT_EQ(findNativeRow(rows, 4, c.key), c.row) << c.key;
  // Every prefix of the rows finds its own last row, and an empty table finds nothing.
  for (uint32_t n = 1; n <= 4; n++) EXPECT_EQ(findNativeRow(rows, n, rows[n - 1].key), int32_t(n - 1)) << n;
  EXPECT_EQ(findNativeRow(rows, 0, 10), -1);
}

TEST(ExecNativeKey, BuiltinNativesAreConfirmedByTheirFullNames) {
  EXPECT_NE(findBuiltinNative(u("java/lang/Throwable"), 19, u("fillInStackTrace"), 16, u("(I)V"), 4), nullptr);
  // Same key (an anagram of the method name), different native: not found.
  EXPECT_EQ(nativeKey(u("java/lang/Throwable"), 19, u("fillInStackTrace"), 16, u("(I)V"), 4),
            nativeKey(u("java/lang/Throwable"), 19, u("StackTracefillIn"), 16, u("(I)V"), 4));
  // A key hit alone is not enough: the row's full names must match too.
  EXPECT_EQ(findBuiltinNative(u("java/lang/Throwable"), 19, u("StackTracefillIn"), 16, u("(I)V"), 4), nullptr);
  // The binary search needs the builtin rows strictly ascending, which also rules out two rows
  // with one key.
  for (uint32_t i = 1; i < builtinNativeCount; i++) EXPECT_LT(builtinNatives[i - 1].key, builtinNatives[i].key);
}

TEST(ExecNativeGen, DuplicateKeysFailTheBuild) {
  namespace fs = std::filesystem;
  // The process id in the directory name keeps parallel runs apart.
  fs::path dir = fs::temp_directory_path() / ("zub_nativegen_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // a.cpp has two live rows, one of them indented, and one commented out that the generator must
  // skip.
  std::ofstream(dir / "a.cpp") << "ZUB_NATIVE(\"zub/x/A\", \"ab\", \"()V\", fa)\n"
                                  "  ZUB_NATIVE(\"zub/x/A\", \"cd\", \"(I)V\", fc)\n"
                                  "// ZUB_NATIVE(\"zub/x/A\", \"zz\", \"()V\", commented)\n";
  std::ofstream(dir / "b.cpp") << "ZUB_NATIVE(\"zub/x/A\", \"ba\", \"()V\", fb)\n";
  std::string gen = std::string(ZUB_BIN_DIR) + "/nativegen ";
  std::string out = (dir / "table.cpp").string();
  // The generator takes the output path first and then the sources; a zero exit means it wrote the
  // table.
  EXPECT_EQ(std::system((gen + out + " " + (dir / "a.cpp").string() + " >/dev/null 2>&1").c_str()), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"ab\", \"()V\""), std::string::npos);
  EXPECT_EQ(text.find("commented"), std::string::npos);
  EXPECT_NE(text.find("builtinNativeCount = 2"), std::string::npos);
  // Adding b.cpp's row "ba", with the same class and descriptor as "ab", must make the generator
  // exit nonzero.
  EXPECT_NE(std::system((gen + out + " " + (dir / "a.cpp").string() + " " + (dir / "b.cpp").string() +
                         " >/dev/null 2>&1").c_str()),
            0);
  fs::remove_all(dir);
}

TEST(ExecClassHooks, RowsMatchByFullNameOnly) {
  struct Case {
    const char* name;
    bool found;
    uint16_t extra;
  } cases[] = {{"zub/ui/Window", true, 3},     {"zub/ui/Windows", false, 0}, {"zub/ui/MainWindow", true, 1},
               {"zub/fx/Graphics", true, 14},  {"zub/net/Socket", true, 4},  {"zub/net/DatagramSocket", true, 4},
               {"zub/u", false, 0},            {"zub/io/Catalog", true, 9},  {"zub/io/catalog", false, 0}};
  // extra starts at 0 and must still be 0 when no row matches; "zub/ui/Windows", "zub/u" and a
  // lower-cased name all miss, so only whole, case-exact names match.
  for (const Case& c : cases) {
    ClassHookFn fn = nullptr;
    uint16_t extra = 0;
    EXPECT_EQ(findClassHook(u(c.name), uint32_t(std::strlen(c.name)), &fn, &extra), c.found) << c.name;
    EXPECT_EQ(extra, c.extra) << c.name;
  }
}

TEST_F(ExecWorld, SocketSubclassKeepsTheExtraWordsAtTheHookedClassesPositions) {
  ClassRec* socket = load("zub/net/Socket");
  ASSERT_NE(socket, nullptr);
  ClassFileBuilder b("t/MySocket");
  b.superName = "zub/net/Socket";
  b.fields.push_back({0x0001, "mine", "I"});
  addClassFile(*base, "t/MySocket", b.build());
  ClassRec* mine = load("t/MySocket");
  ASSERT_NE(mine, nullptr);
  // The subclass's one field is added after everything Socket has, so Socket's words, its hooked
  // extra words included, keep their positions.
  EXPECT_EQ(mine->instanceWords, socket->instanceWords + 1);
  // Socket's four extra words sit at the end of its instance. Counting from the word-1 start of
  // fields, the first one is instanceWords - 4 + 1.
  EXPECT_EQ(firstExtraWord(socket), uint32_t(socket->instanceWords) - 4 + 1);
  // The name is one letter longer than the hooked zub/ui/Window, so it gets no extra words, and a
  // class with no fields has zero instance words.
  ClassFileBuilder w("zub/ui/Windows");
  addClassFile(*base, "zub/ui/Windows", w.build());
  ClassRec* windows = load("zub/ui/Windows");
  ASSERT_NE(windows, nullptr);
  EXPECT_EQ(windows->instanceWords, 0);
}

}  // namespace
