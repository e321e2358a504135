// The registry store: keys and values in a private database per test
// (ZUB_HOME points at a fresh temporary folder).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sqlite3.h>

#include "platform/registry.h"

namespace {

// A fresh, private registry for one test.
class RegistryTest : public ::testing::Test {
 protected:
  // Path of this test's temporary folder, which becomes ZUB_HOME; TearDown deletes it with
  // everything in it.
  std::string home;
  void SetUp() override {
    // Any store still open from an earlier test is closed first, so this test's calls start over
    // under the new ZUB_HOME (the same close-and-reopen path DataSurvivesClosingTheDatabase uses).
    platRegistryClose();
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700, so each test
    // gets a new, owner-only folder.
    char tmpl[] = "/tmp/zubregXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
    // The last argument 1 overwrites any ZUB_HOME inherited from the environment.
    setenv("ZUB_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    // The store is closed before the folder is removed, so no open database file is left inside a
    // deleted tree.
    platRegistryClose();
    unsetenv("ZUB_HOME");
    std::filesystem::remove_all(home);
  }
  // Creates a key below the current-user root.
  PlatHandle create(const WString& path, bool* created = nullptr) {
    // Starts at 0, so if the call fails without writing the handle, the caller gets 0.
    PlatHandle k = 0;
    // EXPECT rather than ASSERT: gtest's ASSERT macros return void and cannot be used in a
    // function that returns a handle.
    EXPECT_EQ(platRegCreateKey(PLAT_HKEY_CURRENT_USER, path, &k, created), PLAT_REG_OK);
    return k;
  }
  static WString getString(PlatHandle key, const WString& name) {
    WString s;
    EXPECT_EQ(platRegGetString(key, name, &s), PLAT_REG_OK);
    return s;
  }
};

// ZUB_HOME is changed to two folder levels that do not exist yet; the first key creation must make
// both folders and the database.
TEST_F(RegistryTest, MissingDatabaseAndFoldersAreCreated) {
  std::string nested = home + "/a/b";
  setenv("ZUB_HOME", nested.c_str(), 1);
  // The database path is ZUB_HOME with "/registry.db" appended, even before the file exists.
  EXPECT_EQ(platRegistryPath(), nested + "/registry.db");
  PlatHandle k = create(u"Software");
  EXPECT_NE(k, 0u);
  struct stat st;
  ASSERT_EQ(stat((nested + "/registry.db").c_str(), &st), 0);
  // 0077 selects the group and other permission bits; zero means only the owner has any access.
  EXPECT_EQ(st.st_mode & 0077, 0u) << "the database is private to the user";
  ASSERT_EQ(stat(nested.c_str(), &st), 0);
  // The created folder must have exactly the owner's read, write and search bits.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryTest, CreateOpenAndCloseKeys) {
  bool created = false;
  PlatHandle k = create(u"Software\\Zub\\Test", &created);
  EXPECT_TRUE(created);
  EXPECT_NE(k, 0u);
  // Roots occupy the values from PLAT_HKEY_CLASSES_ROOT upward, so an ordinary handle must stay
  // below it.
  EXPECT_LT(k, PLAT_HKEY_CLASSES_ROOT) << "handles never collide with the roots";
  // Path lookup folds ASCII case and accepts a trailing backslash, so this names the key created
  // just above.
  PlatHandle again = create(u"software\\ZUB\\test\\", &created);
  EXPECT_FALSE(created) << "an existing key (any case, trailing separator) is opened";
  EXPECT_NE(again, k) << "each open gives its own handle";

  PlatHandle opened = 0;
  EXPECT_EQ(platRegOpenKey(PLAT_HKEY_CURRENT_USER, u"SOFTWARE\\zub", &opened), PLAT_REG_OK);
  PlatHandle child = 0;
  EXPECT_EQ(platRegOpenKey(opened, u"Test", &child), PLAT_REG_OK);
  // A failed open must also reset the output handle to 0, which the next line checks.
  EXPECT_EQ(platRegOpenKey(opened, u"Missing", &child), PLAT_REG_NOT_FOUND);
  EXPECT_EQ(child, 0u);
  // The same path under PLAT_HKEY_LOCAL_MACHINE is not found, although it exists under the current
  // user.
  EXPECT_EQ(platRegOpenKey(PLAT_HKEY_LOCAL_MACHINE, u"Software", &child), PLAT_REG_NOT_FOUND)
      << "roots are separate trees";

  // The three rejected paths are a leading separator, an empty component between two backslashes,
  // and a single 256-character component.
  for (const WString& bad : {WString(u"\\a"), WString(u"a\\\\b"), WString(256, u'x')})
    EXPECT_EQ(platRegCreateKey(PLAT_HKEY_CURRENT_USER, bad, &child, nullptr), PLAT_REG_INVALID);

  EXPECT_EQ(platRegCloseKey(k), PLAT_REG_OK);
  // Closing the same handle a second time is refused, because the first close freed it.
  EXPECT_EQ(platRegCloseKey(k), PLAT_REG_INVALID_HANDLE);
  EXPECT_EQ(platRegSetString(k, u"", u"x"), PLAT_REG_INVALID_HANDLE) << "a closed handle is refused";
  // Closing a root handle reports success.
  EXPECT_EQ(platRegCloseKey(PLAT_HKEY_CLASSES_ROOT), PLAT_REG_OK);
  // Handle 0 is never a valid key.
  EXPECT_EQ(platRegSetString(0, u"", u"x"), PLAT_REG_INVALID_HANDLE);
}

TEST_F(RegistryTest, ValuesOfEachTypeRoundTrip) {
  PlatHandle k = create(u"Values");
  const uint8_t dword[4] = {0x78, 0x56, 0x34, 0x12};
  const uint8_t binary[5] = {0, 1, 0xFF, 0, 7};
  // sizeof includes the terminator: five UTF-16 units plus the terminator make 6 × 2 = 12 bytes.
  const char16_t text[] = u"h\u00e9llo";  // with its terminator, as the VM hands it over
  // The empty name addresses the key's default value.
  EXPECT_EQ(platRegSetValue(k, u"", PLAT_REG_SZ, text, sizeof text), PLAT_REG_OK);
  EXPECT_EQ(platRegSetValue(k, u"Count", PLAT_REG_DWORD, dword, 4), PLAT_REG_OK);
  EXPECT_EQ(platRegSetValue(k, u"Blob", PLAT_REG_BINARY, binary, 5), PLAT_REG_OK);
  // A null pointer with size 0 stores an empty binary value, which must still be found later.
  EXPECT_EQ(platRegSetValue(k, u"Empty", PLAT_REG_BINARY, nullptr, 0), PLAT_REG_OK);

  // The names here differ in case from the ones written above, so every lookup also checks that
  // value names fold case.
  struct Case {
    const char16_t* name;
    uint32_t type;
    const void* data;
    uint32_t size;
  } cases[] = {
      {u"", PLAT_REG_SZ, text, sizeof text},
      {u"count", PLAT_REG_DWORD, dword, 4},
      {u"BLOB", PLAT_REG_BINARY, binary, 5},
      {u"Empty", PLAT_REG_BINARY, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Type 99 is a sentinel, so the check below proves the query overwrote it.
    uint32_t type = 99, size = 0;
    // A null buffer asks only for the type and the size in bytes.
    ASSERT_EQ(platRegQueryValue(k, c.name, &type, nullptr, &size), PLAT_REG_OK);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.size);
    uint8_t buf[64];
    // size is in and out: the buffer's capacity on entry, the stored length on return.
    size = sizeof buf;
    ASSERT_EQ(platRegQueryValue(k, c.name, &type, buf, &size), PLAT_REG_OK);
    EXPECT_EQ(size, c.size);
    // The empty case has null data, so memcmp is skipped for it.
    if (c.size) {
      EXPECT_EQ(std::memcmp(buf, c.data, c.size), 0);
    }
  }
  // getString returns the text without the stored terminator.
  EXPECT_EQ(getString(k, u""), u"h\u00e9llo");
  WString s;
  EXPECT_EQ(platRegGetString(k, u"Count", &s), PLAT_REG_INVALID) << "not a text value";
  uint32_t size = 4;
  uint8_t buf[4];
  // The type pointer may be null; a missing name reports NOT_FOUND.
  EXPECT_EQ(platRegQueryValue(k, u"Nothing", nullptr, buf, &size), PLAT_REG_NOT_FOUND);

  // Setting again replaces type and data.
  EXPECT_EQ(platRegSetString(k, u"COUNT", u"now text"), PLAT_REG_OK);
  // Because the write replaced the DWORD, getString now succeeds where it failed above.
  EXPECT_EQ(getString(k, u"count"), u"now text");
}

TEST_F(RegistryTest, SmallBufferReportsMoreDataAndTheSizeNeeded) {
  PlatHandle k = create(u"Values");
  ASSERT_EQ(platRegSetString(k, u"Name", u"abcdef"), PLAT_REG_OK);
  uint8_t buf[8];
  // Filling with 0xEE makes any partial write into the short buffer visible.
  std::memset(buf, 0xEE, sizeof buf);
  uint32_t size = sizeof buf;
  uint32_t type = 0;
  EXPECT_EQ(platRegQueryValue(k, u"Name", &type, buf, &size), PLAT_REG_MORE_DATA);
  // The stored string "abcdef" is 6 units plus the terminator, 7 × 2 = 14 bytes, so the 8-byte
  // buffer is too small.
  EXPECT_EQ(size, 14u) << "six characters and the terminator";
  EXPECT_EQ(buf[0], 0xEE) << "nothing is copied into a short buffer";
  uint8_t exact[14];
  size = sizeof exact;
  EXPECT_EQ(platRegQueryValue(k, u"Name", &type, exact, &size), PLAT_REG_OK);
  EXPECT_EQ(type, PLAT_REG_SZ);
  EXPECT_EQ(exact[0], 'a');
  // The bytes are the stored UTF-16 units: 'a' followed by its zero high byte.
  EXPECT_EQ(exact[1], 0);
}

TEST_F(RegistryTest, EnumerationIsInNameOrderWithoutCase) {
  PlatHandle k = create(u"Enum");
  // Each value's name and text are the same string; the empty name is the default value.
  for (const char16_t* v : {u"beta", u"Alpha", u"gamma", u""})
    ASSERT_EQ(platRegSetString(k, v, v), PLAT_REG_OK);
  // "Theta\\Deeper" creates Theta and, below it, Deeper; only Theta is a direct child of k.
  for (const char16_t* sub : {u"Zeta", u"eta", u"Theta\\Deeper"}) {
    PlatHandle s = 0;
    ASSERT_EQ(platRegCreateKey(k, sub, &s, nullptr), PLAT_REG_OK);
    // Closing the new sub-key handles does not remove the keys.
    platRegCloseKey(s);
  }
  std::vector<WString> values;
  WString name;
  uint32_t type;
  std::vector<uint8_t> data;
  // Indexes are read from 0 until the call returns anything but OK.
  for (uint32_t i = 0; platRegEnumValue(k, i, &name, &type, &data) == PLAT_REG_OK; i++) {
    values.push_back(name);
    EXPECT_EQ(type, PLAT_REG_SZ);
    // Text is stored with its terminator, e.g. "beta" gives (4 + 1) × 2 = 10 bytes, and the empty
    // name gives 2.
    EXPECT_EQ(data.size(), (name.size() + 1) * 2);
  }
  // The order ignores case: the empty name first, then Alpha before beta, although 'A' and 'b'
  // differ in case.
  EXPECT_EQ(values, (std::vector<WString>{u"", u"Alpha", u"beta", u"gamma"}));
  // An index equal to the number of values reports NO_MORE_ITEMS.
  EXPECT_EQ(platRegEnumValue(k, 4, &name, &type, &data), PLAT_REG_NO_MORE_ITEMS);

  std::vector<WString> keys;
  for (uint32_t i = 0; platRegEnumKey(k, i, &name) == PLAT_REG_OK; i++) keys.push_back(name);
  // eta, Theta, Zeta are in case-folded order; Deeper is a grandchild and is not listed.
  EXPECT_EQ(keys, (std::vector<WString>{u"eta", u"Theta", u"Zeta"})) << "only direct sub-keys";
  EXPECT_EQ(platRegEnumKey(k, 3, &name), PLAT_REG_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheSubtreeAndInvalidatesItsHandles) {
  PlatHandle top = create(u"Top");
  PlatHandle deep = create(u"Top\\Middle\\Deep");
  ASSERT_EQ(platRegSetString(deep, u"v", u"x"), PLAT_REG_OK);
  // TopSibling shares the prefix "Top", so deleting Top must match whole names, not prefixes.
  PlatHandle sibling = create(u"TopSibling");
  ASSERT_EQ(platRegSetString(sibling, u"v", u"kept"), PLAT_REG_OK);

  // The upper-case name reaches Top; the whole subtree, including Middle and Deep, goes.
  EXPECT_EQ(platRegDeleteKey(PLAT_HKEY_CURRENT_USER, u"TOP"), PLAT_REG_OK);
  PlatHandle k = 0;
  EXPECT_EQ(platRegOpenKey(PLAT_HKEY_CURRENT_USER, u"Top", &k), PLAT_REG_NOT_FOUND);
  EXPECT_EQ(platRegOpenKey(PLAT_HKEY_CURRENT_USER, u"Top\\Middle", &k), PLAT_REG_NOT_FOUND);
  WString s;
  // Handles on deleted keys report KEY_DELETED, a different status from an unknown handle.
  EXPECT_EQ(platRegGetString(deep, u"v", &s), PLAT_REG_KEY_DELETED);
  EXPECT_EQ(platRegSetString(top, u"v", u"y"), PLAT_REG_KEY_DELETED);
  EXPECT_EQ(platRegCreateKey(top, u"Again", &k, nullptr), PLAT_REG_KEY_DELETED);
  EXPECT_EQ(getString(sibling, u"v"), u"kept");

  // A key created afterwards never answers to an old handle.
  PlatHandle fresh = create(u"Top\\Middle\\Deep");
  ASSERT_EQ(platRegSetString(fresh, u"v", u"new"), PLAT_REG_OK);
  // deep still refers to the deleted key, not to the new key at the same path.
  EXPECT_EQ(platRegGetString(deep, u"v", &s), PLAT_REG_KEY_DELETED);
  EXPECT_EQ(platRegCloseKey(deep), PLAT_REG_OK) << "a deleted key's handle still closes";

  // Top exists again, created through the fresh key's path, so the delete succeeds once and then
  // reports NOT_FOUND.
  EXPECT_EQ(platRegDeleteKey(PLAT_HKEY_CURRENT_USER, u"Top"), PLAT_REG_OK);
  EXPECT_EQ(platRegDeleteKey(PLAT_HKEY_CURRENT_USER, u"Top"), PLAT_REG_NOT_FOUND);
  // An empty path names the root itself, and deleting a root is refused.
  EXPECT_EQ(platRegDeleteKey(PLAT_HKEY_CURRENT_USER, u""), PLAT_REG_ACCESS_DENIED);
}

TEST_F(RegistryTest, DeleteValue) {
  PlatHandle k = create(u"Values");
  ASSERT_EQ(platRegSetString(k, u"One", u"1"), PLAT_REG_OK);
  ASSERT_EQ(platRegSetString(k, u"Two", u"2"), PLAT_REG_OK);
  // Deleting a value also folds case.
  EXPECT_EQ(platRegDeleteValue(k, u"ONE"), PLAT_REG_OK);
  EXPECT_EQ(platRegDeleteValue(k, u"One"), PLAT_REG_NOT_FOUND);
  WString s;
  EXPECT_EQ(platRegGetString(k, u"One", &s), PLAT_REG_NOT_FOUND);
  EXPECT_EQ(getString(k, u"Two"), u"2");
}

TEST_F(RegistryTest, DataSurvivesClosingTheDatabase) {
  PlatHandle k = create(u"Software\\Kept");
  ASSERT_EQ(platRegSetString(k, u"Name", u"value"), PLAT_REG_OK);
  // Closing the store also invalidates every handle opened through it.
  platRegistryClose();
  EXPECT_EQ(platRegSetString(k, u"Name", u"x"), PLAT_REG_INVALID_HANDLE)
      << "closing the store closes its handles";
  PlatHandle again = 0;
  // Reopening goes back to the database file; a different-case path finds the stored key.
  ASSERT_EQ(platRegOpenKey(PLAT_HKEY_CURRENT_USER, u"software\\kept", &again), PLAT_REG_OK);
  EXPECT_EQ(getString(again, u"NAME"), u"value");
}

// Only ASCII letters fold; other characters compare exactly.
TEST_F(RegistryTest, NonAsciiNamesAreKeptExactly) {
  PlatHandle k = create(u"Caf\u00e9");
  ASSERT_EQ(platRegSetString(k, u"\u00c9t\u00e9", u"summer"), PLAT_REG_OK);
  PlatHandle opened = 0;
  // The ASCII letters fold, while the é must match exactly, as it does here.
  ASSERT_EQ(platRegOpenKey(PLAT_HKEY_CURRENT_USER, u"CAF\u00e9", &opened), PLAT_REG_OK);
  WString name;
  // Cafe is the only key under the current user in this test, so index 0 returns it with its
  // stored spelling.
  ASSERT_EQ(platRegEnumKey(PLAT_HKEY_CURRENT_USER, 0, &name), PLAT_REG_OK);
  EXPECT_EQ(name, u"Caf\u00e9");
  EXPECT_EQ(getString(opened, u"\u00c9T\u00e9"), u"summer");
  WString s;
  // Lower-case é against the stored upper-case É does not match.
  EXPECT_EQ(platRegGetString(opened, u"\u00e9t\u00e9", &s), PLAT_REG_NOT_FOUND);
}

TEST_F(RegistryTest, AFileThatIsNotADatabaseIsReportedNotDamaged) {
  {
    // The inner scope closes the ofstream before the registry tries to open the file.
    std::ofstream f(home + "/registry.db");
    f << "this is not a database, and it must stay as it is";
  }
  PlatHandle k = 0;
  // The store reports an I/O failure instead of replacing the file.
  EXPECT_EQ(platRegCreateKey(PLAT_HKEY_CURRENT_USER, u"x", &k, nullptr), PLAT_REG_IO_FAILED);
  std::ifstream f(home + "/registry.db");
  std::string text;
  std::getline(f, text);
  EXPECT_EQ(text, "this is not a database, and it must stay as it is");
}

// Another process holding the write lock is waited for, not failed on.
TEST_F(RegistryTest, AWriterInAnotherConnectionIsWaitedFor) {
  // Creating a key first makes the database exist before the second connection opens it.
  PlatHandle k = create(u"Shared");
  sqlite3* other = nullptr;
  // A separate SQLite connection on the same file acts as the other process.
  ASSERT_EQ(sqlite3_open(platRegistryPath().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once and holds it until COMMIT.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock is held for 300 ms on another thread, so the write below must wait rather than fail
  // with a busy error.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(platRegSetString(k, u"v", u"after the wait"), PLAT_REG_OK);
  // The join comes after the write, so the write must have returned while the other connection was
  // committing or had committed.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(getString(k, u"v"), u"after the wait");
}

// Several threads writing through the same store at once.
TEST_F(RegistryTest, ThreadsShareTheStore) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([t] {
      PlatHandle k = 0;
      // The four threads use distinct key names T0 to T3 under PLAT_HKEY_USERS.
      WString name = u"T" + WString(1, char16_t(u'0' + t));
      for (int i = 0; i < 20; i++) {
        // After the first iteration this opens the thread's existing key; each pass closes it
        // again.
        ASSERT_EQ(platRegCreateKey(PLAT_HKEY_USERS, name, &k, nullptr), PLAT_REG_OK);
        // Value names 'a' + i give a to t, twenty distinct values per key.
        ASSERT_EQ(platRegSetString(k, WString(1, char16_t(u'a' + i)), name), PLAT_REG_OK);
        ASSERT_EQ(platRegCloseKey(k), PLAT_REG_OK);
      }
    });
  for (auto& th : threads) th.join();
  WString name;
  uint32_t count = 0;
  // Each key under PLAT_HKEY_USERS is opened and its values counted; only the four thread keys
  // exist there.
  while (platRegEnumKey(PLAT_HKEY_USERS, count, &name) == PLAT_REG_OK) {
    PlatHandle k = 0;
    ASSERT_EQ(platRegOpenKey(PLAT_HKEY_USERS, name, &k), PLAT_REG_OK);
    uint32_t values = 0;
    while (platRegEnumValue(k, values, nullptr, nullptr, nullptr) == PLAT_REG_OK) values++;
    EXPECT_EQ(values, 20u);
    count++;
  }
  // Four keys with 20 values each means no write from any thread was lost.
  EXPECT_EQ(count, 4u);
}

}  // namespace
