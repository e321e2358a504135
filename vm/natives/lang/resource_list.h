// Named in-memory copies of files that the application registers with
// zub/sys/Vm.readResource (sounds are played from them by name): twenty
// slots, each with a name, the file's whole contents and its size.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int RESOURCE_LIST_SLOTS = 20;

// Outcome of resourceListRead, as readResource reports it.
enum ResourceReadResult {
  RESOURCE_READ_OK = 0,
  RESOURCE_READ_NO_SLOT = 1,  // every slot is in use
  RESOURCE_READ_FAILED = 2,   // missing or unreadable file, path too long, file too large
};
// Reads the file at `path` (a leading and a trailing '"' dropped, '/' turned
// into '\'; a path too long is refused) into the first free slot under
// `name`. Names already in the list are not checked.
ResourceReadResult resourceListRead(const WString& path, const WString& name);
// Frees the first slot whose name equals `name` exactly; false when none does.
bool resourceListRelease(const WString& name);
// The contents registered under `name` (first match) and their size, or null.
const uint8_t* resourceListFind(const WString& name, uint32_t* size);
// Frees every slot (shutdown, tests).
void resourceListClear();
