// Purging caches and unloading loader classes. The resolution cache of a
// class-file constant pool overwrites an entry's offset when it resolves it,
// so the offsets are recomputed from the class image (checked when the class
// was defined) to give a purged entry its offset back.
#include "vm/classes/class_unload.h"

#include <cstring>
#include <vector>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"

namespace {

// Offsets of every constant-pool entry of a class-file class (0 for the
// unusable index after a Long or Double).
std::vector<int32_t> entryOffsets(const ClassRec* c) {
  std::vector<int32_t> off(c->cpCount, 0);
  uint32_t at = 10;
  for (uint32_t i = 1; i < c->cpCount && at < c->imageLength; i++) {
    off[i] = int32_t(at);
    uint8_t tag = c->image[at];
    if (tag >= 0xC0) at += 2;
    else if (tag >= 0x80) at += 4;
    else if (tag == 1) at += 3 + loadBE16(c->image + at + 1);
    else if (tag == 5 || tag == 6) at += 9, i++;
    else if (tag == 7 || tag == 8 || tag == 16 || tag == 19 || tag == 20) at += 3;
    else if (tag == 15) at += 4;
    else at += 5;
  }
  return off;
}

void purgeResolved(ClassRec* c, ClassRec* gone) {
  if (isPooled(c) || !c->cpTable) return;
  const auto* fieldsStart = static_cast<const uint8_t*>(gone->fields);
  const uint8_t* fieldsEnd = fieldsStart ? fieldsStart + sizeof(FieldRec) * gone->fieldCount : nullptr;
  std::vector<int32_t> off;
  for (uint32_t i = 1; i < c->cpCount; i++) {
    int32_t w = cacheWord(c, i);
    if (!cacheWordResolved(w)) continue;
    auto* p = static_cast<const uint8_t*>(cacheDecodeAddress(w));
    bool isClass = p == reinterpret_cast<const uint8_t*>(gone);
    bool isField = fieldsStart && p >= fieldsStart && p < fieldsEnd;
    if (!isClass && !isField) continue;
    if (off.empty()) off = entryOffsets(c);
    uint8_t tag = off[i] ? c->image[off[i]] : 0;
    if ((isClass && tag == 7) || (isField && tag == 9)) setCacheWord(c, i, off[i]);
  }
}

void purgeFrom(ClassRec* c, ClassRec* gone) {
  if (c == gone) return;
  purgeResolved(c, gone);
  forgetInterfaceCalls(c, gone);
  if (c->lastCastTarget == gone) c->lastCastTarget = nullptr;
  // The interpreter's cache may name the class, its methods or its fields in
  // any entry; it refills itself from the resolution above.
  if (c->execSites) std::memset(c->execSites, 0, c->execSiteBytes);
}

}  // namespace

void resetClassCaches(ClassRec* cls) {
  if (!cls) return;
  for (ClassRec** table : {classSpace.systemTable, classSpace.loaderTable})
    for (int chain = 0; chain < CLASS_TABLE_CHAINS; chain++)
      for (ClassRec* c = table[chain]; c; c = c->next) purgeFrom(c, cls);
  dropCachedStrings(cls);
}

void forEachLoaderClass(void (*visit)(ClassRec* cls, void* context), void* context) {
  std::vector<ClassRec*> all;
  for (int chain = 0; chain < CLASS_TABLE_CHAINS; chain++)
    for (ClassRec* c = classSpace.loaderTable[chain]; c; c = c->next) all.push_back(c);
  for (ClassRec* c : all) visit(c, context);
}

void unloadLoaderClass(ClassRec* cls) {
  if (!cls || isPooled(cls) || !cls->loader) return;
  removeClass(cls);
  resetClassCaches(cls);
  void* blocks = cls->loaderBlocks;  // the record itself is one of them
  classFreeAllocations(blocks);
}

void classScanRoots(void (*visit)(uint32_t value)) {
  for (ClassRec** table : {classSpace.systemTable, classSpace.loaderTable}) {
    for (int chain = 0; chain < CLASS_TABLE_CHAINS; chain++) {
      for (ClassRec* c = table[chain]; c; c = c->next) {
        if (isPooled(c)) continue;  // pooled statics live in the pool's table
        for (uint32_t i = 0; i < c->fieldsReady; i++) {
          const FieldRec* f = fieldAt(c, i);
          if (!(f->flags & ACC_STATIC) || !f->staticValue) continue;
          uint32_t n;
          const uint8_t* desc = cpUtf8(c, f->descIndex, &n);
          if (n > 0 && (desc[0] == 'L' || desc[0] == '[')) visit(f->staticValue[0]);
        }
      }
    }
  }
  for (uint32_t i = 0; i < classPool.staticCount; i++) visit(classPool.staticTable[i]);
  static void (*current)(uint32_t) = nullptr;
  current = visit;
  forEachCachedString([](ObjHandle* h, void*) { current(*h); }, nullptr);
}
