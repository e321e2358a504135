// The resource list: whole files held in memory under a name. A file that
// is too large for memory makes the read fail; it never stops the VM.
#include "vm/natives/lang/resource_list.h"

#include <cstdlib>

#include "platform/audio.h"
#include "platform/file.h"
#include "vm/classes/container.h"

namespace {
struct ResourceSlot {
  bool used = false;
  WString name;
  uint8_t* contents = nullptr;  // malloc'd
  uint32_t size = 0;
};
ResourceSlot g_slots[RESOURCE_LIST_SLOTS];
// Larger files are refused: the list is meant for sounds and small data.
constexpr int64_t kMaxResourceBytes = int64_t(256) << 20;

// The voice never plays from a freed slot: a sound it plays from these
// contents is stopped first.
void freeSlot(ResourceSlot* s) {
  if (s->contents && platSoundPlaysTag(reinterpret_cast<uintptr_t>(s->contents))) platStopSound();
  std::free(s->contents);
  *s = ResourceSlot();
}

// The whole file in a malloc'd block; null when it cannot be read or memory
// for it cannot be had.
uint8_t* readFileWhole(const WString& path, uint32_t* sizeOut) {
  char16_t norm[PLAT_MAX_PATH];
  if (!normalizeFilePath(path, norm)) return nullptr;
  PlatHandle f = platFileOpenRead(WString(norm));
  if (f == PLAT_INVALID_FILE) return nullptr;
  int64_t size = platFileSize(f);
  uint8_t* bytes = nullptr;
  if (size >= 0 && size <= kMaxResourceBytes) {
    bytes = static_cast<uint8_t*>(std::malloc(size_t(size ? size : 1)));
    if (bytes && platFileRead(f, bytes, size_t(size)) != size) {  // short read: the file changed
      std::free(bytes);
      bytes = nullptr;
    }
  }
  platFileClose(f);
  if (bytes) *sizeOut = uint32_t(size);
  return bytes;
}
}  // namespace

ResourceReadResult resourceListRead(const WString& path, const WString& name) {
  ResourceSlot* slot = nullptr;
  for (ResourceSlot& s : g_slots)
    if (!s.used) {
      slot = &s;
      break;
    }
  if (!slot) return RESOURCE_READ_NO_SLOT;
  uint32_t size = 0;
  uint8_t* contents = readFileWhole(path, &size);
  if (!contents) return RESOURCE_READ_FAILED;
  slot->used = true;
  slot->name = name;
  slot->contents = contents;
  slot->size = size;
  return RESOURCE_READ_OK;
}

bool resourceListRelease(const WString& name) {
  for (ResourceSlot& s : g_slots)
    if (s.used && s.name == name) {
      freeSlot(&s);
      return true;
    }
  return false;
}

const uint8_t* resourceListFind(const WString& name, uint32_t* size) {
  for (ResourceSlot& s : g_slots)
    if (s.used && s.name == name) {
      if (size) *size = s.size;
      return s.contents;
    }
  return nullptr;
}

void resourceListClear() {
  for (ResourceSlot& s : g_slots) freeSlot(&s);
}
