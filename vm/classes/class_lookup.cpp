// Method and field lookup, assignability and the interface call cache.
#include "vm/classes/class_lookup.h"

#include <cstring>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_layout.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_table.h"

static bool bytesEqual(const uint8_t* a, uint32_t an, const uint8_t* b, uint32_t bn) {
  return an == bn && std::memcmp(a, b, an) == 0;
}

// A searched descriptor ending in ')' compares only the candidate's
// argument part, up to and including its ')'.
static bool descriptorMatches(const uint8_t* want, uint32_t wantLength, const uint8_t* have, uint32_t haveLength) {
  // Example: the wanted descriptor "(I)" matches both "(I)V" and "(I)J". A candidate without ')'
  // never matches.
  if (wantLength > 0 && want[wantLength - 1] == ')') {
    uint32_t close = 0;
    while (close < haveLength && have[close] != ')') close++;
    if (close == haveLength) return false;
    return bytesEqual(want, wantLength, have, close + 1);
  }
  return bytesEqual(want, wantLength, have, haveLength);
}

MethodRec* methodAt(const ClassRec* cls, uint32_t position, ClassRec** declaring) {
  const ClassRec* c;
  uint32_t j;
  // Positions below vtableLength are decoded from the entry: low 6 bits give the declaring depth
  // and the rest give that class's own method index. Higher positions are this class's own methods
  // in order. A depth above the class's own yields null.
  if (position < cls->vtableLength) {
    uint16_t e = vtableEntry(cls, position);
    uint32_t k = e & 0x3F;
    j = e >> 6;
    if (k < cls->depth) c = cls->superChain[k];
    else if (k == cls->depth) c = cls;
    else return nullptr;
  } else {
    c = cls;
    j = position - cls->vtableLength;
  }
  if (j >= c->methodCount) return nullptr;
  if (declaring) *declaring = const_cast<ClassRec*>(c);
  return ownMethodAt(c, j);
}

int findMethod(const ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
               uint32_t descLength, FindMode mode) {
  // FIND_OWN searches own positions only, FIND_VIRTUAL searches table positions only, and FIND_ALL
  // searches both. The first matching position in ascending order is returned.
  uint32_t from = mode == FIND_OWN ? cls->vtableLength : 0;
  uint32_t to = mode == FIND_VIRTUAL ? cls->vtableLength : uint32_t(cls->vtableLength) + cls->methodCount;
  for (uint32_t pos = from; pos < to; pos++) {
    ClassRec* owner;
    MethodRec* m = methodAt(cls, pos, &owner);
    if (!m) continue;
    uint32_t n, d;
    const uint8_t* mn = cpUtf8(owner, methodNameIndex(m), &n);
    if (!bytesEqual(mn, n, name, nameLength)) continue;
    const uint8_t* md = cpUtf8(owner, methodDescIndex(m), &d);
    if (descriptorMatches(desc, descLength, md, d)) return int(pos);
  }
  return -1;
}

ClassRec* methodOwner(const MethodRec* m) {
  // A pooled method stores its pooled-class number in the low 10 bits of record word 7.
  if (methodFlags(m) & METHOD_POOLED) return getPooledClass(recordWord(m, 7) & 0x3FF);
  return m->owner;
}

ArrayMethod arrayMethods[ARRAY_METHOD_COUNT] = {
    {"toString()Ljava/lang/String;", {}}, {"getClass()Ljava/lang/Class;", {}},
    {"finalize()V", {}},                  {"equals(Ljava/lang/Object;)Z", {}},
    {"hashCode()I", {}},                  {"clone()Ljava/lang/Object;", {}},
};

// Each text is a name joined to its descriptor. The '(' splits them, and the shape and wide mask
// are filled in once. The result of parseDescriptorShape is not checked.
void prepareArrayMethods() {
  static bool ready = false;
  if (ready) return;
  for (ArrayMethod& a : arrayMethods) {
    auto text = reinterpret_cast<const uint8_t*>(a.text);
    uint32_t len = uint32_t(std::strlen(a.text)), open = 0;
    while (text[open] != '(') open++;
    int words = 0;
    uint16_t mask = 0;
    parseDescriptorShape(text + open, len - open, &words, &mask);
    a.method.flags = ACC_PUBLIC | ACC_NATIVE;
    a.method.shape = methodShapeWord(text, open, text + open, len - open, words);
    a.method.wideArgMask = mask;
  }
  ready = true;
}

// Walks through superinterfaces visit each interface once: a malformed class
// set may make interfaces name each other in a cycle, and diamonds would
// otherwise be walked again and again. An interface already visited has
// already given its answer (no hit), so skipping it changes no result.
namespace {
// Holds up to kMax entries on the stack. Once it is full every further interface counts as seen,
// so deeper ones are no longer walked.
struct Visited {
  static constexpr int kMax = 512;
  const ClassRec* items[kMax];
  int count = 0;
  // True when c was seen before (or the list is full); records it otherwise.
  bool check(const ClassRec* c) {
    for (int i = 0; i < count; i++)
      if (items[i] == c) return true;
    if (count == kMax) return true;
    items[count++] = c;
    return false;
  }
};
}  // namespace

// The class's own search: the array methods for no class, else the method
// index space (all of it, or only the own methods).
static MethodRec* lookupIn(ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                           uint32_t descLength, bool wantDeclaring, ClassRec** declaring) {
  if (!cls) {
    prepareArrayMethods();
    for (ArrayMethod& a : arrayMethods) {
      auto text = reinterpret_cast<const uint8_t*>(a.text);
      uint32_t len = uint32_t(std::strlen(a.text));
      // The candidate must start with the name and have '(' right after it, so "hash" does not
      // match "hashCode". The declaring class is reported as null.
      if (len < nameLength || std::memcmp(text, name, nameLength) != 0 || text[nameLength] != '(') continue;
      if (!descriptorMatches(desc, descLength, text + nameLength, len - nameLength)) continue;
      if (declaring) *declaring = nullptr;
      return &a.method;
    }
    return nullptr;
  }
  // Without wantDeclaring, only the class's own methods are searched.
  int pos = findMethod(cls, name, nameLength, desc, descLength, wantDeclaring ? FIND_ALL : FIND_OWN);
  if (pos >= 0) return methodAt(cls, uint32_t(pos), declaring);
  return nullptr;
}

namespace {

// A method that a superinterface declares, with that interface.
struct InterfaceCandidate {
  MethodRec* method;
  ClassRec* owner;
};
constexpr int kMaxCandidates = 32;

// Collects the methods of that name and descriptor declared by `iface` and
// its superinterfaces (each interface once; static ones are not inherited).
void collectInterfaceMethods(ClassRec* iface, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                             uint32_t descLength, Visited* visited, InterfaceCandidate* out, int* count) {
  if (!iface || visited->check(iface)) return;
  int pos = findMethod(iface, name, nameLength, desc, descLength, FIND_OWN);
  // At most 32 candidates are kept, and further matches are dropped. Superinterfaces are still
  // walked, and a failed resolveClassRef may leave NoClassDefFoundError pending.
  if (pos >= 0 && *count < kMaxCandidates) {
    ClassRec* owner = nullptr;
    MethodRec* m = methodAt(iface, uint32_t(pos), &owner);
    if (m && !(methodFlags(m) & ACC_STATIC)) out[(*count)++] = {m, owner};
  }
  uint16_t n = interfaceCount(iface);
  for (uint16_t i = 0; i < n; i++)
    collectInterfaceMethods(resolveClassRef(iface, interfaceIndex(iface, i)), name, nameLength, desc, descLength,
                            visited, out, count);
}

// The interface method a class inherits when neither it nor a superclass
// declares one: among the methods of every superinterface of the class and
// of its superclasses, a default (non-abstract) method that no other
// default overrides from a more specific interface; failing that, the first
// abstract declaration (it gives the call its shape, and the call raises
// AbstractMethodError).
MethodRec* inheritedInterfaceMethod(ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                                    uint32_t descLength, ClassRec** declaring, Visited* visited) {
  InterfaceCandidate found[kMaxCandidates];
  int count = 0;
  // Walks the direct interfaces of the class and each superclass with one shared visited list, so
  // an interface reached twice is collected once.
  for (ClassRec* c = cls; c; c = superclassOf(c)) {
    uint16_t n = interfaceCount(c);
    for (uint16_t i = 0; i < n; i++)
      collectInterfaceMethods(resolveClassRef(c, interfaceIndex(c, i)), name, nameLength, desc, descLength, visited,
                              found, &count);
  }
  for (int i = 0; i < count; i++) {
    if (methodFlags(found[i].method) & ACC_ABSTRACT) continue;
    bool overridden = false;
    // A default method is overridden when another default from a different interface is assignable
    // to that method's interface. Example: if B extends A and both give a default m, A's m is
    // overridden and B's is returned.
    for (int j = 0; j < count && !overridden; j++)
      overridden = j != i && found[j].owner != found[i].owner && !(methodFlags(found[j].method) & ACC_ABSTRACT) &&
                   isAssignable(found[j].owner, found[i].owner);
    if (!overridden) {
      if (declaring) *declaring = found[i].owner;
      return found[i].method;
    }
  }
  // With no default found, the first candidate in collection order is returned even though it is
  // abstract.
  if (count == 0) return nullptr;
  if (declaring) *declaring = found[0].owner;
  return found[0].method;
}

}  // namespace

MethodRec* lookupMethod(ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                        uint32_t descLength, bool wantDeclaring, ClassRec** declaring) {
  MethodRec* m = lookupIn(cls, name, nameLength, desc, descLength, wantDeclaring, declaring);
  // Only a failed full search with a real class goes on to the interface rules.
  if (m || !cls || !wantDeclaring) return m;
  Visited visited;
  // The class itself is marked as visited so a cycle back to it is not collected as a candidate.
  visited.check(cls);
  return inheritedInterfaceMethod(cls, name, nameLength, desc, descLength, declaring, &visited);
}

MethodRec* lookupMethod(ClassRec* cls, const char* name, const char* desc, bool wantDeclaring,
                        ClassRec** declaring) {
  return lookupMethod(cls, reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)),
                      reinterpret_cast<const uint8_t*>(desc), uint32_t(std::strlen(desc)), wantDeclaring, declaring);
}

FieldRec* findField(ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                    uint32_t descLength, ClassRec** declaring) {
  for (ClassRec* c = cls; c; c = superclassOf(c)) {
    // A class-file class searches only the fields counted in fieldsReady, while a pooled class
    // searches all of its fields. Only the superclass chain is walked, and names and descriptors
    // must both match exactly.
    uint32_t ready = isPooled(c) ? c->fieldCount : c->fieldsReady;
    for (uint32_t i = 0; i < ready; i++) {
      FieldRec* f = fieldAt(c, i);
      uint32_t n, d;
      const uint8_t* fn = cpUtf8(c, fieldNameIndex(f), &n);
      if (!bytesEqual(fn, n, name, nameLength)) continue;
      const uint8_t* fd = cpUtf8(c, fieldDescIndex(f), &d);
      if (!bytesEqual(fd, d, desc, descLength)) continue;
      if (declaring) *declaring = c;
      return f;
    }
  }
  return nullptr;
}

// The header holds the interface count at byte 6 and two-byte constant-pool indices from byte 8. A
// class without a header has none.
uint16_t interfaceCount(const ClassRec* cls) { return cls->header ? loadBE16(cls->header + 6) : 0; }
uint16_t interfaceIndex(const ClassRec* cls, uint32_t i) { return loadBE16(cls->header + 8 + 2 * i); }

static bool assignableTo(ClassRec* cls, ClassRec* target, Visited* visited) {
  if (!cls || !target) return false;
  if (cls == target) return true;
  // An interface target is searched through every superinterface of the class and its
  // superclasses. Unresolvable interfaces are skipped, and visited stops repeated walks of shared
  // ancestors.
  if (target->accessFlags & ACC_INTERFACE) {
    for (ClassRec* c = cls; c; c = superclassOf(c)) {
      uint16_t n = interfaceCount(c);
      for (uint16_t i = 0; i < n; i++) {
        ClassRec* iface = resolveClassRef(c, interfaceIndex(c, i));
        if (!iface) continue;
        if (iface == target) return true;
        if (!visited->check(iface) && assignableTo(iface, target, visited)) return true;
      }
    }
    return false;
  }
  // A class target can only be an ancestor in the superclass chain.
  for (ClassRec* c = cls; c; c = superclassOf(c))
    if (c == target) return true;
  return false;
}

bool isAssignable(ClassRec* cls, ClassRec* target) {
  Visited visited;
  return assignableTo(cls, target, &visited);
}

bool isArraySupertypeName(const uint8_t* name, uint32_t length) {
  return namesEqual(name, length, "java/lang/Object") || namesEqual(name, length, "java/lang/Cloneable") ||
         namesEqual(name, length, "java/io/Serializable");
}

bool isArraySupertype(const ClassRec* target) {
  if (!target) return false;
  if (target->depth == 0) return true;  // java/lang/Object
  // Besides the root, only depth-1 interfaces named Cloneable or Serializable qualify.
  if (target->depth != 1 || !(target->accessFlags & ACC_INTERFACE)) return false;
  uint32_t n = 0;
  const uint8_t* name = className(target, &n);
  return name && isArraySupertypeName(name, n);
}

namespace {
struct InterfaceCacheEntry {
  ClassRec* caller;
  MethodRec* method;
  ClassRec* declaring;
  uint32_t index;
};
constexpr int kInterfaceCacheEntries = 5;
}  // namespace

MethodRec* interfaceCall(ClassRec* caller, uint32_t cpIndex, ClassRec* receiver, ClassRec** declaring) {
  if (!caller || !receiver) return nullptr;
  // Each receiver class lazily gets five cache entries in class memory. A failed allocation
  // returns null without a lookup.
  auto* cache = static_cast<InterfaceCacheEntry*>(receiver->interfaceCache);
  if (!cache) {
    cache = static_cast<InterfaceCacheEntry*>(classAlloc(sizeof(InterfaceCacheEntry) * kInterfaceCacheEntries));
    if (!cache) return nullptr;
    receiver->interfaceCache = cache;
  }
  // The slot is (caller address + cpIndex) mod 5. Example: address 4096 and index 12 give 4108 mod
  // 5 = 3. A colliding call overwrites the entry.
  InterfaceCacheEntry& e = cache[(reinterpret_cast<uintptr_t>(caller) + cpIndex) % kInterfaceCacheEntries];
  if (e.caller == caller && e.index == cpIndex) {
    if (declaring) *declaring = e.declaring;
    return e.method;
  }
  uint32_t nameLength = 0, descLength = 0;
  const uint8_t* name = nullptr;
  const uint8_t* desc = nullptr;
  MethodRec* m = nullptr;
  ClassRec* owner = nullptr;
  if (memberNameAndType(caller, cpIndex, &name, &nameLength, &desc, &descLength))
    m = lookupMethod(receiver, name, nameLength, desc, descLength, true, &owner);
  // A failed lookup (null method) is cached too, so repeating it returns null without searching.
  e = {caller, m, owner, cpIndex};
  if (declaring) *declaring = owner;
  return m;
}

void* methodNative(const MethodRec* m) {
  uint16_t flags = methodFlags(m);
  if (!(flags & ACC_NATIVE)) return nullptr;
  if (flags & METHOD_POOLED) {
    uint32_t slot = methodNativeSlot(m);
    // A pooled native is found through its slot in the pool's native table, and an out-of-range
    // slot gives null. Other natives keep their entry address in code.
    return slot < classPool.nativeCount ? classPool.nativeTable[slot] : nullptr;
  }
  return const_cast<uint8_t*>(m->code);
}

void forgetInterfaceCalls(ClassRec* receiver, const ClassRec* gone) {
  auto* cache = static_cast<InterfaceCacheEntry*>(receiver->interfaceCache);
  if (!cache) return;
  for (int i = 0; i < kInterfaceCacheEntries; i++)
    if (cache[i].caller == gone || cache[i].declaring == gone) cache[i] = {};
}
