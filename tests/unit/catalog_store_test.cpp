// The catalog store: catalogs of numbered records in a private database per
// test (ZUB_HOME points at a fresh temporary folder). Beyond the operations
// themselves: what survives reopening, a process killed in the middle of its
// changes, and two processes changing one catalog at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sqlite3.h>

#include "platform/catalog.h"

namespace {

// Each test gets a fresh temporary folder as ZUB_HOME, so the store's database file is new for
// every test and is removed afterwards.
class CatalogStoreTest : public ::testing::Test {
 protected:
  std::string home;
  void SetUp() override {
    // Closed before ZUB_HOME changes, so the next open makes its database under the new folder
    // rather than keeping one from an earlier test.
    platCatalogStoreClose();
    char tmpl[] = "/tmp/zubcatXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
    setenv("ZUB_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    platCatalogStoreClose();
    unsetenv("ZUB_HOME");
    std::filesystem::remove_all(home);
  }
  // Handle 0 means the open failed; the catalog id is dropped here.
  static PlatHandle open(const WString& name, bool create = true) {
    uint32_t id = 0;
    return platCatalogOpen(name, create, &id);
  }
  static std::string read(PlatHandle c, uint32_t number) {
    int64_t id = 0;
    std::vector<uint8_t> data;
    if (!platCatalogReadRecord(c, number, &id, &data)) return "<none>";
    return std::string(data.begin(), data.end());
  }
  // Appends a record of the right length, then writes its bytes through the id the append
  // returned; the result is the record's number.
  static int64_t add(PlatHandle c, const std::string& bytes) {
    int64_t id = 0;
    int64_t n = platCatalogAppendRecord(c, uint32_t(bytes.size()), &id);
    EXPECT_GE(n, 0);
    EXPECT_TRUE(platCatalogWriteRecord(c, id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return n;
  }
  // Gives -1 when no record has that number.
  static int64_t idOf(PlatHandle c, uint32_t number) {
    int64_t id = 0;
    std::vector<uint8_t> data;
    return platCatalogReadRecord(c, number, &id, &data) ? id : -1;
  }

  // What an outside look at the database file finds: whether SQLite's own
  // check passes, and whether each catalog's numbers run 0..n-1.
  void checkConsistent(int64_t* records) {
    sqlite3* db = nullptr;
    // A read-only connection of its own, so it sees only what the store has committed to the file.
    ASSERT_EQ(sqlite3_open_v2((home + "/catalogs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
    sqlite3_finalize(q);
    // Numbers run 0..n-1 without gaps or repeats only when the minimum is 0, the maximum is n-1
    // and n are distinct; numbers 0, 1, 3 give a maximum of 3, not 2.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT catalog, count(*), min(number), max(number), count(DISTINCT number) "
                                 "FROM records GROUP BY catalog",
                                 -1, &q, nullptr),
              SQLITE_OK);
    *records = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
      int64_t n = sqlite3_column_int64(q, 1);
      EXPECT_EQ(sqlite3_column_int64(q, 2), 0) << "catalog " << sqlite3_column_int64(q, 0);
      EXPECT_EQ(sqlite3_column_int64(q, 3), n - 1) << "numbers without gaps";
      EXPECT_EQ(sqlite3_column_int64(q, 4), n);
      *records += n;
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
};

// 31 characters pass and 32 fail; U+00E9 fits in 8 bits but U+0142 does not; an embedded NUL
// fails. Each refused name also fails to open.
TEST_F(CatalogStoreTest, NamesThatWouldBeCutOrChangedAreRefused) {
  EXPECT_TRUE(platCatalogNameValid(u"Contacts"));
  EXPECT_TRUE(platCatalogNameValid(WString(31, u'x')));
  EXPECT_TRUE(platCatalogNameValid(u"Caf\u00e9"));
  for (const WString& bad : {WString(), WString(32, u'x'), WString(u"Ca\u0142"), WString(u"a\0b", 3)}) {
    EXPECT_FALSE(platCatalogNameValid(bad));
    EXPECT_EQ(open(bad), 0u);
  }
  // U+0141 would be 0x41 ('A') cut to 8 bits: it must not reach "A".
  ASSERT_NE(open(u"A"), 0u);
  EXPECT_EQ(open(u"\u0141", false), 0u);
  std::vector<WString> names;
  ASSERT_TRUE(platCatalogList(&names));
  // Only "A" exists, so neither a refused name nor U+0141 made a catalog.
  EXPECT_EQ(names, std::vector<WString>{u"A"});
}

TEST_F(CatalogStoreTest, OpenCreatesOnlyWhenAsked) {
  EXPECT_EQ(open(u"Missing", false), 0u);
  std::vector<WString> names;
  ASSERT_TRUE(platCatalogList(&names));
  EXPECT_TRUE(names.empty());
  uint32_t id1 = 0, id2 = 0;
  PlatHandle a = platCatalogOpen(u"Notes", true, &id1);
  PlatHandle b = platCatalogOpen(u"Notes", false, &id2);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // Two opens of one catalog give different handles but the same catalog id.
  EXPECT_NE(a, b);
  EXPECT_EQ(id1, id2);
  ASSERT_NE(open(u"Later"), 0u);
  ASSERT_TRUE(platCatalogList(&names));
  EXPECT_EQ(names, (std::vector<WString>{u"Notes", u"Later"})) << "in the order they were made";
}

// Records rec0..rec4 get numbers 0..4. Record 2 is replaced by 70000 bytes; deleting numbers 1 and
// then 0 renumbers, so after reopening the big record is 0, rec3 is 1 and rec4 is 2.
TEST_F(CatalogStoreTest, AddWriteDeleteAndRenumberSurviveReopening) {
  PlatHandle c = open(u"Log");
  for (int i = 0; i < 5; i++) EXPECT_EQ(add(c, "rec" + std::to_string(i)), i);
  EXPECT_EQ(platCatalogRecordCount(c), 5);
  // Bigger and smaller contents replace what was there.
  std::string big(70000, 'z');
  EXPECT_TRUE(platCatalogWriteRecord(c, idOf(c, 2), reinterpret_cast<const uint8_t*>(big.data()), big.size()));
  EXPECT_TRUE(platCatalogDeleteRecord(c, idOf(c, 1)));
  // idOf runs after the previous delete, and number 0 still holds rec0 then.
  EXPECT_TRUE(platCatalogDeleteRecord(c, idOf(c, 0)));

  platCatalogStoreClose();
  c = open(u"Log", false);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(platCatalogRecordCount(c), 3);
  EXPECT_EQ(read(c, 0), big);
  EXPECT_EQ(read(c, 1), "rec3");
  EXPECT_EQ(read(c, 2), "rec4");
  EXPECT_EQ(read(c, 3), "<none>");
  EXPECT_EQ(add(c, ""), 3) << "the next number follows the last";
  EXPECT_EQ(read(c, 3), "");
  int64_t total;
  checkConsistent(&total);
  EXPECT_EQ(total, 4);
}

// Two handles on one catalog: a delete through one makes the record's id stale for the other.
TEST_F(CatalogStoreTest, StaleRecordsAndDeletedCatalogsFail) {
  uint32_t id = 0;
  PlatHandle c = platCatalogOpen(u"Gone", true, &id);
  PlatHandle other = open(u"Gone", false);
  add(c, "a");
  add(c, "b");
  int64_t first = idOf(c, 0);
  EXPECT_TRUE(platCatalogDeleteRecord(other, first));
  const uint8_t x = 1;
  EXPECT_FALSE(platCatalogWriteRecord(c, first, &x, 1)) << "a record deleted elsewhere cannot be written";
  EXPECT_FALSE(platCatalogDeleteRecord(c, first));
  // With the first record gone, "b" has moved down to number 0.
  EXPECT_EQ(read(c, 0), "b");
  // A record of one catalog is not reachable through another.
  PlatHandle stranger = open(u"Stranger");
  EXPECT_FALSE(platCatalogWriteRecord(stranger, idOf(c, 0), &x, 1));
  EXPECT_FALSE(platCatalogDeleteRecord(stranger, idOf(c, 0)));

  // Deletes the catalog by its id; afterwards every call on the old handle fails with -1, false or
  // no record.
  EXPECT_TRUE(platCatalogDelete(id));
  EXPECT_FALSE(platCatalogDelete(id));
  EXPECT_EQ(platCatalogRecordCount(c), -1);
  EXPECT_EQ(read(c, 0), "<none>");
  int64_t unused = 0;
  EXPECT_EQ(platCatalogAppendRecord(c, 1, &unused), -1);
  EXPECT_EQ(open(u"Gone", false), 0u);
  EXPECT_EQ(platCatalogRecordCount(12345), -1) << "unknown handles fail";
}

// A file that is not a database makes open and list fail, and its size shows it was not rewritten;
// fputs writes no terminating NUL, hence the minus one.
TEST_F(CatalogStoreTest, AFileThatIsNotADatabaseIsLeftAlone) {
  std::string path = home + "/catalogs.db";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const char text[] = "not a database, not at all, and long enough to be looked at by the library";
  fputs(text, f);
  fclose(f);
  EXPECT_EQ(open(u"X"), 0u);
  std::vector<WString> names;
  EXPECT_FALSE(platCatalogList(&names));
  EXPECT_EQ(std::filesystem::file_size(path), sizeof text - 1);
}

// A child that changes the catalog without pause until it is killed: adds,
// rewrites and deletes (which renumbers), each a transaction of its own.
// After its first 20 changes it tells the parent through the pipe.
[[noreturn]] void churn(unsigned seed, int ready) {
  // Closes what the store held before the fork, so the child works through its own connection.
  platCatalogStoreClose();
  PlatHandle c = platCatalogOpen(u"Churn", true, nullptr);
  if (!c) _exit(2);
  std::vector<uint8_t> data(3000);
  for (unsigned i = 0;; i++) {
    // The parent waits for this byte; iterations skipped by continue count too.
    if (i == 20 && ::write(ready, "r", 1) != 1) _exit(3);
    // r follows a sequence fixed by the seed, so each round replays the same changes.
    unsigned r = (seed += 2654435761u) >> 8;
    int64_t id = 0;
    int64_t n = platCatalogRecordCount(c);
    // Appends while fewer than 5 records exist and for two of every three r; otherwise picks
    // number r % n and deletes it on odd r, else rewrites it with r % 3000 bytes. For r = 7, 7 % 3
    // is 1, so a 7-byte record is appended.
    if (r % 3 != 0 || n < 5) {
      platCatalogAppendRecord(c, r % 3000, &id);
    } else {
      std::vector<uint8_t> old;
      // A failed read skips this step.
      if (!platCatalogReadRecord(c, uint32_t(r % uint64_t(n)), &id, &old)) continue;
      if (r % 2) platCatalogDeleteRecord(c, id);
      else platCatalogWriteRecord(c, id, data.data(), r % data.size());
    }
  }
}

TEST_F(CatalogStoreTest, AProcessKilledInTheMiddleOfChangesLeavesTheCatalogConsistent) {
  // The parent holds no connection while the child changes the file, and the checks below open
  // afresh.
  platCatalogStoreClose();
  for (int round = 0; round < 6; round++) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) churn(unsigned(round) * 7919u + 1, pipeFds[1]);
    char byte = 0;
    // After this the child has made at least 20 changes, so the kill lands in the middle of its
    // work.
    ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // Then long enough to be inside more transactions, at varying points.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 23 * round));
    // The delays grow from 5 to 120 ms over the six rounds.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit would mean the child stopped on an error (codes 2 or 3) before the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was still working when killed";
    int64_t total = 0;
    checkConsistent(&total);
    PlatHandle c = open(u"Churn", false);
    ASSERT_NE(c, 0u);
    // The store's count must agree with the rows the outside look found.
    EXPECT_EQ(platCatalogRecordCount(c), total);
    // Every number reads back.
    for (int64_t i = 0; i < total; i++) EXPECT_NE(idOf(c, uint32_t(i)), -1) << i;
    // Closed before the next round forks.
    platCatalogStoreClose();
  }
}

// Each child appends kEach tagged records and deletes one of its own on every third step (i = 2,
// 5, ..., 149: 50 times), leaving 100 each and 200 in all.
TEST_F(CatalogStoreTest, TwoProcessesAddingToOneCatalogLoseNothing) {
  platCatalogStoreClose();
  ASSERT_NE(open(u"Shared"), 0u);
  // Closed before forking, so each child opens its own connection.
  platCatalogStoreClose();
  constexpr int kEach = 150;
  pid_t children[2];
  for (int k = 0; k < 2; k++) {
    children[k] = fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) {
      PlatHandle c = platCatalogOpen(u"Shared", false, nullptr);
      if (!c) _exit(2);
      for (int i = 0; i < kEach; i++) {
        uint8_t tag[2] = {uint8_t('A' + k), uint8_t(i)};
        int64_t id = 0;
        if (platCatalogAppendRecord(c, 2, &id) < 0 || !platCatalogWriteRecord(c, id, tag, 2)) _exit(3);
        // Every third step also removes the first record this child finds of its own.
        if (i % 3 == 2) {
          std::vector<uint8_t> d;
          // Walks the numbers from 0 until a read fails; a record appended in this same step
          // guarantees one of its own is found.
          for (uint32_t n = 0; platCatalogReadRecord(c, n, &id, &d); n++)
            if (d.size() == 2 && d[0] == tag[0]) {
              if (!platCatalogDeleteRecord(c, id)) _exit(4);
              break;
            }
        }
      }
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    // Exit 0 means no append, write or delete failed in that child.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  int64_t total = 0;
  checkConsistent(&total);
  EXPECT_EQ(total, 2 * (kEach - kEach / 3));
  PlatHandle c = open(u"Shared", false);
  int counts[2] = {0, 0};
  for (int64_t n = 0; n < total; n++) {
    std::string r = read(c, uint32_t(n));
    ASSERT_EQ(r.size(), 2u);
    // The tag byte 'A' or 'B' indexes the child's count.
    counts[r[0] - 'A']++;
  }
  EXPECT_EQ(counts[0], kEach - kEach / 3);
  EXPECT_EQ(counts[1], kEach - kEach / 3);
}

}  // namespace
