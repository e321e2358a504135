// The catalog store over one SQLite database: a table of catalogs (name and
// type) and a table of records (catalog, number, bytes) with the numbers of a
// catalog unique. Handles are small numbers mapped to catalog ids; catalog
// and record ids are never reused (AUTOINCREMENT), so a handle or a record id
// whose catalog or record was deleted by another process fails instead of
// reaching a newer one. Every change runs in one IMMEDIATE transaction
// (registry.cpp explains why), so the numbers stay without gaps even when a
// process is killed in the middle of a change.
#include "platform/catalog.h"

#include <mutex>
#include <unordered_map>

#include "platform/linux/sqlite_store.h"
#include "platform/text.h"

namespace {

constexpr int kSchemaVersion = 1;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS catalogs("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  name TEXT NOT NULL UNIQUE,"
    "  type INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  catalog INTEGER NOT NULL,"
    "  number INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE(catalog, number));";

struct CatalogStore {
  std::mutex lock;
  sqlite3* db = nullptr;
  std::string path;
  std::unordered_map<PlatHandle, int64_t> handles;  // open handle -> catalog id
  PlatHandle nextHandle = 1;
};

CatalogStore& store() {
  static CatalogStore s;
  return s;
}

bool openStore(CatalogStore& s) {
  if (s.db) return true;
  s.db = storeOpenDatabase("catalogs.db", kSchema, kSchemaVersion, &s.path);
  // Every record change is a transaction of its own: with the WAL journal,
  // NORMAL syncs at checkpoints instead of at every commit. A process that
  // dies still loses nothing committed; a power cut may lose the last
  // commits but never leaves the catalog inconsistent.
  if (s.db) storeExec(s.db, "PRAGMA synchronous=NORMAL");
  return s.db != nullptr;
}

// Every entry point: lock, open the store, then run the body.
template <typename Result, typename Body>
Result withStore(Result failed, Body body) {
  CatalogStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (!openStore(s)) return failed;
  return body(s);
}

// The catalog id of a handle, 0 when the handle is unknown.
int64_t catalogOf(CatalogStore& s, PlatHandle handle) {
  auto it = s.handles.find(handle);
  return it == s.handles.end() ? 0 : it->second;
}

bool catalogExists(sqlite3* db, int64_t id) {
  StoreStatement q(db, "SELECT 1 FROM catalogs WHERE id = ?");
  q.bind(1, id);
  return q.step() == SQLITE_ROW;
}

// The numbers run 0..n-1 without gaps, so the count is the highest number
// plus one: found in the (catalog, number) index at once, where counting
// would visit every record and make adding n records take n * n steps.
int64_t countRecords(sqlite3* db, int64_t catalog) {
  if (!catalogExists(db, catalog)) return -1;
  StoreStatement q(db, "SELECT coalesce(max(number) + 1, 0) FROM records WHERE catalog = ?");
  q.bind(1, catalog);
  return q.step() == SQLITE_ROW ? q.int64(0) : -1;
}

// The stored form of a name: its 8-bit characters as UTF-8 text.
std::string storedName(const WString& name) { return platToUtf8(name); }

}  // namespace

std::string platCatalogStorePath() {
  CatalogStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.db) return s.path;
  std::string folder = storeDataFolder();
  return folder.empty() ? std::string() : folder + "/catalogs.db";
}

void platCatalogStoreClose() {
  CatalogStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.db) SQL(sqlite3_close)(s.db);
  s.db = nullptr;
  s.path.clear();
  s.handles.clear();
  s.nextHandle = 1;
}

bool platCatalogNameValid(const WString& name) {
  if (name.empty() || name.size() > PLAT_CATALOG_NAME_MAX) return false;
  for (char16_t c : name)
    if (c == 0 || c > 0xFF) return false;
  return true;
}

PlatHandle platCatalogOpen(const WString& name, bool create, uint32_t* id) {
  if (id) *id = 0;
  if (!platCatalogNameValid(name)) return 0;
  std::string stored = storedName(name);
  return withStore(PlatHandle(0), [&](CatalogStore& s) -> PlatHandle {
    int64_t found = 0;
    {
      StoreStatement q(s.db, "SELECT id FROM catalogs WHERE name = ? AND type = ?");
      q.bind(1, stored);
      q.bind(2, int64_t(PLAT_CATALOG_TYPE));
      int rc = q.step();
      if (rc == SQLITE_ROW) found = q.int64(0);
      else if (rc != SQLITE_DONE) return 0;
    }
    if (!found) {
      if (!create) return 0;
      StoreTransaction tx(s.db);
      if (!tx.open) return 0;
      // Another process may have made it since the look-up above.
      StoreStatement ins(s.db, "INSERT INTO catalogs(name, type) VALUES(?, ?) ON CONFLICT(name) DO NOTHING");
      ins.bind(1, stored);
      ins.bind(2, int64_t(PLAT_CATALOG_TYPE));
      if (ins.step() != SQLITE_DONE) return 0;
      StoreStatement q(s.db, "SELECT id, type FROM catalogs WHERE name = ?");
      q.bind(1, stored);
      if (q.step() != SQLITE_ROW || q.int64(1) != PLAT_CATALOG_TYPE) return 0;
      found = q.int64(0);
      if (!tx.commit()) return 0;
    }
    if (found <= 0 || found > INT32_MAX) return 0;
    PlatHandle h;
    do {
      h = s.nextHandle++;
      if (s.nextHandle >= 0x7FFFFFFF) s.nextHandle = 1;
    } while (h == 0 || s.handles.count(h));
    s.handles[h] = found;
    if (id) *id = uint32_t(found);
    return h;
  });
}

void platCatalogClose(PlatHandle catalog) {
  CatalogStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  s.handles.erase(catalog);
}

bool platCatalogDelete(uint32_t id) {
  return withStore(false, [&](CatalogStore& s) {
    StoreTransaction tx(s.db);
    if (!tx.open || !catalogExists(s.db, id)) return false;
    StoreStatement records(s.db, "DELETE FROM records WHERE catalog = ?");
    records.bind(1, int64_t(id));
    if (records.step() != SQLITE_DONE) return false;
    StoreStatement catalog(s.db, "DELETE FROM catalogs WHERE id = ?");
    catalog.bind(1, int64_t(id));
    if (catalog.step() != SQLITE_DONE) return false;
    return tx.commit();
  });
}

bool platCatalogList(std::vector<WString>* names) {
  names->clear();
  return withStore(false, [&](CatalogStore& s) {
    StoreStatement q(s.db, "SELECT name FROM catalogs WHERE type = ? ORDER BY id");
    q.bind(1, int64_t(PLAT_CATALOG_TYPE));
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) names->push_back(platFromUtf8(q.text(0)));
    if (rc != SQLITE_DONE) names->clear();
    return rc == SQLITE_DONE;
  });
}

int64_t platCatalogRecordCount(PlatHandle catalog) {
  return withStore(int64_t(-1), [&](CatalogStore& s) -> int64_t {
    int64_t id = catalogOf(s, catalog);
    return id ? countRecords(s.db, id) : -1;
  });
}

bool platCatalogReadRecord(PlatHandle catalog, uint32_t number, int64_t* recordId, std::vector<uint8_t>* data) {
  return withStore(false, [&](CatalogStore& s) {
    int64_t id = catalogOf(s, catalog);
    if (!id) return false;
    StoreStatement q(s.db, "SELECT id, data FROM records WHERE catalog = ? AND number = ?");
    q.bind(1, id);
    q.bind(2, int64_t(number));
    if (q.step() != SQLITE_ROW) return false;
    *recordId = q.int64(0);
    *data = q.blob(1);
    return true;
  });
}

int64_t platCatalogAppendRecord(PlatHandle catalog, uint32_t size, int64_t* recordId) {
  return withStore(int64_t(-1), [&](CatalogStore& s) -> int64_t {
    int64_t id = catalogOf(s, catalog);
    if (!id) return -1;
    StoreTransaction tx(s.db);
    if (!tx.open) return -1;
    // Counted inside the transaction: no other process can add in between.
    int64_t n = countRecords(s.db, id);
    if (n < 0 || n >= INT32_MAX) return -1;
    std::vector<uint8_t> zeros(size);
    StoreStatement ins(s.db, "INSERT INTO records(catalog, number, data) VALUES(?, ?, ?)");
    ins.bind(1, id);
    ins.bind(2, n);
    ins.bindBlob(3, zeros.data(), size);
    if (ins.step() != SQLITE_DONE) return -1;
    int64_t rid = SQL(sqlite3_last_insert_rowid)(s.db);
    if (!tx.commit()) return -1;
    *recordId = rid;
    return n;
  });
}

bool platCatalogWriteRecord(PlatHandle catalog, int64_t recordId, const uint8_t* data, size_t size) {
  if (size > UINT32_MAX / 2) return false;
  return withStore(false, [&](CatalogStore& s) {
    int64_t id = catalogOf(s, catalog);
    if (!id) return false;
    StoreTransaction tx(s.db);
    if (!tx.open) return false;
    StoreStatement w(s.db, "UPDATE records SET data = ? WHERE id = ? AND catalog = ?");
    w.bindBlob(1, data, uint32_t(size));
    w.bind(2, recordId);
    w.bind(3, id);
    if (w.step() != SQLITE_DONE || SQL(sqlite3_changes)(s.db) != 1) return false;
    return tx.commit();
  });
}

bool platCatalogDeleteRecord(PlatHandle catalog, int64_t recordId) {
  return withStore(false, [&](CatalogStore& s) {
    int64_t id = catalogOf(s, catalog);
    if (!id) return false;
    StoreTransaction tx(s.db);
    if (!tx.open) return false;
    int64_t number;
    {
      StoreStatement q(s.db, "SELECT number FROM records WHERE id = ? AND catalog = ?");
      q.bind(1, recordId);
      q.bind(2, id);
      if (q.step() != SQLITE_ROW) return false;
      number = q.int64(0);
    }
    StoreStatement del(s.db, "DELETE FROM records WHERE id = ?");
    del.bind(1, recordId);
    if (del.step() != SQLITE_DONE) return false;
    // Two steps through negative numbers: a single "number - 1" could meet a
    // number not yet moved, which the unique constraint refuses.
    StoreStatement away(s.db, "UPDATE records SET number = -number WHERE catalog = ? AND number > ?");
    away.bind(1, id);
    away.bind(2, number);
    if (away.step() != SQLITE_DONE) return false;
    StoreStatement back(s.db, "UPDATE records SET number = -number - 1 WHERE catalog = ? AND number < 0");
    back.bind(1, id);
    if (back.step() != SQLITE_DONE) return false;
    return tx.commit();
  });
}
