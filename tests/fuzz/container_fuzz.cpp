// Fuzz target for the container reader: any byte string is checked, looked
// up in and mapped like a module resource. Lookups run twice: over the fuzzer's
// own buffer (so AddressSanitizer sees any read past its exact end) and over
// the arena copy the mapping makes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vm/classes/container.h"

namespace {

uint32_t be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Names worth asking for in any container: the reserved entries, short
// prefixes of typical names, and the empty name.
const char* const kProbes[] = {"_ClassPool_", "_UtfPool_", "_Quorb.info_", "a", "ab", "abc",
                               "java/lang/Object.class", "zub/ui/Welcome.class", "app.run", ""};

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every entry of a checked container must be found by its own name, at its
// own place; probes must hit inside the container or miss.
void exerciseLookups(const ContainerFile* c) {
  const uint8_t* base = c->base;
  uint32_t n = be32(base + 4);
  for (uint32_t i = 0; i < n && i < 64; i++) {
    uint32_t start = be32(base + 8 + 4 * i);
    uint32_t field = uint32_t(base[start]) << 8 | base[start + 1];
    uint32_t nameLength = field;
    while (nameLength > 0 && base[start + 2 + nameLength - 1] == 0) nameLength--;
    uint32_t length = 0;
    const uint8_t* data =
        findEntry(c, reinterpret_cast<const char*>(base + start + 2), nameLength, &length, nullptr);
    check(data == base + start + 2 + field);
    check(length == be32(base + 8 + 4 * (i + 1)) - start - 2 - field);
  }
  for (const char* probe : kProbes) {
    uint32_t length = 0;
    const uint8_t* data = findEntry(c, probe, uint32_t(std::strlen(probe)), &length, nullptr);
    if (data) check(data >= base && data + length <= base + c->size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool valid = validateContainerBytes(data, size);
  if (valid) {
    ContainerFile direct;
    direct.base = data;
    direct.size = uint32_t(size);
    exerciseLookups(&direct);
  }

  const uint8_t* base = mapContainerBytes(data, size, false, u"fuzz input");
  check((base != nullptr) == valid);
  if (base) {
    exerciseLookups(&containers.files[0]);
    for (const char* probe : kProbes) {
      uint32_t address = 0, length = 0;
      if (!resourceLookup(probe, uint32_t(std::strlen(probe)), &address, &length)) continue;
      uint8_t dest[16];
      int32_t count = length < sizeof dest ? int32_t(length) : int32_t(sizeof dest);
      check(resourceCopy(address, 0, dest, sizeof dest, 0, count) == RESOURCE_COPY_OK);
      resourceCopy(address, int32_t(length), dest, sizeof dest, 0, 16);
    }
  }
  closeAllContainers();
  return 0;
}
