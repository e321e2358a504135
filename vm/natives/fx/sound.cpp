// Natives of zub/fx/Sound (beeps), zub/fx/SoundClip (wave data held by the
// application) and zub/sys/Vm.playSound (sounds by name: container entries,
// the resource list, files and system sounds), over the sound service of
// platform/audio.h.
//
// A SoundClip's native copy of its data lives in a table of this file; the
// clip's extra native word holds the copy's key (0: none). The int field
// `fixedData` only mirrors that key for the class library to see: bytecode
// can overwrite it, so it is never used to find or free memory.
#include "vm/natives/fx/sound.h"

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/container.h"
#include "vm/exec/native.h"
#include "vm/exec/native_table.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/resource_list.h"

namespace {

// Object words of zub/fx/SoundClip's fields.
constexpr uint32_t CLIP_DATA = 1, CLIP_FIXED_DATA = 3;
// The longest sound name passed on as a file or system-sound name.
constexpr int32_t kMaxSoundName = 254;

// Native copies of clip data by key - 1; a freed copy leaves an empty slot.
std::vector<std::unique_ptr<std::vector<uint8_t>>>& g_copies = *new std::vector<std::unique_ptr<std::vector<uint8_t>>>;

uint32_t g_clipWord = 0;  // object word of SoundClip's native word; found once

uint32_t clipWord() {
  if (!g_clipWord) {
    static const char kName[] = "zub/fx/SoundClip";
    if (ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0))
      g_clipWord = firstExtraWord(cls);
  }
  return g_clipWord;
}

std::vector<uint8_t>* copyOfKey(uint32_t key) {
  return key && key <= g_copies.size() ? g_copies[key - 1].get() : nullptr;
}

uint32_t newCopy(const uint8_t* bytes, size_t n) {
  auto copy = std::make_unique<std::vector<uint8_t>>(bytes, bytes + n);
  for (size_t i = 0; i < g_copies.size(); i++)
    if (!g_copies[i]) {
      g_copies[i] = std::move(copy);
      return uint32_t(i + 1);
    }
  g_copies.push_back(std::move(copy));
  return uint32_t(g_copies.size());
}

uintptr_t tagOf(const std::vector<uint8_t>* copy) { return reinterpret_cast<uintptr_t>(copy); }

// Frees a clip's native copy, stopping the voice first when it plays it.
void freeClipCopy(ObjHandle clip) {
  uint32_t word = clipWord();
  if (!word) return;
  uint32_t* w = handleToPointer(clip);
  uint32_t key = w[word];
  w[word] = 0;
  w[CLIP_FIXED_DATA] = 0;
  std::vector<uint8_t>* copy = copyOfKey(key);
  if (!copy) return;
  if (platSoundPlaysTag(tagOf(copy))) platStopSound();
  g_copies[key - 1].reset();
}

}  // namespace

void soundClipDestroyHook(ObjHandle obj, int32_t) { freeClipCopy(obj); }

// ---- Beeps ----

ZUB_NATIVE("zub/fx/Sound", "beep", "()V", soundBeep)
Var* soundBeep(Var* result, Var* args) {
  (void)args;
  platMessageBeep(0xFFFFFFFFu);
  result[0] = 0;
  return result;
}

ZUB_NATIVE("zub/fx/Sound", "beep", "(I)V", soundBeepType)
Var* soundBeepType(Var* result, Var* args) {
  platMessageBeep(args[0]);
  result[0] = 0;
  return result;
}

// Tones of a given pitch and length are not offered: nothing happens.
ZUB_NATIVE("zub/fx/Sound", "tone", "(II)V", soundTone)
Var* soundTone(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// ---- SoundClip ----

// Plays the clip's data from memory with the given flags (the resource bit
// dropped). The first play copies `data`; later plays use that copy even when
// `data` changed since. False for null or empty data and for data that is
// no PCM wave file.
ZUB_NATIVE("zub/fx/SoundClip", "play", "(I)Z", soundClipPlay)
Var* soundClipPlay(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle clip = args[0];
  uint32_t flags = (args[1] & ~0x40000u) | PLAT_SND_MEMORY;
  uint32_t word = clipWord();
  uint32_t* w = handleToPointer(clip);
  ObjHandle data = w[CLIP_DATA];
  if (!word || !langIsArray(data)) return result;
  uint32_t* a = handleToPointer(data);
  if ((a[1] != TYPE_BYTE && a[1] != TYPE_BOOLEAN) || arrayLength(a) <= 0) return result;
  std::vector<uint8_t>* copy = copyOfKey(w[word]);
  if (!copy) {
    uint32_t key = newCopy(arrayData(a), size_t(arrayLength(a)));
    w = handleToPointer(clip);
    w[word] = key;
    w[CLIP_FIXED_DATA] = key;
    copy = copyOfKey(key);
  }
  result[0] = platPlaySound(nullptr, copy->data(), copy->size(), flags, tagOf(copy)) ? 1 : 0;
  return result;
}

// Stops whatever the voice plays; true.
ZUB_NATIVE("zub/fx/SoundClip", "stop", "()Z", soundClipStop)
Var* soundClipStop(Var* result, Var* args) {
  (void)args;
  result[0] = platStopSound() ? 1 : 0;
  return result;
}

// With data: data = null and the native copy freed (its sound stopped first).
ZUB_NATIVE("zub/fx/SoundClip", "free", "()V", soundClipFree)
Var* soundClipFree(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle clip = args[0];
  uint32_t* w = handleToPointer(clip);
  if (!w[CLIP_DATA]) return result;
  w[CLIP_DATA] = 0;
  freeClipCopy(clip);
  return result;
}

// ---- Sounds by name ----

// name, flags -> 1 when played. With the resource bits (and a container
// mapped) the name is first an entry of the containers in mapping order;
// with SND_MEMORY alone it must be a resource-list name (else 0, nothing
// played); otherwise it is a system sound or a file (names over 254
// characters are refused, never cut into another name).
ZUB_NATIVE("zub/sys/Vm", "playSound", "(Ljava/lang/String;I)I", vmPlaySound)
Var* vmPlaySound(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle nameObj = args[0];
  uint32_t flags = args[1];
  if (containers.count == 0) flags &= ~PLAT_SND_RESOURCE;
  if (flags & 0x40000u) {
    uint32_t length = 0, size = 0;
    const uint8_t* utf8 = nameObj ? stringToUtf8(nameObj, nullptr, false, &length) : nullptr;
    const uint8_t* entry =
        utf8 ? findEntryInAll(reinterpret_cast<const char*>(utf8), length, &size, nullptr) : nullptr;
    if (entry) {
      // Container bytes stay mapped for the whole run.
      result[0] = platPlaySound(nullptr, entry, size, (flags & ~0x40000u) | PLAT_SND_MEMORY,
                                reinterpret_cast<uintptr_t>(entry)) ? 1 : 0;
      return result;
    }
    flags &= ~PLAT_SND_RESOURCE;
  } else if (flags & PLAT_SND_MEMORY) {
    WString name;
    langStringToWide(nameObj, &name);
    uint32_t size = 0;
    const uint8_t* contents = resourceListFind(name, &size);
    if (!contents) return result;
    result[0] = platPlaySound(nullptr, contents, size, flags, reinterpret_cast<uintptr_t>(contents)) ? 1 : 0;
    return result;
  }
  WString name;
  if (!nameObj) {
    result[0] = platStopSound() ? 1 : 0;  // no name: stop the sound playing
    return result;
  }
  if (!langStringToWide(nameObj, &name, kMaxSoundName)) return result;
  result[0] = platPlaySound(&name, nullptr, 0, flags) ? 1 : 0;
  return result;
}
