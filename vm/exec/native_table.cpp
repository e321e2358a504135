// Finding built-in natives by key, and the class-hook table: which classes
// get a destroy function and extra native words in every instance.
#include "vm/exec/native_table.h"
#include "vm/natives/io/catalog.h"
#include "vm/natives/io/random_access_file.h"
#include "vm/natives/io/serial_port.h"
#include "vm/natives/fx/font.h"
#include "vm/natives/fx/graphics_context.h"
#include "vm/natives/fx/image_core.h"
#include "vm/natives/net/net_support.h"
#include "vm/natives/ui/window_state.h"
#include "vm/natives/fx/sound.h"

#include <cstring>

#include "vm/classes/class_table.h"

uint32_t nativeKey(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                   const uint8_t* desc, uint32_t descLength) {
  return ((nameHash(cls, clsLength) & 0xFFFF) << 16) |
         ((nameHash(name, nameLength) + nameHash(desc, descLength)) & 0xFFFF);
}

// Binary search over the row count (not a byte count): low = 0, high = rows,
// middle = high / 2; the key is absent once the middle reaches the low end
// without a match.
int32_t findNativeRow(const NativeRow* table, uint32_t rows, uint32_t key) {
  if (rows == 0) return -1;
  uint32_t low = 0, high = rows, middle = high / 2;
  for (;;) {
    uint32_t k = table[middle].key;
    if (k == key) return int32_t(middle);
    if (middle == low) return -1;
    if (key < k) high = middle;
    else low = middle;
    middle = (low + high) / 2;
  }
}

NativeFunc findBuiltinNative(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                             const uint8_t* desc, uint32_t descLength) {
  uint32_t key = nativeKey(cls, clsLength, name, nameLength, desc, descLength);
  int32_t row = findNativeRow(builtinNatives, builtinNativeCount, key);
  if (row < 0) return nullptr;
  const NativeRow& r = builtinNatives[row];
  if (!namesEqual(cls, clsLength, r.cls) || !namesEqual(name, nameLength, r.name) ||
      !namesEqual(desc, descLength, r.desc))
    return nullptr;  // another native with the same key
  return r.function;
}

// Destroy functions belong to the subsystems that own the resources; they
// are filled in as those subsystems arrive.
const ClassHook classHooks[] = {
    {"zub/ui/Window", windowDestroyHook, 3},
    {"zub/ui/MainWindow", nullptr, 1},
    {"zub/fx/Graphics", graphicsDestroyHook, 14},
    {"zub/fx/Image", imageDestroyHook, 7},
    {"zub/io/Catalog", catalogDestroyHook, 9},
    {"zub/io/RandomAccessFile", randomAccessFileDestroyHook, 0},
    {"zub/net/Socket", socketDestroyHook, 4},
    {"zub/net/ServerSocket", serverSocketDestroyHook, 4},
    {"zub/net/DatagramSocket", datagramSocketDestroyHook, 4},
    {"zub/io/SerialPort", serialPortDestroyHook, 1},
    {"zub/fx/print/PrinterJob", nullptr, 0},
    {"zub/fx/SoundClip", soundClipDestroyHook, 1},
    {"zub/fx/Font", fontDestroyHook, 0},
    {nullptr, nullptr, 0},
};

bool findClassHook(const uint8_t* name, uint32_t length, ClassHookFn* hook, uint16_t* extraWords) {
  if (length < 6) return false;
  for (const ClassHook* h = classHooks; h->name; h++) {
    if (uint8_t(h->name[5]) != name[5]) continue;
    if (!namesEqual(name, length, h->name)) continue;
    *hook = h->destroy;
    *extraWords = h->extraWords;
    return true;
  }
  return false;
}

uint32_t firstExtraWord(const ClassRec* hooked) {
  uint32_t n;
  const uint8_t* name = className(hooked, &n);
  ClassHookFn fn;
  uint16_t extra = 0;
  if (!findClassHook(name, n, &fn, &extra) || extra == 0) return 0;
  return uint32_t(hooked->instanceWords) - extra + 1;
}
