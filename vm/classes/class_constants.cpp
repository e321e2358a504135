// Constants and member references of both constant-pool forms, the
// resolution cache and the string-constant cache.
#include "vm/classes/class_constants.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/memory.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"

// ---- class-file entries ----

bool cacheEncodeMethod(uint16_t classIndex, uint32_t methodIndex, int32_t* w) {
  // Bit 31 marks the word as resolved, since cacheWordResolved tests for a negative value; bits 16
  // to 30 hold the method index and the low 16 bits the class index. For example, class 3 and
  // method 5 encode as 0x80050003; an index above 0x7FFF would spill into bit 31.
  if (methodIndex > 0x7FFF) return false;
  *w = int32_t(0x80000000u | (methodIndex << 16) | classIndex);
  return true;
}

// The bytes of an unresolved class-file entry with the expected tag whose
// fixed size `size` lies inside the image; null otherwise.
static const uint8_t* entryOf(const ClassRec* cls, uint32_t index, uint8_t tag) {
  // For an unresolved class-file entry the cache word is the entry's byte offset in the image, so
  // the tag is checked before that offset is used.
  if (cpTag(cls, index) != tag) return nullptr;
  return cls->image + cacheWord(cls, index);  // sizes were checked when the pool was read
}

// ---- pooled entries ----

static uint16_t pooledEntry(const ClassRec* cls, uint32_t index) {
  // Each pooled index has one little-endian 16-bit word; its upper bits choose the kind and its
  // low bits a value, as the callers below decode them. The data those words point at is
  // big-endian.
  return loadLE16(cls->cpEntries + 2 * index);
}

// The constant data at byte 2v of a pooled class, when n bytes fit there.
static const uint8_t* pooledData(const ClassRec* cls, uint32_t v, uint32_t n) {
  // The sum is computed in 64 bits so it cannot wrap. For example, v = 10 and n = 4 need bytes 20
  // to 23, so cpDataLength must be at least 24.
  uint64_t at = uint64_t(v) * 2;
  if (at + n > cls->cpDataLength) return nullptr;
  return static_cast<const uint8_t*>(cls->cpTable) + at;
}

bool pooledMethodRef(const ClassRec* cls, uint32_t index, uint16_t* classIndex, uint16_t* methodIndex) {
  if (!isPooled(cls) || index == 0 || index >= cls->cpCount) return false;
  // The low 14 bits give the data word; its 4 bytes are the class entry index and then the method
  // index.
  const uint8_t* d = pooledData(cls, pooledEntry(cls, index) & 0x3FFF, 4);
  if (!d) return false;
  *classIndex = loadBE16(d);
  *methodIndex = loadBE16(d + 2);
  return true;
}

// ---- constants ----

const uint8_t* pooledClassNames(const ClassRec* cls) {
  // Walks the class attributes in class-file layout: a u16 count, then per attribute a u16 name
  // index, a u32 length and the data. It stops at the first attribute with the list's name.
  if (!cls->attributes || !cls->image) return nullptr;
  const uint8_t* end = cls->image + cls->imageLength;
  const uint8_t* p = cls->attributes;
  if (p < cls->image || end - p < 2) return nullptr;
  uint32_t count = loadBE16(p);
  p += 2;
  for (uint32_t i = 0; i < count; i++) {
    if (end - p < 6) return nullptr;
    uint32_t nameIndex = loadBE16(p), length = loadBE32(p + 2);
    const uint8_t* data = p + 6;
    // The length is checked against the bytes left before `p` is moved past the data, so a bad
    // length cannot step outside the image.
    if (length > uint32_t(end - data)) return nullptr;
    uint32_t n;
    const uint8_t* name = cpUtf8(cls, nameIndex, &n);
    if (n == std::strlen(kClassNamesAttribute) && std::memcmp(name, kClassNamesAttribute, n) == 0) {
      // The list needs its 2-byte count plus 4 bytes per entry; with a count of 3, the length must
      // be at least 14.
      if (length < 2 || length < 2 + 4u * loadBE16(data)) return nullptr;
      return data;
    }
    p = data + length;
  }
  return nullptr;
}

// The Class object of a class name or array descriptor; 0 with
// NoClassDefFoundError (or the loading's exception) pending when the class
// cannot be found.
static uint32_t classObjectNamed(const uint8_t* name, uint32_t n) {
  // A name starting with '[' and longer than one byte is an array descriptor and goes to the
  // runtime's array hook; without that hook the result is 0.
  if (n > 1 && name[0] == '[') return classRuntime.arrayClassObject ? classRuntime.arrayClassObject(name, n) : 0;
  ClassRec* c = loadClassOrThrow(name, n);
  if (!c) return 0;
  return classRuntime.classObjectOf ? classRuntime.classObjectOf(c) : 0;
}

const uint8_t* pooledClassName(const ClassRec* cls, uint32_t index, uint32_t* length) {
  // A linear scan over the list. Entry i keeps its constant-pool index at bytes 2+4i and its pool
  // string index at bytes 4+4i; for i = 1 these are bytes 6–7 and 8–9.
  const uint8_t* t = cls->classNames;
  if (!t) return nullptr;
  uint32_t count = loadBE16(t);
  for (uint32_t i = 0; i < count; i++)
    if (loadBE16(t + 2 + 4 * i) == index) return poolString(loadBE16(t + 4 + 4 * i), length);
  return nullptr;
}

// A class literal (ldc of a Class entry, class-file form): the Class object
// of the class, or of the array type an array descriptor names; 0 with the
// resolution's exception pending when the class cannot be found.
static uint32_t classConstant(ClassRec* cls, uint32_t index) {
  // Tag 7 is an unresolved Class entry, and its name index follows the tag byte. Array descriptors
  // bypass resolveClassRef and go straight to the array hook.
  if (cpTag(cls, index) == 7) {
    uint32_t n;
    const uint8_t* name = cpUtf8(cls, loadBE16(cls->image + cacheWord(cls, index) + 1), &n);
    if (n > 1 && name[0] == '[')
      return classRuntime.arrayClassObject ? classRuntime.arrayClassObject(name, n) : 0;
  }
  ClassRec* c = resolveClassRef(cls, index);
  if (!c) return 0;
  return classRuntime.classObjectOf ? classRuntime.classObjectOf(c) : 0;
}

uint32_t constantValue(ClassRec* cls, uint32_t index) {
  if (index == 0 || index >= cls->cpCount) return 0;
  if (isPooled(cls)) {
    uint32_t n;
    // Listed indices are tried first, because a pooled Class entry looks the same as a string
    // index.
    if (const uint8_t* name = pooledClassName(cls, index, &n)) return classObjectNamed(name, n);
    uint16_t e = pooledEntry(cls, index);
    uint32_t v = e & 0x3FFF;
    // The top two bits choose the kind. 0 is a pool string, 1 and 2 are 4 bytes of data (Integer
    // or Float), and 3 is a 2-byte index of a UTF-8 entry in this class's own constants.
    switch (e >> 14) {
      case 0: {
        uint32_t n;
        const uint8_t* s = poolString(v, &n);
        return cachedString(cls, index, s, n);
      }
      case 1:
      case 2: {
        const uint8_t* d = pooledData(cls, v, 4);
        return d ? loadBE32(d) : 0;
      }
      default: {
        const uint8_t* d = pooledData(cls, v, 2);
        if (!d) return 0;
        uint32_t n;
        const uint8_t* s = cpUtf8(cls, loadBE16(d), &n);
        return cachedString(cls, index, s, n);
      }
    }
  }
  uint8_t tag = cpTag(cls, index);
  // A tag of 0 with a resolved cache word is taken as a Class entry that has already been
  // resolved.
  if (tag == 7 || (tag == 0 && cacheWordResolved(cacheWord(cls, index)))) return classConstant(cls, index);
  // `p` is null only for tag 0, and each later branch needs a nonzero tag. The value bytes start
  // after the one tag byte.
  const uint8_t* p = tag ? cls->image + cacheWord(cls, index) : nullptr;
  if (tag == 3 || tag == 4) return loadBE32(p + 1);
  if (tag == 8) {
    uint32_t n;
    const uint8_t* s = cpUtf8(cls, loadBE16(p + 1), &n);
    return cachedString(cls, index, s, n);
  }
  return 0;
}

// The data is big-endian with the high word first, so it is stored swapped. For example, a long
// 0x0000000100000002 gives words[0] = 2 and words[1] = 1.
bool wideConstant(ClassRec* cls, uint32_t index, uint32_t words[2]) {
  words[0] = words[1] = 0;
  if (index == 0 || index >= cls->cpCount) return false;
  const uint8_t* d;
  if (isPooled(cls)) {
    d = pooledData(cls, pooledEntry(cls, index) & 0x3FFF, 8);
  } else {
    uint8_t tag = cpTag(cls, index);
    d = (tag == 5 || tag == 6) ? cls->image + cacheWord(cls, index) + 1 : nullptr;
  }
  if (!d) return false;
  words[1] = loadBE32(d);
  words[0] = loadBE32(d + 4);
  return true;
}

// ---- member references ----

static bool nameAndTypeOf(const ClassRec* cls, uint32_t natIndex, const uint8_t** name, uint32_t* nameLength,
                          const uint8_t** desc, uint32_t* descLength) {
  uint16_t ni, di;
  // A pooled name-and-type is 4 bytes: the name index and the descriptor index into the class's
  // UTF-8 entries. The class-file form checks that both are UTF-8 entries.
  if (isPooled(cls)) {
    if (natIndex == 0 || natIndex >= cls->cpCount) return false;
    const uint8_t* d = pooledData(cls, pooledEntry(cls, natIndex) & 0x3FFF, 4);
    if (!d) return false;
    ni = loadBE16(d);
    di = loadBE16(d + 2);
  } else {
    const uint8_t* p = entryOf(cls, natIndex, 12);
    if (!p) return false;
    ni = loadBE16(p + 1);
    di = loadBE16(p + 3);
    if (!cpIsUtf8(cls, ni) || !cpIsUtf8(cls, di)) return false;
  }
  *name = cpUtf8(cls, ni, nameLength);
  *desc = cpUtf8(cls, di, descLength);
  return true;
}

bool memberNameAndType(const ClassRec* cls, uint32_t index, const uint8_t** name, uint32_t* nameLength,
                       const uint8_t** desc, uint32_t* descLength) {
  if (index == 0 || index >= cls->cpCount) return false;
  if (isPooled(cls)) {
    const uint8_t* d = pooledData(cls, pooledEntry(cls, index) & 0x3FFF, 4);
    // In pooled reference data, bytes 2–3 hold the name-and-type index.
    return d && nameAndTypeOf(cls, loadBE16(d + 2), name, nameLength, desc, descLength);
  }
  uint8_t tag = cpTag(cls, index);
  if (tag == 12) return nameAndTypeOf(cls, index, name, nameLength, desc, descLength);
  // Tags 9 to 11 are member references and 17 and 18 are Dynamic and InvokeDynamic. All five keep
  // the name-and-type index 3 bytes after the tag.
  if ((tag < 9 || tag > 11) && tag != 17 && tag != 18) return false;  // (Dynamic entries: the same layout)
  return nameAndTypeOf(cls, loadBE16(cls->image + cacheWord(cls, index) + 3), name, nameLength, desc, descLength);
}

uint16_t memberClassIndex(const ClassRec* cls, uint32_t index) {
  uint8_t tag = cpTag(cls, index);
  // Only tags 9 to 11 carry a class index, which sits right after the tag byte.
  if (tag < 9 || tag > 11) return 0;
  return loadBE16(cls->image + cacheWord(cls, index) + 1);
}

uint32_t* fieldStaticStorage(const FieldRec* f) {
  // Pooled static fields share classPool.staticTable and are indexed by the field's slot; a slot
  // beyond staticCount gives null.
  if (fieldFlags(f) & FIELD_POOLED) {
    uint32_t slot = fieldSlot(f);
    return slot < classPool.staticCount ? &classPool.staticTable[slot] : nullptr;
  }
  return f->staticValue;
}

FieldRec* resolveFieldRef(ClassRec* cls, uint32_t index, ClassRec** declaring) {
  if (index == 0 || index >= cls->cpCount) {
    classThrow("java/lang/NoSuchFieldError", nullptr);
    return nullptr;
  }
  if (isPooled(cls)) {
    uint16_t e = pooledEntry(cls, index);
    // The low 10 bits are the owner's pool index and the upper 6 bits the field position. For
    // example, 0x0C05 gives owner 5 and field 3.
    ClassRec* owner = getPooledClass(e & 0x3FF);
    uint32_t fi = e >> 10;
    if (!owner || fi >= owner->fieldCount) {
      // getPooledClass may already have raised its own exception, and that one is kept.
      if (!classExceptionPending()) classThrow("java/lang/NoSuchFieldError", nullptr);
      return nullptr;
    }
    if (declaring) *declaring = owner;
    return fieldAt(owner, fi);
  }
  int32_t w = cacheWord(cls, index);
  if (cacheWordResolved(w)) {
    auto* f = static_cast<FieldRec*>(cacheDecodeAddress(w));
    // The cache word holds only the field address, so a cached hit cannot report the declaring
    // class.
    if (declaring) *declaring = nullptr;  // not kept by the cache
    return f;
  }
  const uint8_t *name, *desc;
  uint32_t nameLength, descLength;
  // Only tag 9 is a field reference; memberNameAndType alone would also accept method, interface
  // method and Dynamic entries.
  if (cpTag(cls, index) != 9 || !memberNameAndType(cls, index, &name, &nameLength, &desc, &descLength)) {
    classThrow("java/lang/NoSuchFieldError", nullptr);
    return nullptr;
  }
  ClassRec* target = resolveClassRef(cls, memberClassIndex(cls, index));
  if (!target) return nullptr;
  FieldRec* f = findField(target, name, nameLength, desc, descLength, declaring);
  if (!f) {
    if (!classExceptionPending()) {
      char msg[256];
      // The field name is cut to 255 bytes so the message fits the buffer with its terminator.
      uint32_t n = nameLength < sizeof msg - 1 ? nameLength : uint32_t(sizeof msg - 1);
      std::memcpy(msg, name, n);
      msg[n] = 0;
      classThrow("java/lang/NoSuchFieldError", msg);
    }
    return nullptr;
  }
  // Only a successful lookup is cached; a failure is looked up again on the next call.
  setCacheWord(cls, index, cacheEncodeAddress(f));
  return f;
}

// ---- string-constant cache ----

namespace {
// One String per text, keyed by its modified UTF-8 bytes: equal literals of
// all classes and String.intern share it. An entry lives while literals use
// it or once the program has interned it.
struct InternEntry {
  ObjHandle string;
  uint32_t literalUses;  // string-constant cache nodes that hold it
  bool internedByProgram;
};
using InternTable = std::unordered_map<std::string, InternEntry>;
// Text to String entry; entries are removed by releaseLiteral and resetStringCache.
InternTable internTable;

// One node per (class, index) literal; it keeps its own handle copy and points at the shared entry
// so the use count can be lowered later.
struct StringNode {
  ClassRec* cls;
  uint32_t index;
  ObjHandle string;
  InternTable::value_type* entry;  // element pointers of the map stay valid
  StringNode* next;
};
// The chains are a fixed hash table; nodes are compared by class and index, so colliding keys only
// lengthen a chain.
constexpr uint32_t kStringChains = 251;
StringNode* stringChains[kStringChains];

void releaseLiteral(StringNode* n) {
  // The entry is removed only when no literal node uses it and the program never interned it.
  if (--n->entry->second.literalUses == 0 && !n->entry->second.internedByProgram) internTable.erase(n->entry->first);
}
}  // namespace

// Any hit marks the text as interned by the program, even when the candidate is 0, so it outlives
// its literals. A new candidate entry starts with no literal uses.
ObjHandle internedString(const uint8_t* bytes, uint32_t length, ObjHandle candidate) {
  std::string key(reinterpret_cast<const char*>(bytes), length);
  auto found = internTable.find(key);
  if (found != internTable.end()) {
    found->second.internedByProgram = true;
    return found->second.string;
  }
  if (candidate) internTable.emplace(std::move(key), InternEntry{candidate, 0, true});
  return candidate;
}

ObjHandle cachedString(ClassRec* cls, uint32_t index, const uint8_t* bytes, uint32_t length) {
  // The key mixes the class address with the index shifted left by 24 and is masked to 31 bits;
  // the chain is the key modulo 251.
  uint32_t key = (platAddressWord(cls) | (index << 24)) & 0x7FFFFFFFu;
  StringNode*& head = stringChains[key % kStringChains];
  for (StringNode* n = head; n; n = n->next)
    if (n->cls == cls && n->index == index) return n->string;
  std::string text(reinterpret_cast<const char*>(bytes), length);
  auto found = internTable.find(text);
  if (found == internTable.end()) {
    // With no string hook, or a failed allocation, 0 is returned and nothing is cached, so a later
    // call tries again.
    if (!classRuntime.newStringFromUtf8) return 0;
    ObjHandle s = classRuntime.newStringFromUtf8(bytes, length);
    if (!s) return 0;
    found = internTable.emplace(std::move(text), InternEntry{s, 0, false}).first;
  }
  found->second.literalUses++;
  // The new node goes to the front of its chain; `&*found` stays valid across later insertions
  // into the map.
  head = new StringNode{cls, index, found->second.string, &*found, head};
  return head->string;
}

// The literals through their nodes, then the texts only the program interned.
void forEachCachedString(void (*fn)(ObjHandle* handle, void* arg), void* arg) {
  // Every literal reports its node's handle. Table entries are reported only when no literal uses
  // them, so each String with a literal is reached through its nodes.
  for (StringNode* head : stringChains)
    for (StringNode* n = head; n; n = n->next) fn(&n->string, arg);
  for (auto& entry : internTable)
    if (entry.second.literalUses == 0) fn(&entry.second.string, arg);
}

void resetStringCache() {
  // All nodes are freed without releaseLiteral, since the table is then cleared as a whole.
  for (StringNode*& head : stringChains) {
    while (head) {
      StringNode* n = head->next;
      delete head;
      head = n;
    }
  }
  internTable.clear();
}

void dropCachedStrings(const ClassRec* cls) {
  for (StringNode*& head : stringChains) {
    // Walking by link pointer unlinks a node without keeping its predecessor.
    for (StringNode** link = &head; *link;) {
      if ((*link)->cls == cls) {
        StringNode* gone = *link;
        *link = gone->next;
        // releaseLiteral runs before delete because it reads the node's entry pointer.
        releaseLiteral(gone);
        delete gone;
      } else {
        link = &(*link)->next;
      }
    }
  }
}
