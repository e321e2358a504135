// Natives of zub/sys/Vm that read files through read-only memory mappings:
// openMemoryMap opens a file and maps it whole (or prepares a moving window),
// memoryMappedOp copies bytes out and closes. Map records live in a native
// table; bytecode holds only a handle that names a slot and its generation,
// checked on every use, so a forged or stale handle names nothing. Ranges are
// computed in 64 bits, and bytes are copied only after the file is seen to
// still hold them.
#include <cstdint>

#include "platform/fs.h"
#include "platform/mapping.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/io/io_support.h"

namespace {

constexpr int MMO_READ = 1;
constexpr int MMO_CLOSE = 4;
constexpr int OPTION_WINDOWED = 2;
constexpr uint32_t SLOT_BITS = 12;
constexpr uint32_t MAX_MAPS = (1u << SLOT_BITS) - 1;  // slot numbers 1 .. MAX_MAPS

struct MapRecord {
  PlatHandle file = PLAT_INVALID_FILE;
  bool windowed = false;
  int64_t fileSize = 0;
  uint32_t granularity = 0;
  int64_t viewStart = 0;
  int64_t viewLength = 0;
  const uint8_t* viewBase = nullptr;
};

struct MapSlot {
  MapRecord* record = nullptr;
  uint32_t generation = 0;
};

MapSlot g_maps[MAX_MAPS + 1];

// The record a handle names, or null.
MapRecord* recordOf(int32_t handle, uint32_t* slotOut) {
  uint32_t h = uint32_t(handle);
  uint32_t slot = h & MAX_MAPS, generation = h >> SLOT_BITS;
  if (slot == 0 || !g_maps[slot].record || g_maps[slot].generation != generation) return nullptr;
  if (slotOut) *slotOut = slot;
  return g_maps[slot].record;
}

void unmapView(MapRecord* r) {
  if (r->viewBase) platMappingUnview(r->viewBase, size_t(r->viewLength));
  r->viewBase = nullptr;
  r->viewLength = 0;
}

// The address of [p, p + n) in a view, mapping a new window when needed;
// null when the bytes cannot be located.
const uint8_t* locate(MapRecord* r, int64_t p, int64_t n) {
  if (p < 0 || n < 0 || p > r->fileSize || n > r->fileSize - p) return nullptr;
  if (!r->windowed) return r->viewBase ? r->viewBase + p : nullptr;
  if (r->viewBase && p >= r->viewStart && p + n <= r->viewStart + r->viewLength)
    return r->viewBase + (p - r->viewStart);
  unmapView(r);
  int64_t g = r->granularity;
  int64_t start = p - p % g;
  int64_t length = ((p - start + n + g - 1) / g) * g;
  if (length > r->fileSize - start) length = r->fileSize - start;
  const uint8_t* base = platMappingView(r->file, start, size_t(length));
  if (!base) return nullptr;
  r->viewBase = base;
  r->viewStart = start;
  r->viewLength = length;
  return base + (p - start);
}

void closeRecord(uint32_t slot) {
  MapRecord* r = g_maps[slot].record;
  unmapView(r);
  platFsClose(r->file);
  delete r;
  g_maps[slot].record = nullptr;
}

}  // namespace

ZUB_NATIVE("zub/sys/Vm", "openMemoryMap", "(Ljava/lang/String;I)[I", vmOpenMemoryMap)
Var* vmOpenMemoryMap(Var* result, Var* args) {
  ObjHandle path = args[0];
  int32_t options = int32_t(args[1]);
  *result = 0;
  WString p;
  if (ioRefuseInvalidPath(path)) return result;
  if (!ioStringToPath(path, nullptr, &p)) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  PlatHandle f = platFsOpen(p, true, false, false);
  if (f == PLAT_INVALID_FILE) {
    throwByName("zub/io/IOException", "Could not open file for reading.");
    return result;
  }
  int64_t size = platFsLength(f);
  uint32_t slot = 1;
  while (slot <= MAX_MAPS && g_maps[slot].record) slot++;
  if (!platMappingPossible(f) || size < 0 || slot > MAX_MAPS) {
    platFsClose(f);
    throwByName("zub/sys/SystemResourceException", "Could not memory map file.");
    return result;
  }
  MapRecord* r = new MapRecord;
  r->file = f;
  r->windowed = (options & OPTION_WINDOWED) != 0;
  r->fileSize = size;
  r->granularity = platMappingGranularity();
  if (!r->windowed) {
    r->viewBase = platMappingView(f, 0, size_t(size));
    r->viewLength = size;
    if (!r->viewBase) {
      platFsClose(f);
      delete r;
      throwByName("zub/sys/SystemResourceException", "Could not memory map file.");
      return result;
    }
  }
  g_maps[slot].record = r;
  g_maps[slot].generation = (g_maps[slot].generation + 1) & 0x7FFFF;
  if (g_maps[slot].generation == 0) g_maps[slot].generation = 1;
  uint32_t handle = (g_maps[slot].generation << SLOT_BITS) | slot;
  ObjHandle info = newArray(TYPE_INT, 3);
  if (!info) {
    closeRecord(slot);
    return result;
  }
  uint32_t* words = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(info)));
  words[0] = handle;
  words[1] = uint32_t(uint64_t(size) >> 32);
  words[2] = uint32_t(uint64_t(size));
  *result = info;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "memoryMappedOp", "(IJ[BIII)V", vmMemoryMappedOp)
Var* vmMemoryMappedOp(Var* result, Var* args) {
  int32_t handle = int32_t(args[0]);
  int64_t position = nativeLongArg(args, 1);
  ObjHandle dest = args[3];
  int32_t offset = int32_t(args[4]), length = int32_t(args[5]), op = int32_t(args[6]);
  *result = 0;
  uint32_t slot = 0;
  MapRecord* r = recordOf(handle, &slot);
  if (op == MMO_CLOSE) {
    if (r) closeRecord(slot);
    return result;
  }
  if (op != MMO_READ || handle == 0) return result;
  if (dest == 0) {
    throwByName("java/lang/NullPointerException", "");
    return result;
  }
  if (!ioIsByteArray(dest) || !ioRangeFits(offset, length, arrayLength(handleToPointer(dest)))) {
    throwByName("java/lang/ArrayIndexOutOfBoundsException", "");
    return result;
  }
  const uint8_t* at = r ? locate(r, position, length) : nullptr;
  uint8_t* to = arrayData(handleToPointer(dest)) + offset;
  if (!at || !platMappingCopy(r->file, at, position, to, size_t(length))) {
    throwByName("zub/io/IOException", "Error mapping file section");
    return result;
  }
  return result;
}

// Test support: the current window of a map (start and length), false for an
// unknown handle or when no window is mapped.
bool memoryMapWindow(int32_t handle, int64_t* start, int64_t* length) {
  MapRecord* r = recordOf(handle, nullptr);
  if (!r || !r->viewBase) return false;
  *start = r->viewStart;
  *length = r->viewLength;
  return true;
}
