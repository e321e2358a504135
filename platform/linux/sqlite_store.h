// What the SQLite-backed stores of the platform layer (the registry and the
// catalogs) share: the library opened on first use, the data folder they live
// in, a prepared statement and a write transaction that clean up after
// themselves, and opening a private database file with its schema.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

// SQLite is opened on first use of a store (most runs never touch one): a
// linked library would be loaded and relocated in every process at start-up.
void* sqliteSymbol(const char* name);
// Whether the library and every function the stores call are there.
bool sqliteAvailable();

// A function of the library, resolved once per call site.
#define SQL(name) ([] { static auto fn = reinterpret_cast<decltype(&name)>(sqliteSymbol(#name)); return fn; }())

// The folder of the stores: $ZUB_HOME, else $XDG_DATA_HOME/zub (absolute
// values only), else ~/.local/share/zub. Empty when none can be found.
std::string storeDataFolder();
// Creates every missing folder of path, private to the user (mode 0700).
bool storeMakeFolders(const std::string& path);

// Opens (creating when missing, mode 0600) the database file name in the data
// folder: WAL journal, busy timeout, the schema run inside one write
// transaction and user_version set to version (a database of a newer version
// is refused). Null on any failure; *path gets the file's path.
sqlite3* storeOpenDatabase(const char* fileName, const char* schema, int version, std::string* path);

// How long a change waits for another process that holds the database.
constexpr int STORE_BUSY_WAIT_MS = 5000;

bool storeExec(sqlite3* db, const char* sql);

// One prepared statement, finalized when it goes out of scope.
struct StoreStatement {
  sqlite3_stmt* stmt = nullptr;
  StoreStatement(sqlite3* db, const char* sql) {
    if (SQL(sqlite3_prepare_v2)(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
  }
  ~StoreStatement() { SQL(sqlite3_finalize)(stmt); }
  StoreStatement(const StoreStatement&) = delete;
  StoreStatement& operator=(const StoreStatement&) = delete;
  bool ok() const { return stmt != nullptr; }
  void bind(int i, int64_t v) { SQL(sqlite3_bind_int64)(stmt, i, v); }
  void bind(int i, const std::string& s) {
    SQL(sqlite3_bind_text)(stmt, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
  }
  void bindBlob(int i, const void* data, uint32_t size) {
    // A zero-length blob still binds as a blob (never NULL).
    static const uint8_t none = 0;
    SQL(sqlite3_bind_blob)(stmt, i, size ? data : &none, int(size), SQLITE_TRANSIENT);
  }
  int step() { return stmt ? SQL(sqlite3_step)(stmt) : SQLITE_ERROR; }
  int64_t int64(int col) { return SQL(sqlite3_column_int64)(stmt, col); }
  std::string text(int col) {
    const unsigned char* t = SQL(sqlite3_column_text)(stmt, col);
    int n = SQL(sqlite3_column_bytes)(stmt, col);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(n)) : std::string();
  }
  std::vector<uint8_t> blob(int col) {
    const auto* b = static_cast<const uint8_t*>(SQL(sqlite3_column_blob)(stmt, col));
    int n = SQL(sqlite3_column_bytes)(stmt, col);
    return b && n > 0 ? std::vector<uint8_t>(b, b + n) : std::vector<uint8_t>();
  }
};

// A write transaction (the write lock is taken before anything is read):
// rolled back unless committed.
struct StoreTransaction {
  sqlite3* db;
  bool open;
  explicit StoreTransaction(sqlite3* d) : db(d), open(storeExec(d, "BEGIN IMMEDIATE")) {}
  ~StoreTransaction() {
    if (open) storeExec(db, "ROLLBACK");
  }
  bool commit() {
    if (!open) return false;
    open = false;
    if (storeExec(db, "COMMIT")) return true;
    storeExec(db, "ROLLBACK");
    return false;
  }
};
