// The catalog store: named catalogs of numbered records, each record a byte
// block of its own size. Records of a catalog are numbered 0, 1, 2, ...
// without gaps; adding appends the next number and deleting renumbers the
// records after it, each inside one transaction, so a process that dies in
// the middle leaves the catalog as it was before or after the change. All
// catalogs of a user live in one SQLite database in the data folder
// ($ZUB_HOME/catalogs.db, else $XDG_DATA_HOME/zub/catalogs.db, else
// ~/.local/share/zub/catalogs.db), shared safely with other processes.
// Every function may be called from any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// The type every catalog carries (it tells catalogs from other stores).
constexpr uint32_t PLAT_CATALOG_TYPE = 4141;
// Longest catalog name, in characters.
constexpr size_t PLAT_CATALOG_NAME_MAX = 31;

// Path of the database file (the one in use, else the one the environment names).
std::string platCatalogStorePath();
// Closes the database and every catalog handle; the next call opens the
// database the environment then names. Tests use it to reopen.
void platCatalogStoreClose();

// Whether a name can be stored as it is: 1 to PLAT_CATALOG_NAME_MAX
// characters, each from 1 to 0xFF (names are kept as 8-bit characters, and
// a name that would have to be cut could meet another one).
bool platCatalogNameValid(const WString& name);
// Opens the catalog of that name; when it is missing and create is set, it
// is made first. A handle (never 0) and the catalog's identifier, or 0.
PlatHandle platCatalogOpen(const WString& name, bool create, uint32_t* id);
// Releases a handle (the catalog stays).
void platCatalogClose(PlatHandle catalog);
// Deletes a catalog with all its records; false when it does not exist or
// the store fails. Handles to it fail from then on.
bool platCatalogDelete(uint32_t id);
// The names of all catalogs in the order they were made; false when the
// store cannot be read.
bool platCatalogList(std::vector<WString>* names);

// The number of records, -1 when the handle or the store fails.
int64_t platCatalogRecordCount(PlatHandle catalog);
// Reads the record numbered number: its identifier and bytes. False when
// there is none.
bool platCatalogReadRecord(PlatHandle catalog, uint32_t number, int64_t* recordId, std::vector<uint8_t>* data);
// Appends a record of size zero bytes numbered with the record count: its
// number, or -1. *recordId gets its identifier.
int64_t platCatalogAppendRecord(PlatHandle catalog, uint32_t size, int64_t* recordId);
// Replaces the bytes of a record (it keeps its number); false when the
// record no longer exists or the store fails.
bool platCatalogWriteRecord(PlatHandle catalog, int64_t recordId, const uint8_t* data, size_t size);
// Deletes a record and moves every later record one number down, in one
// transaction; false when the record no longer exists or the store fails.
bool platCatalogDeleteRecord(PlatHandle catalog, int64_t recordId);
