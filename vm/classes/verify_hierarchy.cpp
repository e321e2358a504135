// Class shapes for the type checker, without defining classes: a loaded
// class answers from its record, a pooled one from the header of its pool
// record, any other from the header of its class file.
#include "vm/classes/verify_hierarchy.h"

#include <cstring>
#include <vector>

#include "platform/memory.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_reader.h"
#include "vm/classes/class_table.h"

namespace {

std::string text(const uint8_t* s, uint32_t n) { return std::string(reinterpret_cast<const char*>(s), n); }

// Every record answers as found; the super name stays empty when the record has no superclass.
ClassShape shapeOfRecord(const ClassRec* c) {
  ClassShape s;
  s.found = true;
  s.isInterface = (c->accessFlags & ACC_INTERFACE) != 0;
  if (const ClassRec* super = superclassOf(c)) {
    uint32_t n;
    const uint8_t* name = className(super, &n);
    s.superName = text(name, n);
  }
  return s;
}

// The pooled record of a class that is not defined yet: its header follows
// the record's constant entries and constant data.
bool pooledShape(const uint8_t* name, uint32_t length, ClassShape* out) {
  if (!classPool.classTable) return false;
  // The name's hash modulo 255 picks a 16-bit bucket head. Each `names` slot is 4 bytes: the pool
  // string index, then the next class index in the chain at +2.
  uint32_t k = loadLE16(classPool.buckets + 2 * (nameHash(name, length) % 255));
  // At most `classCount` steps, so a chain that loops back on itself still ends.
  for (uint32_t steps = 0; k != 0 && steps < classPool.classCount; steps++) {
    uint32_t n;
    const uint8_t* s = poolString(loadLE16(classPool.names + 4 * k), &n);
    if (n == length && std::memcmp(s, name, n) == 0) break;
    k = loadLE16(classPool.names + 4 * k + 2);
  }
  // A zero index means the name is not in the pool. Indexes above `classCount` are refused before
  // indexing `classTable`.
  if (k == 0 || k > classPool.classCount) return false;
  uint32_t e = classPool.classTable[k];
  // The low bit tells the two cases apart. Clear means the word is the address of a defined
  // record. Set means the rest, shifted right by one, is an offset into the pool bytes.
  if (!(e & 1)) {
    *out = shapeOfRecord(static_cast<const ClassRec*>(platWordAddress(e)));
    return true;
  }
  uint32_t off = e >> 1;
  if (off >= classPool.length) return false;
  ImageCursor cur{classPool.base + off, classPool.length - off, 0, false};
  cur.skip(10);  // magic, record words, class index
  cur.skip(2);   // name index
  uint16_t cpCount = cur.u16();
  const uint8_t* entries = cur.here();
  cur.skip(2u * cpCount);
  // The constant data is preceded by its own 32-bit length.
  cur.skip(cur.u32());
  uint16_t access = cur.u16();
  cur.skip(2);
  uint16_t superIndex = cur.u16();
  if (cur.bad || superIndex >= cpCount || !cur.has(0)) return false;
  out->found = true;
  out->isInterface = (access & ACC_INTERFACE) != 0;
  out->superName.clear();
  if (superIndex != 0) {
    uint16_t superK = loadLE16(entries + 2 * superIndex);
    // A super entry with the high bit set, or outside the class range, leaves the shape found but
    // with no super name.
    if (superK & 0x8000 || superK == 0 || superK > classPool.classCount) return true;
    uint32_t n;
    const uint8_t* s = poolString(loadLE16(classPool.names + 4 * superK), &n);
    out->superName = text(s, n);
  }
  return true;
}

}  // namespace

// The superclass is reached through a Class constant and then its name constant. So every
// constant's offset is recorded first, with zero marking slots that hold no constant.
bool classFileShape(const uint8_t* bytes, uint32_t length, const StringTable* strings, ClassShape* out) {
  ImageCursor cur{bytes, length, 0, false};
  if (cur.u32() != 0xCAFEBABEu) return false;
  cur.skip(4);
  uint16_t count = cur.u16();
  std::vector<uint32_t> at(count, 0);
  for (uint32_t i = 1; i < count && !cur.bad; i++) {
    at[i] = cur.pos;
    uint8_t tag = cur.u8();
    // Tags from 0x80 are string-table references. Those from 0xC0 take 2 bytes in all, the others
    // 4 bytes.
    if (tag >= 0xC0) cur.skip(1);
    else if (tag >= 0x80) cur.skip(3);
    else if (tag == 1) cur.skip(cur.u16());
    else if (tag == 3 || tag == 4 || (tag >= 9 && tag <= 12) || tag == 17 || tag == 18) cur.skip(4);
    else if (tag == 5 || tag == 6) cur.skip(8), i++;
    else if (tag == 7 || tag == 8 || tag == 16 || tag == 19 || tag == 20) cur.skip(2);
    else if (tag == 15) cur.skip(3);
    else return false;
  }
  uint16_t access = cur.u16();
  cur.skip(2);
  uint16_t superIndex = cur.u16();
  if (cur.bad || superIndex >= count) return false;
  out->found = true;
  out->isInterface = (access & ACC_INTERFACE) != 0;
  out->superName.clear();
  // A missing or non-Class super entry still yields a found shape, with an empty super name.
  if (superIndex == 0 || at[superIndex] == 0 || bytes[at[superIndex]] != 7) return true;
  uint32_t utf = loadBE16(bytes + at[superIndex] + 1);
  if (utf == 0 || utf >= count || at[utf] == 0) return true;
  uint32_t p = at[utf];
  uint8_t tag = bytes[p];
  if (tag == 1) {
    uint32_t n = loadBE16(bytes + p + 1);
    if (uint64_t(p) + 3 + n <= length) out->superName = text(bytes + p + 3, n);
  } else if (tag >= 0x80 && strings) {
    // Example: tag 0xC1 followed by byte 0x05 gives index (1 << 8) | 5 = 261. The 4-byte form
    // builds a 30-bit index the same way.
    uint32_t index = tag >= 0xC0 ? ((tag & 0x3Fu) << 8) | bytes[p + 1] : (uint32_t(tag & 0x3F) << 24) |
                                                                             (uint32_t(bytes[p + 1]) << 16) |
                                                                             (uint32_t(bytes[p + 2]) << 8) | bytes[p + 3];
    uint32_t n;
    const uint8_t* s = stringTableGet(strings, index, &n);
    out->superName = text(s, n);
  }
  return true;
}

// Loaded classes are asked first, then the pool, then class-file bytes. Empty names and array
// names return the default shape.
ClassShape findClassShape(const std::string& name) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = uint32_t(name.size());
  ClassShape s;
  if (name.empty() || name[0] == '[') return s;
  if (const ClassRec* c = findClassInTables(bytes, length)) return shapeOfRecord(c);
  if (pooledShape(bytes, length, &s)) return s;
  uint32_t n;
  const StringTable* strings;
  if (const uint8_t* file = classFileBytes(bytes, length, &n, &strings)) {
    // A malformed file resets `s`, so fields set before the failure are not returned.
    if (!classFileShape(file, n, strings, &s)) s = ClassShape{};
  }
  return s;
}
