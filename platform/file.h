// Files and read-only file mappings. Paths are VM paths: '\' or '/'.
#pragma once
#include "platform/types.h"

// Opens an existing regular file for reading, others may read it too.
// PLAT_INVALID_FILE on failure, and at once for a directory, FIFO or device.
PlatHandle platFileOpenRead(const WString& path);
// Reads up to n bytes; returns the count read, -1 on error.
int64_t platFileRead(PlatHandle f, void* buf, size_t n);
// Size of the open file in bytes, -1 on error.
int64_t platFileSize(PlatHandle f);
void platFileClose(PlatHandle f);
// True when a path names an existing regular file.
bool platFileExists(const WString& path);

// A read-only view of a whole open file placed inside the VM arena. The view
// is a private copy-on-read mapping: the bytes stay valid for as long as the
// view lives, even if the file shrinks later (it is read, not mapped, when the
// host cannot guarantee that). Null when mapping is not possible.
struct PlatFileView {
  const uint8_t* base = nullptr;
  size_t size = 0;
  void* reservation = nullptr;  // arena range holding the bytes
};
bool platMapFileView(PlatHandle f, PlatFileView* view);
void platUnmapFileView(PlatFileView* view);

// Deletes a file or an empty directory.
bool platDeletePath(const WString& path);
