// The registry store: a tree of keys under predefined roots, each key with a
// default (unnamed) value and named values. Kept in one SQLite database in the
// user's data folder ($ZUB_HOME/registry.db, else
// $XDG_DATA_HOME/zub/registry.db, else ~/.local/share/zub/registry.db); key
// and value names compare without case (ASCII letters). Every function may be
// called from any thread; the database may be shared with other processes.
#pragma once
#include "platform/types.h"
#include <vector>

// Predefined roots (the same numbers the VM's class library uses).
constexpr PlatHandle PLAT_HKEY_CLASSES_ROOT = 0x80000000u;
constexpr PlatHandle PLAT_HKEY_CURRENT_USER = 0x80000001u;
constexpr PlatHandle PLAT_HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr PlatHandle PLAT_HKEY_USERS = 0x80000003u;

// Value types.
constexpr uint32_t PLAT_REG_NONE = 0, PLAT_REG_SZ = 1, PLAT_REG_EXPAND_SZ = 2, PLAT_REG_BINARY = 3,
                   PLAT_REG_DWORD = 4, PLAT_REG_MULTI_SZ = 7;

// Results (the host's error numbers).
constexpr int PLAT_REG_OK = 0, PLAT_REG_NOT_FOUND = 2, PLAT_REG_ACCESS_DENIED = 5,
              PLAT_REG_INVALID = 87, PLAT_REG_MORE_DATA = 234, PLAT_REG_NO_MORE_ITEMS = 259;
// A handle that was never opened or is already closed.
constexpr int PLAT_REG_INVALID_HANDLE = 6;
// The database could not be opened, read or written (missing folder rights,
// not a database, locked by another process for longer than the wait).
constexpr int PLAT_REG_IO_FAILED = 1016;
// The key behind an open handle has been deleted since it was opened.
constexpr int PLAT_REG_KEY_DELETED = 1018;

// Path of the database file in use.
std::string platRegistryPath();
// Closes the database (it is opened again on next use, at the path the
// environment then names) together with every open key handle. Tests use it
// to check that what was written survives.
void platRegistryClose();

// Opens or creates parent\subKey ("a\b\c"); *created (may be null) tells
// which. An empty subKey opens parent itself. Handles are never 0 and never
// one of the roots; a name part is at most 255 characters.
int platRegCreateKey(PlatHandle parent, const WString& subKey, PlatHandle* key, bool* created);
// Opens an existing key (PLAT_REG_NOT_FOUND when missing).
int platRegOpenKey(PlatHandle parent, const WString& subKey, PlatHandle* key);
// Releases a handle (closing a root does nothing).
int platRegCloseKey(PlatHandle key);
// Sets a value; an empty name is the default value. Text values are stored as
// UTF-16 including the terminating zero, as the VM hands them over.
int platRegSetValue(PlatHandle key, const WString& name, uint32_t type, const void* data, uint32_t size);
// Reads a value. With data null only type and size are reported; a buffer too
// small gives PLAT_REG_MORE_DATA and the size needed.
int platRegQueryValue(PlatHandle key, const WString& name, uint32_t* type, void* data, uint32_t* size);
// The index-th value / sub-key in name order; PLAT_REG_NO_MORE_ITEMS past the end.
int platRegEnumValue(PlatHandle key, uint32_t index, WString* name, uint32_t* type,
                     std::vector<uint8_t>* data);
int platRegEnumKey(PlatHandle key, uint32_t index, WString* name);
// Deletes a sub-key with everything below it (an empty subKey deletes parent
// itself; a root cannot be deleted: PLAT_REG_ACCESS_DENIED).
int platRegDeleteKey(PlatHandle parent, const WString& subKey);
// Removes a value (PLAT_REG_NOT_FOUND when there is none of that name).
int platRegDeleteValue(PlatHandle key, const WString& name);

// Convenience: sets / reads the text of a default or named value (type
// PLAT_REG_SZ, stored as little-endian UTF-16 with its terminator; reading
// stops at the first zero and refuses other types with PLAT_REG_INVALID).
int platRegSetString(PlatHandle key, const WString& name, const WString& text);
int platRegGetString(PlatHandle key, const WString& name, WString* text);
