// The preloaded class pool: header validation on install, the global tables
// on activation, name and index lookup, and the pooled half of a class
// definition. The pool is used in place; every offset, count and index read
// from it is checked against its length before use.
#include "vm/classes/class_pool.h"

#include <cstring>

#include "platform/memory.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_reader.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"

// Global pool state, zero until install. A null classTable means installed but not yet activated.
ClassPool classPool = {};

static const uint8_t kEmpty[1] = {0};

// The sum is taken in 64 bits, so p + n cannot wrap. With no pool installed, or a pointer below
// base, the result is false.
bool insidePool(const void* p, uint32_t n) {
  auto b = static_cast<const uint8_t*>(p);
  return classPool.base && b >= classPool.base && uint64_t(b - classPool.base) + n <= classPool.length;
}

void resetClassPool() { classPool = {}; }

// Install is refused once the pool is activated, or when the data is null or shorter than the
// 16-byte header. The header holds four LE32 words: class count, native table bytes, static table
// bytes and the offset of the string block.
bool installClassPool(const uint8_t* data, uint32_t length) {
  if (classPool.classTable || !data || length < 16) return false;
  ClassPool p = {};
  p.base = data;
  p.length = length;
  p.classCount = loadLE32(data);
  p.nativeTableSize = loadLE32(data + 4);
  p.staticTableSize = loadLE32(data + 8);
  uint32_t s = loadLE32(data + 12);
  const uint32_t n = p.classCount;
  if (n > POOL_MAX_CLASSES) return false;
  if (p.nativeTableSize % 4 || p.staticTableSize % 4) return false;
  if (p.nativeTableSize / 4 > 0x10000 || p.staticTableSize / 4 > 0x10000) return false;
  // The header is followed by the class table and the names table, 4 * (n + 1) bytes each, then
  // 256 two-byte bucket heads. For n = 10 this is 16 + 88 + 512 = 616.
  const uint64_t tablesEnd = 16 + 8ull * (n + 1) + 512;
  if (tablesEnd > length || s < tablesEnd || uint64_t(s) + 4 > length) return false;
  // The string block is an LE32 byte total followed by the string table. Its first BE offset
  // equals the size of the offset table, which has count + 1 entries. So first = 12 gives 2
  // strings.
  uint32_t total = loadLE32(data + s);
  if (uint64_t(s) + 4 + total > length || total < 4) return false;
  uint32_t first = loadBE32(data + s + 4);
  if (first < 4 || first % 4 || first > total) return false;
  p.strings = {data + s + 4, total, first / 4 - 1};
  p.names = data + 16 + 4 * (n + 1);
  p.buckets = data + 16 + 8 * (n + 1);
  // Class table entry 0 must be zero, because index 0 means no class.
  if (loadLE32(data + 16) != 0) return false;
  // An undefined class entry is (offset << 1) | 1. The offset must be 4-aligned, leave 14 readable
  // bytes and point at POOL_MAGIC. Each names entry holds a 14-bit string index and a bucket link
  // no greater than n.
  for (uint32_t k = 1; k <= n; k++) {
    uint32_t e = loadLE32(data + 16 + 4 * k);
    uint32_t off = e >> 1;
    if (!(e & 1) || off % 4 || uint64_t(off) + 14 > length || std::memcmp(data + off, POOL_MAGIC, 4) != 0)
      return false;
    if ((loadLE16(p.names + 4 * k) & 0x3FFF) >= p.strings.count || loadLE16(p.names + 4 * k + 2) > n) return false;
  }
  for (uint32_t b = 0; b < 256; b++)
    if (loadLE16(p.buckets + 2 * b) > n) return false;
  // The pool is published only after every check passes, so a rejected pool leaves classPool
  // untouched.
  classPool = p;
  return true;
}

// With no pool or an already active pool, this returns true and does nothing. The class table is
// copied into class memory so that its entries can change. On a failed classAlloc, which has
// already recorded the error, the earlier allocations stay consumed.
bool activateClassPool() {
  if (!classPool.base || classPool.classTable) return true;
  const uint32_t n = classPool.classCount;
  auto* table = static_cast<uint32_t*>(classAlloc(4 * (n + 1)));
  auto* natives = static_cast<void**>(classAlloc(uint32_t(sizeof(void*)) * (classPool.nativeTableSize / 4)));
  auto* statics = static_cast<uint32_t*>(classAlloc(classPool.staticTableSize));
  if (!table || !natives || !statics) return false;
  for (uint32_t k = 0; k <= n; k++) table[k] = loadLE32(classPool.base + 16 + 4 * k);
  classPool.classTable = table;
  classPool.nativeTable = natives;
  classPool.nativeCount = classPool.nativeTableSize / 4;
  classPool.staticTable = statics;
  classPool.staticCount = classPool.staticTableSize / 4;
  return true;
}

// Only the low 14 bits of the index select a string.
const uint8_t* poolString(uint32_t index, uint32_t* length) {
  if (!classPool.base) {
    *length = 0;
    return kEmpty;
  }
  return stringTableGet(&classPool.strings, index & 0x3FFF, length);
}

// An even entry is the word address of an already defined ClassRec. An odd entry is defined now
// from its record. definingRecord points at that record only while defineClassImage runs.
ClassRec* getPooledClass(uint32_t k) {
  if (!classPool.classTable || k == 0 || k > classPool.classCount) return nullptr;
  uint32_t e = classPool.classTable[k];
  if (!(e & 1)) return static_cast<ClassRec*>(platWordAddress(e));
  uint32_t off = e >> 1;
  uint32_t nameLength;
  const uint8_t* name = poolString(loadLE16(classPool.names + 4 * k), &nameLength);
  classPool.definingRecord = classPool.base + off;
  ClassRec* cls = defineClassImage(name, nameLength, 0, classPool.base + off, classPool.length - off, false,
                                   &classPool.strings);
  classPool.definingRecord = nullptr;
  return cls;
}

// The bucket is chosen by hash % 255 and the chain is followed through the second word of each
// names entry.
ClassRec* findPooledClass(const uint8_t* name, uint32_t length, uint32_t hash) {
  if (!classPool.classTable) return nullptr;
  uint32_t k = loadLE16(classPool.buckets + 2 * (hash % 255));
  // The links were range-checked on install; a cycle among them is cut off
  // after N steps.
  for (uint32_t steps = 0; k != 0 && steps < classPool.classCount; steps++) {
    uint32_t n;
    const uint8_t* s = poolString(loadLE16(classPool.names + 4 * k), &n);
    if (n == length && std::memcmp(s, name, n) == 0) return getPooledClass(k);
    k = loadLE16(classPool.names + 4 * k + 2);
  }
  return nullptr;
}

// Checks a code block of a pooled method at [p, pool end).
static bool validCodeBlock(const ClassRec* cls, const uint8_t* p) {
  // Block layout: 4 bytes of max stack and locals, BE u32 code length, the code, a BE u16 handler
  // count with four LE u16 words per handler, then a BE u16 thrown count with BE class indexes.
  // The cursor sets bad on any overrun, which ends both loops.
  if (!insidePool(p, 8)) return false;
  uint64_t at = uint64_t(p - classPool.base);
  ImageCursor c{classPool.base, classPool.length, uint32_t(at), false};
  c.skip(4);
  uint32_t codeLength = c.u32();
  c.skip(codeLength);
  uint16_t handlers = c.u16();
  for (uint32_t h = 0; h < handlers && !c.bad; h++) {
    uint16_t start = c.le16(), end = c.le16(), handler = c.le16(), type = c.le16();
    if (start >= end || end > codeLength || handler >= codeLength || type >= cls->cpCount) return false;
  }
  uint16_t thrown = c.u16();
  for (uint32_t t = 0; t < thrown && !c.bad; t++)
    if (c.u16() >= cls->cpCount) return false;
  return !c.bad;
}

// Field, virtual-table and method tables are taken in place from the pool after pos; only their
// counts and values are checked. Alignment is computed on the offset within the pool, because the
// records are read as LE words there.
bool definePooledMembers(ClassRec* cls, const uint8_t* name, uint32_t nameLength, uint32_t pos) {
  const uint32_t base = uint32_t(cls->image - classPool.base);  // record offset in the pool
  ImageCursor cur{cls->image, cls->imageLength, pos, false};
  auto bad = [&](const char* what) {
    throwClassFormat(name, nameLength, what);
    return false;
  };
  const uint32_t k = cls->classFlags & CLASSFLAG_POOL_INDEX;
  const ClassRec* super = superclassOf(cls);

  // Fields.
  if ((base + cur.pos) % 2) cur.skip(1);
  uint16_t fieldCount = cur.u16();
  if (fieldCount > 63) return bad("more than 63 fields in a pooled class");
  cls->fields = const_cast<uint8_t*>(cur.here());
  cur.skip(uint32_t(POOL_FIELD_RECORD_SIZE) * fieldCount);
  if (cur.bad) return bad("pooled field records run past the end of the pool");
  cls->fieldCount = fieldCount;
  // fieldsReady advances per checked record, so a failure partway leaves it at the last good
  // field. A wide field takes two static or instance words.
  for (uint32_t i = 0; i < fieldCount; i++) {
    FieldRec* f = fieldAt(cls, i);
    uint16_t flags = fieldFlags(f);
    bool wide = (flags & FIELD_WIDE) != 0;
    uint32_t width = wide ? 2 : 1;
    if (!(flags & FIELD_POOLED) || fieldNameIndex(f) >= cls->cpCount || fieldDescIndex(f) >= cls->cpCount)
      return bad("malformed pooled field record");
    if (flags & ACC_STATIC) {
      uint32_t slot = fieldSlot(f);
      if (slot + width > classPool.staticCount) return bad("static slot out of range");
      if (flags & FIELD_HAS_CONSTANT) {
        // Constant indexes follow the field records, one LE u16 per field with FIELD_HAS_CONSTANT,
        // in field order. Their values are stored into the static table now.
        uint16_t ci = cur.le16();
        if (cur.bad || ci == 0 || ci >= cls->cpCount) return bad("constant value index out of range");
        if (wide) {
          uint32_t words[2];
          wideConstant(cls, ci, words);
          classPool.staticTable[slot] = words[0];
          classPool.staticTable[slot + 1] = words[1];
        } else {
          classPool.staticTable[slot] = constantValue(cls, ci);
        }
      }
    } else {
      cls->instanceWords = uint16_t(cls->instanceWords + width);
    }
    cls->fieldsReady = uint16_t(i + 1);
  }
  // This needs a second pass, because instanceWords is final only after every field has been
  // counted. A field fits when slot + width <= instanceWords.
  for (uint32_t i = 0; i < fieldCount; i++) {  // instance slots must lie inside the instance
    FieldRec* f = fieldAt(cls, i);
    if (!(fieldFlags(f) & ACC_STATIC) &&
        fieldSlot(f) + ((fieldFlags(f) & FIELD_WIDE) ? 2u : 1u) > cls->instanceWords)
      return bad("instance slot out of range");
  }

  // Virtual table.
  while ((base + cur.pos) % 4 && !cur.bad) cur.skip(1);
  // After 4-byte alignment and 4 skipped bytes, the count word holds the vtable length in its low
  // 16 bits and the new virtual count in its high 16 bits.
  cur.skip(4);
  uint32_t countWord = cur.le32();
  uint32_t v = countWord & 0xFFFF, newVirtual = countWord >> 16;
  cls->vtable = reinterpret_cast<uint16_t*>(const_cast<uint8_t*>(cur.here()));
  cur.skip(2 * v);
  uint16_t methodCount = cur.u16();
  cls->methods = const_cast<uint8_t*>(cur.here());
  cur.skip(uint64_t(POOL_METHOD_RECORD_SIZE) * methodCount);
  if (cur.bad) return bad("pooled tables run past the end of the pool");
  // The vtable must extend the superclass's table with that class's new virtuals. For example, a
  // superclass with vtableLength 11 and 3 new virtuals requires 14. A class with no superclass
  // requires 0.
  uint32_t expected = super ? uint32_t(super->vtableLength) + super->newVirtualCount : 0;
  if (v != expected || newVirtual > methodCount || v + methodCount > MAX_METHOD_POSITIONS)
    return bad("pooled virtual table does not match the superclass");
  cls->vtableLength = uint16_t(v);
  cls->newVirtualCount = uint16_t(newVirtual);
  cls->methodCount = methodCount;
  // A chain index equal to depth names this class itself. Any index above depth, or a method index
  // at or above that class's methodCount, is rejected.
  for (uint32_t i = 0; i < v; i++) {
    uint16_t e = vtableEntry(cls, i);
    uint32_t ck = e & 0x3F, j = e >> 6;
    const ClassRec* c = ck < cls->depth ? cls->superChain[ck] : ck == cls->depth ? cls : nullptr;
    if (!c || j >= c->methodCount) return bad("pooled virtual table entry out of range");
  }

  // Methods.
  const bool system = (cls->classFlags & CLASSFLAG_SYSTEM) != 0;
  // Word 7 of each record must carry this class's pool index in its low 10 bits. Word 6 is the
  // code offset relative to the record.
  for (uint32_t j = 0; j < methodCount; j++) {
    MethodRec* m = ownMethodAt(cls, j);
    uint16_t flags = methodFlags(m);
    if (!(flags & METHOD_POOLED) || methodNameIndex(m) >= cls->cpCount || methodDescIndex(m) >= cls->cpCount ||
        (recordWord(m, 7) & 0x3FF) != k)
      return bad("malformed pooled method record");
    if ((flags & METHOD_HAS_CODE) && !validCodeBlock(cls, reinterpret_cast<const uint8_t*>(m) + recordWord(m, 6)))
      return bad("pooled code block runs past the end of the pool");
    if (flags & ACC_NATIVE) {
      uint32_t slot = methodNativeSlot(m);
      if (slot >= classPool.nativeCount) return bad("native slot out of range");
      // For system classes, each native slot is bound by class name, method name and descriptor,
      // and gets whatever the finder returns. Other native slots keep their zero-filled entries.
      if (system && classRuntime.findBuiltinNative) {
        uint32_t nn, dn;
        const uint8_t* mname = cpUtf8(cls, methodNameIndex(m), &nn);
        const uint8_t* desc = cpUtf8(cls, methodDescIndex(m), &dn);
        classPool.nativeTable[slot] =
            reinterpret_cast<void*>(classRuntime.findBuiltinNative(name, nameLength, mname, nn, desc, dn));
      }
    }
  }
  return true;
}
