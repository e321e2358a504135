// The file system as the file natives see it: files opened for reading and
// writing by handle, path questions (attributes, times, listing with
// wildcards), changes (create, delete, rename, attributes, times) and a few
// well-known directories. Paths are VM paths: '\' and '/' both separate.
//
// Handles are small numbers (1 .. 65535) so that an object field that holds
// one is never mistaken for an object reference; PLAT_INVALID_FILE is "none".
// Every call sets the calling thread's last error (0 on success).
#pragma once
#include <vector>

#include "platform/types.h"

// Attribute bits of a path (the VM's own numbering).
enum PlatFsAttribute : uint32_t {
  PLAT_ATTR_READONLY = 0x1,    // no write permission
  PLAT_ATTR_HIDDEN = 0x2,      // the name starts with '.'
  PLAT_ATTR_SYSTEM = 0x4,      // never reported on this host
  PLAT_ATTR_DIRECTORY = 0x10,  // a directory
  PLAT_ATTR_ARCHIVE = 0x20,    // never reported on this host
  PLAT_ATTR_NORMAL = 0x80,     // none of the others
  PLAT_ATTR_ROMMODULE = 0x2000,  // never reported on this host
};

// A platform file time: 100-nanosecond units since 1 January 1601 UTC.
typedef int64_t PlatFileTime;

// A broken-down local time (dayOfWeek: 0 = Sunday).
struct PlatFsDateTime {
  int year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
};

// One directory entry.
struct PlatDirEntry {
  WString name;          // the entry's own name, without its directory
  uint32_t attributes = 0;
  uint64_t size = 0;
  PlatFileTime creationTime = 0, lastWriteTime = 0, lastAccessTime = 0;
};

// ---- Errors ----

// The last error of this thread's most recent file-system call, 0 for none.
int platFsLastError();
// Message text of an error code (one line, no line end); empty when the host
// has none.
std::string platFsErrorText(int code);

// ---- Open files ----

// Opens a file: for reading, writing or both; create makes it when missing
// (never truncates). Directories cannot be opened. PLAT_INVALID_FILE on failure.
PlatHandle platFsOpen(const WString& path, bool read, bool write, bool create);
// One read of up to n bytes at the position: bytes read (0 at the end), -1 on error.
int64_t platFsReadSome(PlatHandle f, void* buf, size_t n);
// One write of up to n bytes at the position: bytes written, -1 on error.
int64_t platFsWriteSome(PlatHandle f, const void* buf, size_t n);
// Moves to an absolute position (beyond the end allowed): the new position, -1 on error.
int64_t platFsSeek(PlatHandle f, int64_t position);
// The current position, -1 on error.
int64_t platFsPosition(PlatHandle f);
// The size in bytes, -1 on error.
int64_t platFsLength(PlatHandle f);
// Cuts or extends the file to length bytes (the position is unchanged).
bool platFsSetLength(PlatHandle f, int64_t length);
// Makes written bytes durable (they reach the disk).
bool platFsSync(PlatHandle f);
// Closes the handle; false when it was not open.
bool platFsClose(PlatHandle f);
// The host descriptor of an open handle, -1 when not open (platform layer only).
int platFsDescriptor(PlatHandle f);

// ---- Paths ----

// Attribute bits of a path; false when it does not exist.
bool platFsGetAttributes(const WString& path, uint32_t* attributes);
// Writes the attributes this host can represent (read-only); false on failure.
bool platFsSetAttributes(const WString& path, uint32_t attributes);
bool platFsCreateDirectory(const WString& path);
// Removes an empty directory.
bool platFsRemoveDirectory(const WString& path);
// Deletes a file (not a directory).
bool platFsDeleteFile(const WString& path);
// Renames or moves; never replaces an existing target.
bool platFsRename(const WString& from, const WString& to);
// Sets the last-write time of an existing file.
bool platFsSetLastWriteTime(const WString& path, PlatFileTime time);
// The last-write time of an existing file or directory; false when it has none.
bool platFsGetLastWriteTime(const WString& path, PlatFileTime* time);
// The entries matching a pattern: a path whose last part may hold the
// wildcards '*' and '?' (matched ignoring case; "*.*" matches every name).
// Without wildcards the one entry is the path itself. "." and ".." are never
// listed. False when the directory cannot be read or nothing matches a path
// without wildcards.
bool platFsFind(const WString& pattern, std::vector<PlatDirEntry>* entries);

// ---- Times ----

// Local broken-down time of a file time, and back; false when out of range.
bool platFsTimeToLocal(PlatFileTime t, PlatFsDateTime* out);
// The current time as a file time.
PlatFileTime platFsNow();
bool platFsLocalToTime(const PlatFsDateTime& in, PlatFileTime* out);

// ---- Well-known directories (VM paths, no trailing separator) ----

// The user's home directory.
WString platFsHomeDirectory();
// The VM's data folder: $ZUB_HOME, else $XDG_DATA_HOME/zub (when absolute),
// else ~/.local/share/zub.
WString platFsDataDirectory();
// The temporary directory: $TMPDIR, else /tmp.
WString platFsTempDirectory();
// The process's current working directory (empty when it cannot be read).
WString platFsCurrentDirectory();
