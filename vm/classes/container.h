// Containers: "Yrv1" archives of named entries, mapped once and used in place
// for the whole run; the table of mapped containers, the search for a
// container by name, and entry lookup.
//
// Every container's bytes live in their own range of the VM arena (a file is
// copied in through a file view, a module resource is copied in as well), so
// that a 32-bit word can hold an address inside a container. A container is
// checked once, when it is mapped: header, offset table and names must be
// consistent and the names sorted, so lookups never need to check bounds.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"

struct ContainerFile {
  PlatHandle file = PLAT_INVALID_FILE;  // open file, or none
  PlatFileView view;                    // the arena range holding the bytes (every kind owns one)
  bool fromResource = false;            // bytes of a module resource (copied into the arena)
  bool isView = false;                  // bytes came from a file view (else read in, or a resource)
  uint32_t entryCount = 0;
  const uint8_t* base = nullptr;        // first byte of the container
  uint32_t size = 0;                    // bytes in the container
  const uint8_t* stringPool = nullptr;  // _UtfPool_ data when there is no _ClassPool_
  uint32_t stringPoolLength = 0;
};

constexpr int MAX_CONTAINERS = 16;
struct ContainerTable {
  ContainerFile files[MAX_CONTAINERS];
  int count = 0;
};
extern ContainerTable containers;

// Maps one container file (path as the VM writes it) and appends it to the
// table; with report, failures are shown in a message box. Null on failure.
const uint8_t* mapContainerFile(const WString& path, bool report);
// Maps the container carried by a module as resource "ZubFile" named after
// the part of `name` before its first '.'; the bytes are copied into the
// arena. Null when the module is 0, has no such resource or it is invalid.
const uint8_t* mapContainerResource(const WString& name, PlatModule module, bool report);
// Checks container bytes and, when valid, copies them into a fresh 16-byte
// aligned arena range and appends them to the table as a resource container.
// `what` names them in the "File Not Found" report. Null on failure.
const uint8_t* mapContainerBytes(const uint8_t* data, size_t size, bool report, const WString& what);
// True when the bytes form a consistent container: magic, entry count,
// offset table inside the bytes, offsets ascending by at least 2, the last
// offset equal to the size, every name field inside its entry, names strictly
// ascending in byte order.
bool validateContainerBytes(const uint8_t* data, size_t size);
// The search for a program container: the path as given, then (as
// findSystemContainer) the modules' resources and the VM, launcher and
// program directories. Null when found nowhere.
const uint8_t* findContainer(const WString& path, bool report);
// The search for the VM's own containers (the class library, the
// configuration container): the modules' resources, then the library's and
// the launcher's directories. Never the path as given nor the program's or
// the working directory, so that no stray file replaces the class library.
const uint8_t* findSystemContainer(const WString& path, bool report);
// Why the file at path (as given) is no container, in a few words: "not
// found", "is a directory, not a zub container", "is not a regular file",
// "cannot read", "is empty, not a zub container", "not a zub container" or
// "a damaged zub container".
const char* containerProblem(const WString& path);
// The data of the named entry, or null; dataLength and stringPool optional.
const uint8_t* findEntry(const ContainerFile* c, const char* name, uint32_t nameLength,
                         uint32_t* dataLength, const uint8_t** stringPool);
// findEntry over every mapped container in mapping order; the first hit wins.
const uint8_t* findEntryInAll(const char* name, uint32_t nameLength, uint32_t* dataLength,
                              const uint8_t** stringPool);
// The container whose bytes hold [address, address+length), or null.
const ContainerFile* containerHolding(const void* address, uint64_t length);
// Releases a container's bytes and file and clears the record.
void closeContainer(ContainerFile* c);
// Closes every mapped container and empties the table (shutdown).
void closeAllContainers();
// Reads a whole file (at most 1 GiB) into a new buffer (free with delete[]);
// null on failure. An allocation failure records fatal error 5.
uint8_t* readWholeFile(const WString& path, bool zeroTerminate, uint32_t* length);
// Copies a path into a 260-character buffer: one leading and one trailing '"'
// dropped, every '/' turned into '\'. False when it does not fit (or holds a
// zero character); the path is never cut.
bool normalizeFilePath(const WString& path, char16_t out[260]);

// getResource of zub/sys/Vm over plain types: the 32-bit address and the
// length of the named entry's data in the first container that has it.
bool resourceLookup(const char* name, uint32_t nameLength, uint32_t* address, uint32_t* length);

// Outcome of resourceCopy; the native turns the two errors into exceptions.
enum ResourceCopyResult {
  RESOURCE_COPY_OK = 0,              // bytes copied: true
  RESOURCE_COPY_NULL_POINTER,        // address 0 or no array: NullPointerException
  RESOURCE_COPY_INDEX_OUT_OF_BOUNDS, // destination range outside the array
  RESOURCE_COPY_OUTSIDE_CONTAINER,   // source range not inside one container: false
};
// getResourceData of zub/sys/Vm over plain types: copies count bytes from
// address + offset into dest[destIndex...]. Negative offsets, indexes and
// counts are refused; the source must lie inside one mapped container.
ResourceCopyResult resourceCopy(uint32_t address, int32_t offset, uint8_t* dest, int32_t destLength,
                                int32_t destIndex, int32_t count);
