// The registry store over one SQLite database. Keys form a tree (a row per key
// with its parent's id); the four predefined roots are the rows 1-4 with no
// parent. Values belong to a key and hold their type and raw bytes. Names are
// kept as written and compared through a second, ASCII-folded column, so "Foo"
// and "FOO" are the same key or value. Key handles are small numbers from a
// table that maps them to key ids; ids are never reused (AUTOINCREMENT), so a
// handle whose key was deleted reports PLAT_REG_KEY_DELETED instead of
// reaching a newer key.
//
// Safety with other processes: WAL journal, a busy timeout so a database that
// another process holds is waited for briefly, and every change inside one
// IMMEDIATE transaction (the write lock is taken before anything is read, so a
// change never works on a stale view and never half-applies).
#include "platform/registry.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/linux/sqlite_store.h"
#include "platform/text.h"

namespace {

constexpr int kSchemaVersion = 1;
constexpr size_t kMaxKeyNameChars = 255;
constexpr int64_t kFirstRootId = 1;  // PLAT_HKEY_CLASSES_ROOT; the others follow
constexpr int kRootCount = 4;

struct RegistryStore {
  std::mutex lock;
  sqlite3* db = nullptr;
  std::string path;                                // of the open database
  std::unordered_map<PlatHandle, int64_t> handles;  // open key handle -> key id
  PlatHandle nextHandle = 1;
};

RegistryStore& store() {
  static RegistryStore s;
  return s;
}

// ---- small SQLite helpers ----

using Statement = StoreStatement;
using WriteTransaction = StoreTransaction;
bool exec(sqlite3* db, const char* sql) { return storeExec(db, sql); }

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  parent INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  name_folded TEXT NOT NULL,"
    "  UNIQUE(parent, name_folded));"
    "CREATE TABLE IF NOT EXISTS reg_values("
    "  key_id INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  name_folded TEXT NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY(key_id, name_folded));"
    "INSERT OR IGNORE INTO reg_keys(id, parent, name, name_folded) VALUES"
    "  (1, 0, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
    "  (2, 0, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
    "  (3, 0, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine'),"
    "  (4, 0, 'HKEY_USERS', 'hkey_users');";

// Opens (creating when missing) the database; caller holds the lock.
bool openStore(RegistryStore& s) {
  if (s.db) return true;
  std::string path;
  sqlite3* db = storeOpenDatabase("registry.db", kSchema, kSchemaVersion, &path);
  if (!db) return false;
  s.db = db;
  s.path = path;
  return true;
}

// ---- names ----

std::string foldName(const std::string& name) {
  std::string f = name;
  for (char& c : f)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return f;
}

// Splits "a\b\c" into its parts (UTF-8). An empty path gives no parts; one
// trailing '\' is allowed; other empty parts and over-long names are refused.
bool splitKeyPath(const WString& path, std::vector<std::string>* parts) {
  parts->clear();
  size_t end = path.size();
  if (end > 0 && path[end - 1] == u'\\') end--;
  if (end == 0) return path.empty();
  size_t start = 0;
  while (true) {
    size_t sep = path.find(u'\\', start);
    if (sep == WString::npos || sep > end) sep = end;
    size_t len = sep - start;
    if (len == 0 || len > kMaxKeyNameChars) return false;
    parts->push_back(platToUtf8(path.data() + start, len));
    if (sep == end) return true;
    start = sep + 1;
  }
}

// ---- keys and handles (caller holds the lock and the store is open) ----

bool keyExists(sqlite3* db, int64_t id) {
  Statement q(db, "SELECT 1 FROM reg_keys WHERE id = ?");
  q.bind(1, id);
  return q.step() == SQLITE_ROW;
}

// The key id behind a handle (a root or an open handle), checked to exist.
int keyOf(RegistryStore& s, PlatHandle handle, int64_t* id) {
  if (handle >= PLAT_HKEY_CLASSES_ROOT && handle < PLAT_HKEY_CLASSES_ROOT + kRootCount) {
    *id = kFirstRootId + int64_t(handle - PLAT_HKEY_CLASSES_ROOT);
    return PLAT_REG_OK;
  }
  auto it = s.handles.find(handle);
  if (it == s.handles.end()) return PLAT_REG_INVALID_HANDLE;
  *id = it->second;
  return keyExists(s.db, *id) ? PLAT_REG_OK : PLAT_REG_KEY_DELETED;
}

bool isRootId(int64_t id) { return id >= kFirstRootId && id < kFirstRootId + kRootCount; }

// Finds the child of parent named name; 0 when there is none, -1 on error.
int64_t childKey(sqlite3* db, int64_t parent, const std::string& name) {
  Statement q(db, "SELECT id FROM reg_keys WHERE parent = ? AND name_folded = ?");
  if (!q.ok()) return -1;
  q.bind(1, parent);
  q.bind(2, foldName(name));
  int rc = q.step();
  if (rc == SQLITE_ROW) return q.int64(0);
  return rc == SQLITE_DONE ? 0 : -1;
}

// Walks the parts below parent; *id is 0 when a part is missing.
int walkKeys(sqlite3* db, int64_t parent, const std::vector<std::string>& parts, int64_t* id) {
  int64_t at = parent;
  for (const auto& part : parts) {
    at = childKey(db, at, part);
    if (at < 0) return PLAT_REG_IO_FAILED;
    if (at == 0) break;
  }
  *id = at;
  return PLAT_REG_OK;
}

// A fresh handle number: never 0, never in the roots' range, never in use.
PlatHandle newHandle(RegistryStore& s, int64_t id) {
  while (true) {
    PlatHandle h = s.nextHandle++;
    if (s.nextHandle >= PLAT_HKEY_CLASSES_ROOT) s.nextHandle = 1;
    if (h != 0 && !s.handles.count(h)) {
      s.handles[h] = id;
      return h;
    }
  }
}

// Every entry point: lock, open the store, then run the body.
template <typename Body>
int withStore(Body body) {
  RegistryStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (!openStore(s)) return PLAT_REG_IO_FAILED;
  return body(s);
}

int setValueLocked(RegistryStore& s, PlatHandle key, const WString& name, uint32_t type,
                   const void* data, uint32_t size) {
  if (!data && size) return PLAT_REG_INVALID;
  WriteTransaction tx(s.db);
  if (!tx.open) return PLAT_REG_IO_FAILED;
  int64_t id;
  int rc = keyOf(s, key, &id);
  if (rc != PLAT_REG_OK) return rc;
  std::string n = platToUtf8(name);
  // An existing value keeps the spelling of its name and takes the new data.
  Statement w(s.db,
              "INSERT INTO reg_values(key_id, name, name_folded, type, data) VALUES(?, ?, ?, ?, ?) "
              "ON CONFLICT(key_id, name_folded) DO UPDATE SET type = excluded.type, "
              "data = excluded.data");
  w.bind(1, id);
  w.bind(2, n);
  w.bind(3, foldName(n));
  w.bind(4, int64_t(type));
  w.bindBlob(5, data, size);
  if (w.step() != SQLITE_DONE) return PLAT_REG_IO_FAILED;
  return tx.commit() ? PLAT_REG_OK : PLAT_REG_IO_FAILED;
}

// Reads a value's type and bytes.
int readValueLocked(RegistryStore& s, PlatHandle key, const WString& name, uint32_t* type,
                    std::vector<uint8_t>* bytes) {
  int64_t id;
  int rc = keyOf(s, key, &id);
  if (rc != PLAT_REG_OK) return rc;
  Statement q(s.db, "SELECT type, data FROM reg_values WHERE key_id = ? AND name_folded = ?");
  q.bind(1, id);
  q.bind(2, foldName(platToUtf8(name)));
  rc = q.step();
  if (rc == SQLITE_DONE) return PLAT_REG_NOT_FOUND;
  if (rc != SQLITE_ROW) return PLAT_REG_IO_FAILED;
  *type = uint32_t(q.int64(0));
  *bytes = q.blob(1);
  return PLAT_REG_OK;
}

}  // namespace

std::string platRegistryPath() {
  RegistryStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.db) return s.path;
  std::string folder = storeDataFolder();
  return folder.empty() ? std::string() : folder + "/registry.db";
}

void platRegistryClose() {
  RegistryStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.db) SQL(sqlite3_close)(s.db);
  s.db = nullptr;
  s.path.clear();
  s.handles.clear();
  s.nextHandle = 1;
}

int platRegCreateKey(PlatHandle parent, const WString& subKey, PlatHandle* key, bool* created) {
  if (!key) return PLAT_REG_INVALID;
  *key = 0;
  if (created) *created = false;
  std::vector<std::string> parts;
  if (!splitKeyPath(subKey, &parts)) return PLAT_REG_INVALID;
  return withStore([&](RegistryStore& s) {
    WriteTransaction tx(s.db);
    if (!tx.open) return PLAT_REG_IO_FAILED;
    int64_t at;
    int rc = keyOf(s, parent, &at);
    if (rc != PLAT_REG_OK) return rc;
    bool made = false;
    for (const auto& part : parts) {
      int64_t child = childKey(s.db, at, part);
      if (child < 0) return PLAT_REG_IO_FAILED;
      if (child == 0) {
        Statement ins(s.db, "INSERT INTO reg_keys(parent, name, name_folded) VALUES(?, ?, ?)");
        ins.bind(1, at);
        ins.bind(2, part);
        ins.bind(3, foldName(part));
        if (ins.step() != SQLITE_DONE) return PLAT_REG_IO_FAILED;
        child = SQL(sqlite3_last_insert_rowid)(s.db);
        made = true;
      } else {
        made = false;
      }
      at = child;
    }
    if (!tx.commit()) return PLAT_REG_IO_FAILED;
    *key = newHandle(s, at);
    if (created) *created = made;
    return PLAT_REG_OK;
  });
}

int platRegOpenKey(PlatHandle parent, const WString& subKey, PlatHandle* key) {
  if (!key) return PLAT_REG_INVALID;
  *key = 0;
  std::vector<std::string> parts;
  if (!splitKeyPath(subKey, &parts)) return PLAT_REG_INVALID;
  return withStore([&](RegistryStore& s) {
    int64_t at;
    int rc = keyOf(s, parent, &at);
    if (rc != PLAT_REG_OK) return rc;
    rc = walkKeys(s.db, at, parts, &at);
    if (rc != PLAT_REG_OK) return rc;
    if (at == 0) return PLAT_REG_NOT_FOUND;
    *key = newHandle(s, at);
    return PLAT_REG_OK;
  });
}

int platRegCloseKey(PlatHandle key) {
  if (key >= PLAT_HKEY_CLASSES_ROOT && key < PLAT_HKEY_CLASSES_ROOT + kRootCount) return PLAT_REG_OK;
  RegistryStore& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  return s.handles.erase(key) ? PLAT_REG_OK : PLAT_REG_INVALID_HANDLE;
}

int platRegSetValue(PlatHandle key, const WString& name, uint32_t type, const void* data,
                    uint32_t size) {
  return withStore([&](RegistryStore& s) { return setValueLocked(s, key, name, type, data, size); });
}

int platRegQueryValue(PlatHandle key, const WString& name, uint32_t* type, void* data,
                      uint32_t* size) {
  if (data && !size) return PLAT_REG_INVALID;
  return withStore([&](RegistryStore& s) {
    uint32_t t;
    std::vector<uint8_t> bytes;
    int rc = readValueLocked(s, key, name, &t, &bytes);
    if (rc != PLAT_REG_OK) return rc;
    if (type) *type = t;
    uint32_t need = uint32_t(bytes.size());
    if (data) {
      if (*size < need) {
        *size = need;
        return PLAT_REG_MORE_DATA;
      }
      if (need) std::memcpy(data, bytes.data(), need);
    }
    if (size) *size = need;
    return PLAT_REG_OK;
  });
}

int platRegEnumValue(PlatHandle key, uint32_t index, WString* name, uint32_t* type,
                     std::vector<uint8_t>* data) {
  return withStore([&](RegistryStore& s) {
    int64_t id;
    int rc = keyOf(s, key, &id);
    if (rc != PLAT_REG_OK) return rc;
    Statement q(s.db,
                "SELECT name, type, data FROM reg_values WHERE key_id = ? "
                "ORDER BY name_folded LIMIT 1 OFFSET ?");
    q.bind(1, id);
    q.bind(2, int64_t(index));
    rc = q.step();
    if (rc == SQLITE_DONE) return PLAT_REG_NO_MORE_ITEMS;
    if (rc != SQLITE_ROW) return PLAT_REG_IO_FAILED;
    if (name) *name = platFromUtf8(q.text(0));
    if (type) *type = uint32_t(q.int64(1));
    if (data) *data = q.blob(2);
    return PLAT_REG_OK;
  });
}

int platRegEnumKey(PlatHandle key, uint32_t index, WString* name) {
  return withStore([&](RegistryStore& s) {
    int64_t id;
    int rc = keyOf(s, key, &id);
    if (rc != PLAT_REG_OK) return rc;
    Statement q(s.db,
                "SELECT name FROM reg_keys WHERE parent = ? ORDER BY name_folded LIMIT 1 OFFSET ?");
    q.bind(1, id);
    q.bind(2, int64_t(index));
    rc = q.step();
    if (rc == SQLITE_DONE) return PLAT_REG_NO_MORE_ITEMS;
    if (rc != SQLITE_ROW) return PLAT_REG_IO_FAILED;
    if (name) *name = platFromUtf8(q.text(0));
    return PLAT_REG_OK;
  });
}

int platRegDeleteKey(PlatHandle parent, const WString& subKey) {
  std::vector<std::string> parts;
  if (!splitKeyPath(subKey, &parts)) return PLAT_REG_INVALID;
  return withStore([&](RegistryStore& s) {
    WriteTransaction tx(s.db);
    if (!tx.open) return PLAT_REG_IO_FAILED;
    int64_t at;
    int rc = keyOf(s, parent, &at);
    if (rc != PLAT_REG_OK) return rc;
    rc = walkKeys(s.db, at, parts, &at);
    if (rc != PLAT_REG_OK) return rc;
    if (at == 0) return PLAT_REG_NOT_FOUND;
    if (isRootId(at)) return PLAT_REG_ACCESS_DENIED;
    // The key and all keys below it, then their values and the keys.
    static const char* const kSubtree =
        "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
        "SELECT k.id FROM reg_keys k JOIN tree ON k.parent = tree.id) ";
    Statement values(s.db, (std::string(kSubtree) +
                            "DELETE FROM reg_values WHERE key_id IN (SELECT id FROM tree)")
                               .c_str());
    values.bind(1, at);
    if (values.step() != SQLITE_DONE) return PLAT_REG_IO_FAILED;
    Statement keys(s.db,
                   (std::string(kSubtree) + "DELETE FROM reg_keys WHERE id IN (SELECT id FROM tree)")
                       .c_str());
    keys.bind(1, at);
    if (keys.step() != SQLITE_DONE) return PLAT_REG_IO_FAILED;
    return tx.commit() ? PLAT_REG_OK : PLAT_REG_IO_FAILED;
  });
}

int platRegDeleteValue(PlatHandle key, const WString& name) {
  return withStore([&](RegistryStore& s) {
    WriteTransaction tx(s.db);
    if (!tx.open) return PLAT_REG_IO_FAILED;
    int64_t id;
    int rc = keyOf(s, key, &id);
    if (rc != PLAT_REG_OK) return rc;
    Statement del(s.db, "DELETE FROM reg_values WHERE key_id = ? AND name_folded = ?");
    del.bind(1, id);
    del.bind(2, foldName(platToUtf8(name)));
    if (del.step() != SQLITE_DONE) return PLAT_REG_IO_FAILED;
    if (SQL(sqlite3_changes)(s.db) == 0) return PLAT_REG_NOT_FOUND;
    return tx.commit() ? PLAT_REG_OK : PLAT_REG_IO_FAILED;
  });
}

int platRegSetString(PlatHandle key, const WString& name, const WString& text) {
  std::vector<uint8_t> bytes;
  bytes.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    bytes.push_back(uint8_t(c & 0xFF));
    bytes.push_back(uint8_t(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return withStore([&](RegistryStore& s) {
    return setValueLocked(s, key, name, PLAT_REG_SZ, bytes.data(), uint32_t(bytes.size()));
  });
}

int platRegGetString(PlatHandle key, const WString& name, WString* text) {
  if (!text) return PLAT_REG_INVALID;
  text->clear();
  return withStore([&](RegistryStore& s) {
    uint32_t type;
    std::vector<uint8_t> bytes;
    int rc = readValueLocked(s, key, name, &type, &bytes);
    if (rc != PLAT_REG_OK) return rc;
    if (type != PLAT_REG_SZ && type != PLAT_REG_EXPAND_SZ) return PLAT_REG_INVALID;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      char16_t c = char16_t(bytes[i] | (bytes[i + 1] << 8));
      if (c == 0) break;
      text->push_back(c);
    }
    return PLAT_REG_OK;
  });
}
