// The shared part of the SQLite-backed stores: loading the library, the data
// folder and opening a private database file with its schema.
#include "platform/linux/sqlite_store.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

void* sqliteLibrary() {
  // The static makes the dlopen run once, with a thread-safe first call; it is null when the
  // library is missing, and the handle is never closed.
  static void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
  return library;
}

std::string homeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Falls back to the password database when HOME is unset or empty.
  struct passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

}  // namespace

void* sqliteSymbol(const char* name) {
  void* library = sqliteLibrary();
  return library ? dlsym(library, name) : nullptr;
}

bool sqliteAvailable() {
  // Checked once per process; a store is used only when every function it calls resolves.
  static const bool available = [] {
    const char* used[] = {"sqlite3_bind_blob", "sqlite3_bind_int64", "sqlite3_bind_text", "sqlite3_busy_timeout", "sqlite3_changes", "sqlite3_close", "sqlite3_column_blob", "sqlite3_column_bytes", "sqlite3_column_int64", "sqlite3_column_text", "sqlite3_exec", "sqlite3_finalize", "sqlite3_last_insert_rowid", "sqlite3_open_v2", "sqlite3_prepare_v2", "sqlite3_step"};
    for (const char* name : used)
      if (!sqliteSymbol(name)) return false;
    return true;
  }();
  return available;
}

std::string storeDataFolder() {
  const char* zubHome = std::getenv("ZUB_HOME");
  if (zubHome && *zubHome) return zubHome;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zub";  // relative values are ignored
  std::string home = homeDir();
  if (home.empty()) return "";
  return home + "/.local/share/zub";
}

bool storeMakeFolders(const std::string& path) {
  if (path.empty()) return false;
  // Creates each prefix that ends before a slash, then the whole path: "/a/b" tries "/a", then
  // "/a/b". Starting at 1 skips the root, and folders that already exist keep their modes.
  for (size_t i = 1; i <= path.size(); i++) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  // The last step also catches a path whose final part exists but is not a directory.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool storeExec(sqlite3* db, const char* sql) {
  return SQL(sqlite3_exec)(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3* storeOpenDatabase(const char* fileName, const char* schema, int version, std::string* path) {
  if (!sqliteAvailable()) return nullptr;
  std::string folder = storeDataFolder();
  if (!storeMakeFolders(folder)) return nullptr;
  std::string file = folder + "/" + fileName;
  // Create the file ourselves so it is private to the user from the start.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  close(fd);
  sqlite3* db = nullptr;
  if (SQL(sqlite3_open_v2)(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a connection even when it fails, and that connection must
    // still be closed.
    SQL(sqlite3_close)(db);
    return nullptr;
  }
  SQL(sqlite3_busy_timeout)(db, STORE_BUSY_WAIT_MS);
  // The schema then runs in a write transaction, so two processes opening the same file at once do
  // not both set it up.
  bool ok = storeExec(db, "PRAGMA journal_mode=WAL");
  if (ok) {
    StoreTransaction tx(db);
    ok = tx.open && storeExec(db, schema);
    if (ok) {
      StoreStatement current(db, "PRAGMA user_version");
      int64_t v = current.step() == SQLITE_ROW ? current.int64(0) : -1;
      // A database written by a newer schema is left alone.
      if (v == 0) ok = storeExec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str());
      else ok = v == version;
    }
    ok = ok && tx.commit();
  }
  if (!ok) {
    // On failure the transaction has already rolled back in its destructor, before the connection
    // is closed.
    SQL(sqlite3_close)(db);
    return nullptr;
  }
  if (path) *path = file;
  return db;
}
