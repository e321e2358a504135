// Containers: "Yrv1" archives of named entries, mapped once and used in place
// for the whole run; the table of mapped containers, the search for a
// container by name, and entry lookup.
#pragma once
#include <cstdint>

#include "platform/file.h"
#include "platform/types.h"

struct ContainerFile {
  PlatHandle file = PLAT_INVALID_FILE;  // open file, or none
  PlatFileView view;                    // arena copy of the file's bytes
  bool fromResource = false;            // bytes of a module resource (copied into the arena)
  bool isView = false;                  // bytes held by `view`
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

const uint8_t* mapContainerFile(const WString& path, bool report);
const uint8_t* mapContainerResource(const WString& name, PlatModule module, bool report);
const uint8_t* findContainer(const WString& path, bool report);
// The search for the class library and the configuration container: the
// modules' resources and the library's and launcher's directories only, never
// the path as given or the working directory.
const uint8_t* findSystemContainer(const WString& path, bool report);
// The data of the named entry, or null; dataLength and stringPool optional.
const uint8_t* findEntry(const ContainerFile* c, const char* name, uint32_t nameLength,
                         uint32_t* dataLength, const uint8_t** stringPool);
const uint8_t* findEntryInAll(const char* name, uint32_t nameLength, uint32_t* dataLength,
                              const uint8_t** stringPool);
// The container whose bytes hold [address, address+length), or null.
const ContainerFile* containerHolding(const void* address, uint64_t length);
void closeContainer(ContainerFile* c);
void closeAllContainers();
// Reads a whole file into a new buffer (free with delete[]); null on failure.
uint8_t* readWholeFile(const WString& path, bool zeroTerminate, uint32_t* length);
// Copies a path into a 260-character buffer: one leading and one trailing '"'
// dropped, every '/' turned into '\'. False when it does not fit.
bool normalizeFilePath(const WString& path, char16_t out[260]);
