// Connects class loading to container storage and the class path: the
// entries of classRuntime that start-up sets once containers are mapped.
// (Only start-up calls classWireStorage, so this file is linked only into
// builds that also carry the container and command-line code.)
#include <vector>

#include "vm/classes/class_runtime.h"
#include "vm/classes/container.h"
#include "vm/startup/cmdline.h"

namespace {

const uint8_t* containerClassEntry(const char* name, uint32_t nameLength, uint32_t* dataLength,
                                   const uint8_t** utfPool, uint32_t* utfPoolLength) {
  const uint8_t* pool = nullptr;
  const uint8_t* data = findEntryInAll(name, nameLength, dataLength, &pool);
  *utfPool = nullptr;
  *utfPoolLength = 0;
  if (data && pool) {
    // The string pool's length is kept in the record of the container it belongs to.
    const ContainerFile* c = containerHolding(pool, 0);
    if (c && c->stringPool == pool) {
      *utfPool = pool;
      *utfPoolLength = c->stringPoolLength;
    }
  }
  return data;
}

uint8_t* classPathFile(const WString& path, uint32_t* length) { return readWholeFile(path, false, length); }

const std::vector<WString>* classPathDirectories() { return &buildClassPath(); }

}  // namespace

// Sets the container, file and class-path entries of classRuntime.
void classWireStorage() {
  classRuntime.findContainerEntry = containerClassEntry;
  classRuntime.readWholeFile = classPathFile;
  classRuntime.classPath = classPathDirectories;
}
