// The bytecode interpreter and the frame machinery around it: runMethod,
// the instruction loop, the four invoke paths with their caches, native
// calls, leaving frames, coroutine suspension and exception dispatch.
//
// One activation of `execute` runs any depth of bytecode-to-bytecode calls
// in a loop; only native code calling runMethod nests activations. The hot
// state (instruction, operand top, locals, method, class) lives in machine
// locals; SAVE_PC publishes the current instruction before anything that
// can allocate, throw or call out, because stack traces and the fatal-error
// context read it. The count of the running stack is always the end of the
// innermost frame, so the collector's scan of the slots below it sees every
// live value; the invoke path zeroes what a new frame adds and the caller's
// unused operand slots, so stale values keep nothing alive.
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/memory.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_layout.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/exec_sites.h"
#include "vm/exec/frames.h"
#include "vm/exec/indy.h"
#include "vm/exec/monitors.h"
#include "vm/extensions/extensions.h"
#include "vm/exec/native.h"
#include "vm/exec/opcodes.h"
#include "vm/exec/time_slice.h"
#include "vm/exec/verify.h"
#include "vm/memory/heap.h"
#include "vm/startup/errors.h"
#include "vm/startup/vm_state.h"

// The interpreter's shared state that every function here reads or writes: the current stack (the
// main one or a coroutine's), the published instruction pointer, the one-entry checkcast cache,
// the chain of stack links and any pending reflective start.
ExecState exec;
#ifdef ZUB_FUZZ_BUDGET
// Dispatches left before the threaded loop gives up: in that build NEXT decrements it on every
// instruction and, once it reaches zero, ends the activation at budget_spent with a VM error. All
// ones is a budget a run will not use up in practice.
uint64_t interpFuzzBudget = ~uint64_t(0);
#endif

#if defined(__GNUC__)
// Branch hints that only steer code layout; they never change a result, and without GCC they
// expand to the bare condition.
#define LIKELY(x) __builtin_expect(!!(x), 1)
#define UNLIKELY(x) __builtin_expect(!!(x), 0)
#else
#define LIKELY(x) (x)
#define UNLIKELY(x) (x)
#endif

#if defined(ZUB_SWITCH_DISPATCH) || !defined(__GNUC__)
// The portable switch loop is used on request or when the compiler lacks label addresses;
// otherwise every instruction jumps through a table of label addresses filled on the first call of
// execute.
#define ZUB_USE_SWITCH 1
#endif

namespace {
// A class reference through the resolution cache, resolving it on first use.
inline ClassRec* classRef(ClassRec* cls, uint32_t index) {
  // A nonzero resolved cache word encodes the class's address; 0 means not yet resolved, so the
  // slow resolver runs and may return null with an exception pending.
  const int32_t w = resolvedCacheWord(cls, index);
  return w ? static_cast<ClassRec*>(cacheDecodeAddress(w)) : resolveClassRef(cls, index);
}

// The class a Class constant names, through the interpreter's operand cache
// (which the pooled form, without a resolution cache, needs most); null with
// the resolution's exception, if any, pending.
inline ClassRec* classConstantRef(ClassRec* cls, uint32_t index) {
  // A record of another kind at this index is not used; the slow path resolves and then overwrites
  // it when execSiteToFill hands out a record.
  ExecSite* site = execSiteAt(cls, index);
  if (site && site->kind == SITE_CLASS) return static_cast<ClassRec*>(platWordAddress(site->a));
  ClassRec* c = resolveClassRef(cls, index);
  if (c && (site = execSiteToFill(cls, index))) {
    // receiver starts at 0: the checkcast body later stores there the class word of the last
    // object that passed, and 0 never matches an object.
    site->a = platAddressWord(c);
    site->receiver = 0;
    // The kind is written after the other fields, so the record reads as a class only once its
    // address is in place.
    site->kind = SITE_CLASS;
  }
  return c;
}
}  // namespace

// ---- opcode names ----

const char* opcodeName(uint8_t op) {
  // Expands the opcode table into one case per opcode that returns its mnemonic; any value the
  // table does not list gives "?".
  switch (op) {
#define ZUB_OPCODE_NAME(name, value, length) \
  case value:                                \
    return #name;
    ZUB_OPCODES(ZUB_OPCODE_NAME)
#undef ZUB_OPCODE_NAME
    default:
      return "?";
  }
}

// The instruction length the opcode table lists, from the same expansion; 0 for any value the
// table does not list.
uint8_t opcodeLength(uint8_t op) {
  switch (op) {
#define ZUB_OPCODE_LENGTH(name, value, length) \
  case value:                                  \
    return length;
    ZUB_OPCODES(ZUB_OPCODE_LENGTH)
#undef ZUB_OPCODE_LENGTH
    default:
      return 0;
  }
}

// ---- frame words ----

namespace {
// The index + 1 of a built-in array method, 0 for any other method. Called on
// every invoke, so a range check rather than a search.
inline uint32_t arrayMethodNumber(const MethodRec* m) {
  // Array methods live in the arrayMethods table, so a method pointer is one of them exactly when
  // it falls between the first and last element's method member.
  const auto at = reinterpret_cast<uintptr_t>(m);
  const auto first = reinterpret_cast<uintptr_t>(&arrayMethods[0].method);
  if (at < first || at > reinterpret_cast<uintptr_t>(&arrayMethods[ARRAY_METHOD_COUNT - 1].method)) return 0;
  const uintptr_t offset = at - first;
  // A pointer inside an element but not at its method member is refused. Example:
  // &arrayMethods[2].method is 2 * sizeof(ArrayMethod) past the first, so the result is 3.
  if (offset % sizeof(ArrayMethod) != 0) return 0;
  return uint32_t(offset / sizeof(ArrayMethod)) + 1;
}
}  // namespace

// Frame words for methods: array methods are stored as their small number 1..ARRAY_METHOD_COUNT,
// other methods as their address word; wordMethod reverses this by testing that range first.
uint32_t methodWord(const MethodRec* m) {
  uint32_t n = arrayMethodNumber(m);
  return n ? n : platAddressWord(m);
}

// Small words are taken as array method numbers before any address decoding, so a word of 3 yields
// &arrayMethods[2].method.
MethodRec* wordMethod(uint32_t w) {
  if (w >= 1 && w <= uint32_t(ARRAY_METHOD_COUNT)) return &arrayMethods[w - 1].method;
  return static_cast<MethodRec*>(platWordAddress(w));
}

// A null class is stored as 0 in a frame, as happens for array methods whose target class is
// cleared.
uint32_t classWord(const ClassRec* c) { return c ? platAddressWord(c) : 0; }

bool isArrayMethod(const MethodRec* m) { return arrayMethodNumber(m) != 0; }


// ---- small helpers ----

namespace {

// A Var slot holds 32 bits, so a long or double spans two adjacent slots with no 8-byte alignment;
// copying through memcpy reads and writes them without alignment or aliasing trouble.
inline int64_t getLong(const Var* p) {
  int64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline void putLong(Var* p, int64_t v) { std::memcpy(p, &v, 8); }
inline double getDouble(const Var* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}
inline void putDouble(Var* p, double v) { std::memcpy(p, &v, 8); }
inline float getFloat(const Var* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void putFloat(Var* p, float v) { std::memcpy(p, &v, 4); }
// Signed big-endian operands, as used by sipush, branch offsets and the switch tables.
inline int16_t s16(const uint8_t* p) { return int16_t(loadBE16(p)); }
inline int32_t s32(const uint8_t* p) { return int32_t(loadBE32(p)); }

}  // namespace

// Conversions that never meet undefined behaviour: NaN gives 0, values
// outside the target range saturate.
int32_t floatToInt(double v) {
  // Examples: 3e9 gives 2147483647, -1e20 gives the int minimum, 2.7 truncates toward zero to 2,
  // -2.7 to -2.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

int64_t floatToLong(double v) {
  if (std::isnan(v)) return 0;
  // The literal 9223372036854775807.0 rounds to 2^63 as a double, so this test catches every value
  // the cast could not represent.
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return int64_t(v);
}

float floatRemainder(float a, float b) {
  // a - (float)(int)(a / b) * b while the quotient fits an int; the exact
  // remainder otherwise (the truncated quotient would be meaningless).
  double q = double(a) / double(b);
  // The range test uses the double quotient, which holds the float quotient exactly. Example
  // a=7.5, b=2: fq=3.75 truncates to 3, giving 7.5 - 6 = 1.5.
  if (std::isfinite(a) && std::isfinite(b) && std::fabs(q) < 2147483647.0) {
    float fq = a / b;
    return a - float(int32_t(fq)) * b;
  }
  // Infinite operands or a quotient beyond the int range take fmod, which gives NaN for an
  // infinite dividend and returns a unchanged for an infinite divisor.
  return std::fmod(a, b);
}

// ---- stacks ----

// Grows the current stack so that `need` more slots fit above the count
// (count + need < capacity). A coroutine stack grows by 250 slots at a time
// (copying its contents) until the frame fits or its limit is reached: the
// main stack's size, or the coroutine's own larger limit. A stack allowed
// beyond the main stack's size (the program's main coroutine) grows by half
// its size at a time, so that deep recursion does not copy the stack once
// per 250 slots.
bool growStack(uint32_t need) {
  VarStack* st = exec.stack;
  CoroutineRec* co = interp.currentCoroutine;
  // Only the current coroutine's own stack can grow; the main stack, or a stack that is not the
  // running coroutine's, reports failure, which ENTER_FRAME turns into StackOverflowError.
  if (st == &exec.mainStack || !co || st != &co->stack) return false;
  // A coroutine may exceed the main stack's size only when its own maxSlots is larger.
  const uint32_t limit = co->maxSlots > exec.maxSlots ? co->maxSlots : exec.maxSlots;
  uint32_t capacity = st->capacity;
  // The same test ENTER_FRAME makes, in 64 bits so a large need cannot wrap. The loop only
  // computes the new capacity; the copy happens once afterwards.
  while (uint64_t(st->count) + need >= capacity) {
    if (capacity >= limit) return false;
    uint32_t step = COROUTINE_GROWTH_SLOTS;
    // Example with a limit above the main stack's size: capacity 1000 grows by 500 to 1500, then
    // by 750 to 2250; with the limit at the main stack's size each step is 250.
    if (limit > exec.maxSlots && capacity / 2 > step) step = capacity / 2;
    // The last step is clamped to the limit; the loop fails only when the capacity already equals
    // the limit and the frame still does not fit.
    capacity = uint64_t(capacity) + step > limit ? limit : capacity + step;
  }
  // With nothrow, a failed allocation returns null and leaves the old stack in use, which the
  // caller reports as a stack overflow.
  Var* grown = new (std::nothrow) Var[capacity];
  if (!grown) return false;
  // Only the live slots are copied; the rest is zeroed so that new frames and the collector's scan
  // start from zeros.
  std::memcpy(grown, st->slots, sizeof(Var) * st->count);
  std::memset(grown + st->count, 0, sizeof(Var) * (capacity - st->count));
  // The old block is freed, so any pointer into it is stale: ENTER_FRAME and reflective_entry
  // recompute S, locals and sp from their offsets afterwards.
  delete[] st->slots;
  st->slots = grown;
  st->capacity = capacity;
  return true;
}

// The method's name as a C string, for exception messages.
void methodNameText(const MethodRec* m, ClassRec* owner, char* out, uint32_t size) {
  out[0] = 0;
  // An array method's text holds its name followed by its descriptor; the copy stops at the first
  // '(' or when only room for the terminator is left.
  if (const uint32_t number = arrayMethodNumber(m)) {
    const char* text = arrayMethods[number - 1].text;
    uint32_t n = 0;
    while (text[n] != '(' && n + 1 < size) {
      out[n] = text[n];
      n++;
    }
    out[n] = 0;
    return;
  }
  // An owner given by the caller is used as is; otherwise the method's declaring class supplies
  // the constant pool for the name, and with no owner the result stays empty.
  if (!owner) owner = methodOwner(m);
  if (!owner) return;
  uint32_t n;
  const uint8_t* s = cpUtf8(owner, methodNameIndex(m), &n);
  // A long name is cut to size - 1 bytes so the terminator always fits.
  if (n >= size) n = size - 1;
  std::memcpy(out, s, n);
  out[n] = 0;
}

void* bindNative(MethodRec* m, ClassRec* cls) {
  // A function already attached to the method (a built-in native) is used without any lookup.
  void* fn = methodNative(m);
  if (fn) return fn;
  // Not built in: the exports of the loaded extension libraries. A miss
  // fails this call and is looked up again at the next one.
  fn = extBindNative(m, cls);
  if (fn) return fn;
  // Even when the extension lookup fails, the message carries the method's name, cut to 255 bytes.
  char name[256];
  methodNameText(m, cls, name, sizeof name);
  throwByName("java/lang/UnsatisfiedLinkError", name);
  return nullptr;
}

// The class-file or pooled exception table of a method: entry i as
// (start, end, handler, catch type).
namespace {
// count stays 0 when a method has neither form, so the dispatch loop finds no handler and unwinds.
struct HandlerTable {
  uint32_t count = 0;
  const uint8_t* pooled = nullptr;     // LE u16 quadruples
  const uint16_t* native = nullptr;    // native u16 quadruples
};

HandlerTable handlerTable(const MethodRec* m, const CodeInfo& ci) {
  HandlerTable t;
  // In the pooled form the table follows the bytecode: a big-endian u16 count, then the entries.
  if (methodFlags(m) & METHOD_POOLED) {
    const uint8_t* p = ci.bytecode + ci.length;
    t.count = loadBE16(p);
    t.pooled = p + 2;
  } else if (m->extra && m->extra->handlers) {
    t.count = m->extra->handlerCount;
    t.native = m->extra->handlers;
  }
  return t;
}

inline void handlerEntry(const HandlerTable& t, uint32_t i, uint32_t e[4]) {
  // A pooled entry is 8 bytes. Example: entry 2's catch type is the little-endian u16 at pooled +
  // 16 + 6.
  for (int k = 0; k < 4; k++)
    e[k] = t.pooled ? loadLE16(t.pooled + 8 * i + 2 * k) : t.native[4 * i + k];
}

// Name bytes of a class constant, for array types: the class-file entry's
// name, or the name a pooled class lists for it; null when there are none.
const uint8_t* classRefName(const ClassRec* cls, uint32_t index, uint32_t* length) {
  // Index 0 and indexes past the pool name nothing.
  if (index == 0 || index >= cls->cpCount) return nullptr;
  if (isPooled(cls)) return pooledClassName(cls, index, length);
  // For a class-file pool, a resolved cache word gives the class, whose name is returned.
  int32_t w = cacheWord(cls, index);
  if (cacheWordResolved(w)) return className(static_cast<ClassRec*>(cacheDecodeAddress(w)), length);
  // 7 is the class-file tag of a Class constant; any other tag has no class name here.
  if (cpTag(cls, index) != 7) return nullptr;
  // An unresolved cache word holds the constant's offset in the image: its name index is the
  // big-endian u16 after the tag byte, and that names a UTF-8 entry.
  return cpUtf8(cls, loadBE16(cls->image + w + 1), length);
}

}  // namespace

// ---- type tests ----

// Element descriptors compared level by level (object elements by
// assignability); an object whose element has more levels passes where the
// target's element at that level is java/lang/Object.
static bool elementDescriptorMatches(const char* od, const uint8_t* dd, uint32_t dlen) {
  // Strips the array levels both descriptors share. Example: object element "[Ljava/lang/String;"
  // against target element "[Ljava/lang/Object;" leaves "Ljava/lang/String;" and
  // "Ljava/lang/Object;", which match because String is assignable to Object.
  uint32_t i = 0;
  while (*od == '[' && i < dlen && dd[i] == '[') {
    od++;
    i++;
  }
  // The target ran out of levels where the object still had some to match.
  if (i >= dlen) return false;
  const uint8_t* rest = dd + i;
  uint32_t restLength = dlen - i;
  // The object still has array levels but the target reached a class name: only a class that
  // arrays are assignable to passes, as isArraySupertypeName decides. Example: "[I" against
  // "Ljava/lang/Object;".
  if (*od == '[') return restLength > 2 && rest[0] == 'L' && isArraySupertypeName(rest + 1, restLength - 2);
  // The target has more array levels than the object's element.
  if (rest[0] == '[') return false;
  // A primitive element passes only when both are the same single letter, e.g. "I" against "I";
  // "I" against "J", or a longer target, fails.
  if (*od != 'L' || rest[0] != 'L') return *od == char(rest[0]) && restLength == 1 && od[1] == 0;
  const char* oname = od + 1;
  uint32_t on = 0;
  while (oname[on] && oname[on] != ';') on++;
  // A malformed class element (too short or without the closing ';') never matches.
  if (restLength < 3 || rest[restLength - 1] != ';') return false;
  ClassRec* oc = findClass(reinterpret_cast<const uint8_t*>(oname), on, 0);
  ClassRec* dc = findClass(rest + 1, restLength - 2, 0);
  // Either class failing to load makes the test fail rather than raise.
  return oc && dc && isAssignable(oc, dc);
}

bool arrayTypeMatches(const uint32_t* obj, const uint8_t* desc, uint32_t length) {
  // Only array objects with at least "[" and an element letter can match.
  if (!isArrayBlock(obj) || length < 2 || desc[0] != '[') return false;
  uint32_t code = obj[1];
  uint8_t letter = desc[1];
  // An array whose elements are arrays matches "[L...;" only through a class that arrays are
  // assignable to.
  if (letter == 'L' && code == TYPE_ARRAY)
    return length > 3 && desc[length - 1] == ';' && isArraySupertypeName(desc + 2, length - 3);
  // The element letter must give the object's element code, e.g. "[I" only for an int array.
  if (typeCodeForLetter(char(letter)) != code) return false;
  if (code == TYPE_OBJECT) {
    auto* e = static_cast<ClassRec*>(platWordAddress(obj[3]));
    if (length < 4 || desc[length - 1] != ';') return false;
    // An object array with no element class stands for Object elements and matches only
    // "[Ljava/lang/Object;".
    if (!e) return namesEqual(desc, length, "[Ljava/lang/Object;");
    ClassRec* target = findClass(desc + 2, length - 3, 0);
    return target && isAssignable(e, target);
  }
  if (code == TYPE_ARRAY) {
    // For an array of arrays, word 3 points to the element's descriptor, which is compared level
    // by level against the target without the target's leading '['.
    auto* od = static_cast<const char*>(platWordAddress(obj[3]));
    return od && elementDescriptorMatches(od, desc + 1, length - 1);
  }
  // A primitive array matches only the two-character descriptor, e.g. "[I" but not "[II".
  return length == 2;
}

// The descriptor of an array object ("[I", "[Ljava/lang/String;").
std::string arrayDescriptor(const uint32_t* arr) {
  // Examples: an int array gives "[I"; an object array without an element class gives
  // "[Ljava/lang/Object;".
  std::string s = "[";
  uint32_t code = arr[1];
  if (code == TYPE_OBJECT) {
    auto* e = static_cast<ClassRec*>(platWordAddress(arr[3]));
    uint32_t n = 0;
    const uint8_t* name = e ? className(e, &n) : reinterpret_cast<const uint8_t*>("java/lang/Object");
    // The fallback name has no length of its own, so the 16 letters of java/lang/Object are set
    // here.
    if (!e) n = 16;
    s += "L";
    s.append(reinterpret_cast<const char*>(name), n);
    s += ";";
  } else if (code == TYPE_ARRAY) {
    auto* od = static_cast<const char*>(platWordAddress(arr[3]));
    // An array of arrays appends its stored element descriptor, so "[" + "[I" gives "[[I".
    if (od) s += od;
  } else {
    s += letterForTypeCode(code);
  }
  return s;
}

// checkcast / instanceof of a non-null object against class constant i.
static bool typeTest(ObjHandle obj, ClassRec* caller, uint32_t index) {
  uint32_t* p = handleToPointer(obj);
  bool array = isArrayBlock(p);
  ClassRec* oc = array ? nullptr : classOf(p);
  // The one-entry cache the checkcast body fills: the same object class tested against the same
  // constant of the same caller passes without resolving anything.
  if (oc && oc == exec.castClass && index == exec.castIndex && caller == exec.castCaller) return true;
  ClassRec* target = resolveClassRef(caller, index);
  if (target) {
    // An array passes only when the target is a class that arrays are assignable to.
    if (array) return isArraySupertype(target);
    // Each class remembers the last target it was found assignable to, which also serves aastore's
    // check.
    if (oc->lastCastTarget == target) return true;
    if (isAssignable(oc, target)) {
      oc->lastCastTarget = target;
      return true;
    }
    return false;
  }
  // A failed resolution with an exception pending reports false; the caller sees the exception and
  // dispatches it.
  if (interp.pendingException) return false;
  uint32_t n = 0;
  // A constant that did not resolve to a class record may still name an array type, which is then
  // matched by its descriptor.
  const uint8_t* name = classRefName(caller, index, &n);
  if (!name || n < 2 || name[0] != '[') return false;
  return arrayTypeMatches(handleToPointer(obj), name, n);
}

// The aastore check of a non-null value against an array.
bool arrayStoreAllowed(uint32_t* arr, ObjHandle value) {
  uint32_t* v = handleToPointer(value);
  // Word 1 of an array is its element code and word 3 its element class or element descriptor.
  if (arr[1] == TYPE_OBJECT) {
    auto* e = static_cast<ClassRec*>(platWordAddress(arr[3]));
    // An object array without an element class holds Object elements, so any value fits.
    if (!e) return true;
    // An array value fits an object array only when the element class is one that arrays are
    // assignable to.
    if (isArrayBlock(v)) return isArraySupertype(e);
    ClassRec* vc = classOf(v);
    // The value's own class, or the last target that class passed, settles the test without a
    // hierarchy walk.
    if (vc == e || vc->lastCastTarget == e) return true;
    return isAssignable(vc, e);
  }
  if (arr[1] == TYPE_ARRAY) {
    auto* od = static_cast<const char*>(platWordAddress(arr[3]));
    if (!od) return true;
    // For an array of arrays the value must match the element's descriptor, e.g. only int arrays
    // go into an int[][] element.
    return arrayTypeMatches(v, reinterpret_cast<const uint8_t*>(od), uint32_t(std::strlen(od)));
  }
  // Other element codes put no condition on the value here.
  return true;
}

// multianewarray: nested arrays from a descriptor, each inner array pinned
// while its elements are made; a negative count anywhere gives null.
static ObjHandle multiArray(const uint8_t* desc, uint32_t length, const int32_t* counts, int dims) {
  // A negative count at this level, or a descriptor too short to have an element, gives null
  // without raising anything.
  if (counts[0] < 0 || length < 2) return 0;
  const uint8_t* elem = desc + 1;
  uint32_t elemLength = length - 1;
  // The last dimension makes the leaf array. Example: desc "[[I" with counts {2, 3}: the outer
  // level makes two "[I" elements, each an int array of 3.
  if (dims == 1) {
    if (elem[0] == 'L') {
      // An object element needs at least "L" + one letter + ";".
      if (elemLength < 3) return 0;
      ClassRec* c = findClass(elem + 1, elemLength - 2, 0);
      if (!c) {
        if (!interp.pendingException) throwByName("java/lang/NoClassDefFoundError", nullptr);
        return 0;
      }
      return newObjectArray(c, counts[0]);
    }
    // When fewer dimensions are given than the descriptor has levels, the innermost arrays made
    // here have null elements.
    if (elem[0] == '[') return newArrayOfArrays(reinterpret_cast<const char*>(elem), int(elemLength), counts[0]);
    return newArray(typeCodeForLetter(char(elem[0])), counts[0]);
  }
  // Asking for more dimensions than the descriptor has array levels gives null.
  if (elem[0] != '[') return 0;
  for (int d = 1; d < dims; d++)
    if (counts[d] < 0) return 0;
  ObjHandle outer = newArrayOfArrays(reinterpret_cast<const char*>(elem), int(elemLength), counts[0]);
  if (!outer) return 0;
  // The outer array is pinned so it stays reachable while the inner arrays are allocated; a failed
  // pin gives null.
  if (pushNativeRef(outer) != 0) return 0;
  for (int32_t i = 0; i < counts[0]; i++) {
    ObjHandle inner = multiArray(elem, elemLength, counts + 1, dims - 1);
    // An inner allocation that raised stops the loop; the partly filled outer array is dropped and
    // null returned.
    if (interp.pendingException) break;
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(outer)))[i] = inner;
  }
  popNativeRef();
  return interp.pendingException ? 0 : outer;
}

// ---- exception messages in Java's words ----

// A class or array name in Java's form: dots for slashes ("[Ljava.lang.String;").
static std::string javaClassName(const uint8_t* name, uint32_t length) {
  // Example: "java/lang/String" gives "java.lang.String".
  std::string text(reinterpret_cast<const char*>(name), length);
  for (char& c : text)
    if (c == '/') c = '.';
  return text;
}

// The Java-form class name of an object (the descriptor for an array).
static std::string objectClassName(const uint32_t* obj) {
  // Arrays have no class name of their own: their descriptor is converted, e.g.
  // "[Ljava.lang.String;".
  if (isArrayBlock(obj)) {
    std::string d = arrayDescriptor(obj);
    return javaClassName(reinterpret_cast<const uint8_t*>(d.data()), uint32_t(d.size()));
  }
  uint32_t n = 0;
  const uint8_t* name = className(classOf(obj), &n);
  return javaClassName(name, n);
}

// ArrayIndexOutOfBoundsException: "Index 5 out of bounds for length 3".
static void throwIndexOutOfBounds(int32_t index, int32_t length) {
  // 80 bytes hold the fixed text and two ints of up to 11 characters each.
  char text[80];
  std::snprintf(text, sizeof text, "Index %d out of bounds for length %d", int(index), int(length));
  throwByName("java/lang/ArrayIndexOutOfBoundsException", text);
}

// NegativeArraySizeException with the count as its message.
static void throwNegativeSize(int32_t count) {
  // 16 bytes hold any int, e.g. "-2147483648" is 11 characters plus the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(count));
  throwByName("java/lang/NegativeArraySizeException", text);
}

// ClassCastException: "class A cannot be cast to class B".
static void throwCastFailure(const uint32_t* obj, ClassRec* caller, uint32_t index) {
  // A class constant without readable name bytes is shown as "?".
  uint32_t n = 0;
  const uint8_t* target = classRefName(caller, index, &n);
  std::string text = "class " + objectClassName(obj) + " cannot be cast to class " +
                     (target ? javaClassName(target, n) : std::string("?"));
  // The length is passed with the text, so the message is taken at exactly that size.
  throwByName("java/lang/ClassCastException", text.c_str(), int(text.size()));
}

// ---- the activation ----

namespace {

// One runMethod activation: where it started and how it ends.
struct Activation {
  // Every way out of an activation that does not suspend sets the stack count back to base,
  // dropping its entry record and frames.
  uint32_t base;           // count before its empty call record
  CoroutineRec* co;        // the coroutine it runs, or null
  uint32_t resultWords[2]; // what the entry frame returned
  // 0, 1 or 2 words; runMethod returns the first and puts the second into interp.secondResultWord.
  int resultCount;
  bool suspended;          // left at a frame exit to switch coroutines
};

}  // namespace

// Pushes the empty call record of an activation: callerPc 0, and in the
// returnPc slot the position (+1) of the bytecode frame it interrupts.
static void pushEntryRecord(VarStack* st) {
  Var* r = st->slots + st->count;
  // The record's four words are callerPc, returnPc, callerLocals and callerTop; an entry record
  // has all of them 0 apart from returnPc below.
  r[0] = r[1] = r[2] = r[3] = 0;
  // Only when a frame lies below and an instruction has been published can the interrupted
  // position be recorded.
  if (st->count >= 2 && exec.pc) {
    MethodRec* below = wordMethod(st->slots[st->count - 2]);
    if (below && (methodFlags(below) & METHOD_HAS_CODE)) {
      CodeInfo ci = codeInfo(below);
      // Stored as offset + 1 so that 0 still means none. Example: exec.pc 10 bytes into the
      // frame's code gives 11.
      if (exec.pc >= ci.bytecode && exec.pc < ci.bytecode + ci.length) r[1] = uint32_t(exec.pc - ci.bytecode) + 1;
    }
  }
  // The record occupies CALL_RECORD_SLOTS slots; the new frame starts above it.
  st->count += CALL_RECORD_SLOTS;
}

static void execute(Activation& act, uint32_t localsIndex, uint32_t topIndex, uint32_t pcOffset);

// A reflective native started directly by runMethod (not from bytecode):
// its target runs in a nested activation, and the native's result becomes
// the wrapper or the constructed object as it would in the loop.
static void runReflectiveFromNative(const Var* nativeArgs, int argCount, uint32_t* result) {
  ReflectiveStart rs = exec.reflective;
  // The request is cleared before anything runs, so the nested activation does not see it and
  // start it again.
  exec.reflective = ReflectiveStart{};
  uint32_t words[2] = {0, 0};
  int count = 0;
  if (!interp.pendingException && rs.method) {
    Var r = 0;
    // The target runs in its own activation on the current stack; its first result word lands in r
    // and a second one in interp.secondResultWord.
    runMethod(rs.cls, rs.method, rs.slots, rs.slotCount, &r, nullptr);
    words[0] = r;
    words[1] = interp.secondResultWord;
    // The number of result words comes from the target's shape, so a void target stores nothing.
    count = shapeReturnWords(methodShape(rs.method));
  }
  // The request owns its malloc'd argument slots, which are freed on every path.
  std::free(rs.slots);
  if (rs.kind == CALLER_TOP_NEW_INSTANCE) {
    *result = popNativeRef();
  } else {
    // For a method call the wrapper is the native's last argument; it receives the target's result
    // words and is itself the native's result.
    ObjHandle wrapper = argCount > 0 ? nativeArgs[argCount - 1] : 0;
    if (!interp.pendingException && wrapper && exec.storeResult) exec.storeResult(wrapper, words, count);
    *result = wrapper;
  }
  // A pending exception always gives a null result.
  if (interp.pendingException) *result = 0;
}

// ---- monitors of synchronized methods ----

// The object a synchronized method locks: its class's Class object, or this.
static ObjHandle methodMonitor(const MethodRec* m, ClassRec* cls, const Var* locals) {
  // A static method locks its class's Class object, 0 when no such hook is installed; an instance
  // method locks the receiver in local 0.
  if (methodFlags(m) & ACC_STATIC) return classRuntime.classObjectOf ? classRuntime.classObjectOf(cls) : 0;
  return locals[0];
}

// Entry to a synchronized method that cannot wait (from native code or
// reflection): the monitor is entered whoever holds it.
static void enterMethodMonitor(const MethodRec* m, ClassRec* cls, const Var* locals) {
  // With a null lock nothing is entered.
  if (ObjHandle lock = methodMonitor(m, cls, locals)) monitorForceEnter(lock, monitorCurrentOwner());
}

// Leaving a synchronized method's frame, normally or by an exception.
static void exitMethodMonitor(const MethodRec* m, ClassRec* cls, const Var* locals) {
  // The same lock the entry took is found again from the frame's local 0 or its class.
  if (ObjHandle lock = methodMonitor(m, cls, locals)) monitorExit(lock, monitorCurrentOwner());
}

// Thread.awaitMonitor, which a thread runs when a monitor it enters is
// owned by another thread (found once).
static MethodRec* awaitMonitorMethod(ClassRec** owner) {
  // The method and its class are kept across calls; while the method is not found the lookup runs
  // again on the next call.
  static MethodRec* method = nullptr;
  static ClassRec* methodClass = nullptr;
  if (!method) {
    ClassRec* thread = findClass(reinterpret_cast<const uint8_t*>("java/lang/Thread"), 16, 0);
    method = thread ? lookupMethod(thread, "awaitMonitor", "()V", false, nullptr) : nullptr;
    methodClass = thread;
  }
  *owner = methodClass;
  return method;
}

bool runMethod(ClassRec* cls, MethodRec* method, const Var* args, int argCount, Var* result, CoroutineRec* co) {
  // While the VM is exiting nothing runs and the call reports failure.
  if (startup.exiting) return false;
  // Everything saved here is put back before runMethod returns, so nested calls leave the outer
  // state as it was.
  VarStack* prevStack = exec.stack;
  CoroutineRec* prevCo = interp.currentCoroutine;
  const uint8_t* prevPc = exec.pc;
  // Monitors belong to the thread: a coroutine's native that runs bytecode
  // on the main stack still acts for that coroutine.
  const void* prevOwner = interp.monitorOwner;
  // A coroutine call acts for that coroutine; a call with no coroutine running acts for no owner;
  // a main-stack call from a coroutine's native keeps the coroutine's owner.
  if (co) interp.monitorOwner = co;
  else if (!prevCo) interp.monitorOwner = nullptr;
  if (co) {
    exec.stack = &co->stack;
    interp.currentCoroutine = co;
    // Cleared here and set again when the activation ends without suspending, so a suspended
    // coroutine reads as unfinished.
    co->finished = false;
  } else {
    exec.stack = &exec.mainStack;
    interp.currentCoroutine = nullptr;
  }
  VarStack* st = exec.stack;
  Activation act{};
  act.co = co;
  // A native of a coroutine calling bytecode on the main stack: walks
  // continue from this activation into the coroutine's frames.
  StackLink link{st, st->count, prevStack, exec.stackLinks, prevPc};
  const StackLink* prevLinks = exec.stackLinks;
  // A link is pushed only when a coroutine's code calls onto the main stack.
  if (!co && prevCo && prevStack && prevStack != st) exec.stackLinks = &link;

  if (co && !cls) {
    // Resume a suspended coroutine where it stopped.
    if (!co->suspended || !co->method) {
      exec.stack = prevStack;
      interp.currentCoroutine = prevCo;
      interp.monitorOwner = prevOwner;
      exec.stackLinks = prevLinks;
      return interp.pendingException == 0;
    }
    // The saved base, locals, top and instruction offsets become the loop's registers again.
    co->suspended = false;
    act.base = co->base;
    execute(act, co->locals, co->top, co->pc);
  } else if (method) {
    if (!cls) cls = methodOwner(method);
    // The stack count before the entry record, where every ending resets the stack.
    act.base = st->count;
    // A negative argument count is treated as no arguments.
    if (argCount < 0) argCount = 0;
    const bool native = (methodFlags(method) & ACC_NATIVE) != 0;
    CodeInfo ci = native ? CodeInfo{} : codeInfo(method);
    // A native needs its arguments + 4 record slots + 3 words (count, method, class); bytecode
    // needs its locals and operands + 4 record slots + 2 words.
    uint32_t need = native ? uint32_t(argCount) + 7 : uint32_t(ci.maxStack) + ci.maxLocals + 6;
    if (!native && (methodFlags(method) & ACC_ABSTRACT)) {
      char name[256];
      methodNameText(method, cls, name, sizeof name);
      throwByName("java/lang/AbstractMethodError", name);
    } else if (!native && !ci.bytecode) {
      throwByName("java/lang/AbstractMethodError", nullptr);
    } else if (!ensureRoom(need) || (!native && uint32_t(argCount) > ci.maxLocals)) {
      throwByName("java/lang/StackOverflowError", nullptr);
    } else if (native) {
      NativeFunc fn = reinterpret_cast<NativeFunc>(bindNative(method, cls));
      if (fn) {
        pushEntryRecord(st);
        Var* frame = st->slots + st->count;
        for (int i = 0; i < argCount; i++) frame[i] = args[i];
        // The native frame ends with the argument count, the method word and the class word: the
        // same layout the invoke path builds, read from the end by execInnermostMethod and by
        // leave.
        frame[argCount] = uint32_t(argCount);
        frame[argCount + 1] = methodWord(method);
        frame[argCount + 2] = classWord(cls);
        st->count += uint32_t(argCount) + 3;
        Var res = 0;
        // The native receives the result cell and its first argument; it returns a pointer to its
        // result word, or null.
        Var* r = fn(&res, frame);
        act.resultWords[0] = r ? *r : 0;
        act.resultWords[1] = interp.secondResultWord;
        act.resultCount = shapeReturnWords(methodShape(method));
        // A reflective native leaves a request; its target runs now and the wrapper or constructed
        // object replaces the native's result.
        if (exec.reflective.kind) runReflectiveFromNative(frame, argCount, &act.resultWords[0]);
      }
      // The native frame and entry record go whatever happened.
      st->count = act.base;
    } else if (verifyMethod(method, cls)) {
      pushEntryRecord(st);
      uint32_t locals = st->count;
      Var* frame = st->slots + locals;
      // Locals, operand slots and the two frame words start at zero, so the collector never reads
      // stale values in the new frame.
      std::memset(frame, 0, sizeof(Var) * (uint32_t(ci.maxLocals) + ci.maxStack + 2));
      for (int i = 0; i < argCount; i++) frame[i] = args[i];
      // The frame's method and class words end it, so the count always points just past the
      // innermost frame.
      st->count = locals + ci.maxLocals + ci.maxStack + 2;
      st->slots[st->count - 2] = methodWord(method);
      st->slots[st->count - 1] = classWord(cls);
      // An entry from native code cannot wait, so the monitor is forced.
      if (methodFlags(method) & ACC_SYNCHRONIZED) enterMethodMonitor(method, cls, frame);
      // Execution starts at the first instruction with an empty operand stack.
      execute(act, locals, locals + ci.maxLocals, 0);
    }
  }

  if (act.suspended) {
    // The coroutine keeps its frames; the caller's stack becomes current.
  } else {
    // The activation's frames are dropped; a finished coroutine is marked so it is not resumed.
    st->count = act.base;
    if (co) co->finished = true;
  }
  // The caller gets 0 when the method returned nothing or raised.
  if (result) *result = act.resultCount ? act.resultWords[0] : 0;
  if (act.resultCount == 2) interp.secondResultWord = act.resultWords[1];
  // The previous stack, or the main stack when there was none, becomes current again.
  exec.stack = prevStack ? prevStack : &exec.mainStack;
  interp.currentCoroutine = prevCo;
  interp.monitorOwner = prevOwner;
  exec.stackLinks = prevLinks;
  exec.pc = prevPc;
  // Success means no exception pending, also after a suspension.
  return interp.pendingException == 0;
}

// ---- the instruction loop ----

#define SAVE_PC() (exec.pc = pc)
// Reloads the registers after the stack may have moved (coroutine growth).
#define LOAD_BASE()         \
  do {                      \
    S = exec.stack->slots;  \
  } while (0)

#ifdef ZUB_USE_SWITCH
// In the switch build each instruction body is a case and NEXT loops back to the switch.
#define CASE(name) case OP_##name:
#define NEXT goto loop_top
#elif defined(ZUB_FUZZ_BUDGET)
// In the threaded build each body is a label that the dispatch table points to.
#define CASE(name) L_##name:
#define NEXT                                                   \
  do {                                                         \
    if (UNLIKELY(interpFuzzBudget-- == 0)) goto budget_spent;  \
    goto* dispatchTable[*pc];                                  \
  } while (0)
#else
#define CASE(name) L_##name:
#define NEXT goto* dispatchTable[*pc]
#endif

// The instruction is published before the throw so the stack trace and handler search see it.
#define THROW(cls, msg)          \
  do {                           \
    SAVE_PC();                   \
    throwByName(cls, msg);       \
    goto exception;              \
  } while (0)
#define THROW_NPE() THROW("java/lang/NullPointerException", nullptr)
#define THROW_DIV0() THROW("java/lang/ArithmeticException", "/ by zero")

// Array access: null array, then index range, then the element kind.
#define ARRAY_CHECK(offsetFromTop, kindTest)                      \
  do {                                                            \
    h = sp[-(offsetFromTop)];                                     \
    if (UNLIKELY(!h)) THROW_NPE();                                \
    arr = handleToPointer(h);                                     \
    ix = int32_t(sp[-(offsetFromTop) + 1]);                       \
    if (UNLIKELY(!isArrayBlock(arr) || !(kindTest))) THROW("java/lang/VerifyError", "array type"); \
    if (UNLIKELY(uint32_t(ix) >= uint32_t(arr[2]))) {             \
      SAVE_PC();                                                  \
      throwIndexOutOfBounds(ix, int32_t(arr[2]));                 \
      goto exception;                                             \
    }                                                             \
  } while (0)
// arr[1] is the array's element code, set by ARRAY_CHECK.
#define KIND(code) (arr[1] == (code))

// Pushes the call record and frame of a checked bytecode method and enters
// it: the arguments move into its locals, the rest of its frame and the
// caller's operand slots from the arguments up are zeroed (so that stale
// values keep nothing alive). The callee's zeroing runs in blocks of four
// slots and may pass the frame's end by up to three: the room check below
// leaves that much above the new count.
#define ENTER_FRAME(ARG_SLOTS, LENGTH, MAX_LOCALS, MAX_STACK, CODE, METHOD_WORD, CLASS_WORD)    \
  do {                                                                                         \
    const uint32_t nArgs_ = (ARG_SLOTS), nLocals_ = (MAX_LOCALS);                              \
    const uint32_t frameSlots_ = nLocals_ + (MAX_STACK);                                       \
    const uint8_t* const code_ = (CODE);                                                       \
    const uint32_t methodWord_ = (METHOD_WORD), classWord_ = (CLASS_WORD);                     \
    if (UNLIKELY(uint64_t(st->count) + frameSlots_ + 6 >= st->capacity)) {                     \
      if (!growStack(frameSlots_ + 6)) THROW("java/lang/StackOverflowError", nullptr);         \
      /* The coroutine's stack grew: rebase every pointer into it. */                         \
      locals = st->slots + (locals - S);                                                       \
      sp = st->slots + (sp - S);                                                               \
      LOAD_BASE();                                                                             \
    }                                                                                          \
    Var* const args_ = sp - nArgs_;                                                            \
    Var* const callerEnd_ = S + st->count - 2; /* the caller's method/class words */           \
    Var* const rec_ = S + st->count;                                                           \
    rec_[0] = uint32_t(pc - code) + 1;                                                         \
    rec_[1] = uint32_t(pc - code) + (LENGTH);                                                  \
    rec_[2] = uint32_t(locals - S);                                                            \
    rec_[3] = uint32_t(args_ - S);                                                             \
    Var* const newLocals_ = rec_ + CALL_RECORD_SLOTS;                                          \
    for (uint32_t i_ = 0; i_ < nArgs_; i_++) newLocals_[i_] = args_[i_];                       \
    for (Var* z_ = newLocals_ + nArgs_; z_ < newLocals_ + frameSlots_; z_ += 4)                \
      std::memcpy(z_, kZeroSlots, sizeof kZeroSlots);                                          \
    for (Var* z_ = args_; z_ < callerEnd_; z_++) *z_ = 0;                                      \
    st->count += CALL_RECORD_SLOTS + frameSlots_ + 2;                                          \
    S[st->count - 2] = methodWord_;                                                            \
    S[st->count - 1] = classWord_;                                                             \
    method = wordMethod(methodWord_);                                                          \
    cls = static_cast<ClassRec*>(platWordAddress(classWord_));                                 \
    code = code_;                                                                              \
    locals = newLocals_;                                                                       \
    sp = newLocals_ + nLocals_;                                                                \
    pc = code_;                                                                                \
    if (UNLIKELY(--slice == 0)) goto slice_point;                                              \
    NEXT;                                                                                      \
  } while (0)
// ENTER_FRAME clears a new frame four slots at a time by copying this block.
static const Var kZeroSlots[4] = {0, 0, 0, 0};

static void execute(Activation& act, uint32_t localsIndex, uint32_t topIndex, uint32_t pcOffset) {
#ifndef ZUB_USE_SWITCH
  // Filled on the first call only: every slot starts at the bad-opcode label, then each listed
  // opcode gets its own body.
  static void* dispatchTable[256];
  static bool tableReady = false;
  if (!tableReady) {
    for (auto& e : dispatchTable) e = &&L_bad_opcode;
#define ZUB_OPCODE_LABEL(name, value, length) dispatchTable[value] = &&L_##name;
    ZUB_OPCODES(ZUB_OPCODE_LABEL)
#undef ZUB_OPCODE_LABEL
    tableReady = true;
  }
#endif
  VarStack* st = exec.stack;
  Var* S = st->slots;
  // The innermost frame's last two words give the running method and class.
  MethodRec* method = wordMethod(S[st->count - 2]);
  ClassRec* cls = static_cast<ClassRec*>(platWordAddress(S[st->count - 1]));
  const uint8_t* code = codeInfo(method).bytecode;
  Var* locals = S + localsIndex;
  Var* sp = S + topIndex;
  // pc is the current instruction until its body has finished with it, so
  // it is also the faulting instruction an exception is dispatched at.
  const uint8_t* pc = code + pcOffset;

  // Temporaries shared by the instruction bodies (declared here so that the
  // dispatch jumps never cross an initialisation).
  uint32_t h = 0, idx = 0, w = 0;
  // Reused across instruction bodies to hold a resolution cache word.
  int32_t cw = 0;  // a resolved cache word
  ExecSite* site = nullptr;
  uint32_t* arr = nullptr;
  int32_t ix = 0, a = 0, b = 0;
  int64_t la = 0, lb = 0;
  float fa = 0, fb = 0;
  double da = 0, db = 0;
  // Whether the field being accessed takes two slots.
  bool isWide = false;
  uint8_t op = 0;
  // Taken branches and calls left before the next look at the time slice.
  int32_t slice = EXEC_SLICE_CHECK_INTERVAL;
  // Invocation state.
  MethodRec* target = nullptr;
  // The class the target method is called with; it becomes the new frame's class word.
  ClassRec* targetClass = nullptr;
  ClassRec* refClass = nullptr;
  // The target's index in the referenced class's method index space, or -1 when it was found by a
  // lookup outside it.
  int position = -1;
  int nargs = 0;
  // invokeinterface and invokedynamic set 5; the other invokes and ldc_w keep 3, ldc 2.
  uint32_t instrLength = 3;
  uint32_t argSlots = 0;  // argument slots of the call, the receiver included
  bool fromSite = false;  // the call's target came from the operand cache
  uint32_t overflowKey = 0;  // the overflow record being filled: index + 1, else 0
  // The class and method indexes of a pooled method reference; ciIndex also holds a class-file
  // reference's class index.
  uint16_t ciIndex = 0;
  uint16_t miIndex = 0;
  const uint8_t *mname = nullptr, *mdesc = nullptr;
  uint32_t mnameLength = 0, mdescLength = 0;
  // Whether mname and mdesc were read, so the error message can name the missing method.
  bool nameRead = false;
  // Leaving a frame.
  uint32_t rv[2] = {0, 0};
  int rvCount = 0;
  // Whether the frame being left is a native's, whose size comes from its argument count word
  // rather than from its locals.
  bool nativeFrame = false;
  // The field found by the slow field path, before its slot and storage are cached.
  FieldRec* field = nullptr;
  uint32_t* storage = nullptr;

  // A call or resume that starts with an exception pending dispatches it at the current
  // instruction before running anything.
  if (interp.pendingException) goto exception;
#ifdef ZUB_USE_SWITCH
loop_top:
  switch (*pc) {
#else
  // The first dispatch; every body ends by dispatching the next instruction.
  NEXT;
  {
#endif

  CASE(nop) pc++; NEXT;
  CASE(aconst_null) *sp++ = 0; pc++; NEXT;
  // One body per constant and per local index, so that the operand is part
  // of the code rather than decoded from the opcode on every execution.
  CASE(iconst_m1) *sp++ = uint32_t(-1); pc++; NEXT;
  CASE(iconst_0) *sp++ = 0; pc++; NEXT;
  CASE(iconst_1) *sp++ = 1; pc++; NEXT;
  CASE(iconst_2) *sp++ = 2; pc++; NEXT;
  CASE(iconst_3) *sp++ = 3; pc++; NEXT;
  CASE(iconst_4) *sp++ = 4; pc++; NEXT;
  CASE(iconst_5) *sp++ = 5; pc++; NEXT;
  CASE(lconst_0) putLong(sp, 0); sp += 2; pc++; NEXT;
  CASE(lconst_1) putLong(sp, 1); sp += 2; pc++; NEXT;
  // The constant is the opcode's distance from fconst_0, e.g. fconst_2 pushes 2.0f.
  CASE(fconst_0) CASE(fconst_1) CASE(fconst_2) putFloat(sp, float(*pc - OP_fconst_0)); sp++; pc++; NEXT;
  // Same for doubles, pushed as two slots.
  CASE(dconst_0) CASE(dconst_1) putDouble(sp, double(*pc - OP_dconst_0)); sp += 2; pc++; NEXT;
  // The operand byte is sign-extended: 0xFF pushes -1.
  CASE(bipush) *sp++ = uint32_t(int32_t(int8_t(pc[1]))); pc += 2; NEXT;
  // A signed 16-bit operand: 0xFFFE pushes -2.
  CASE(sipush) *sp++ = uint32_t(int32_t(s16(pc + 1))); pc += 3; NEXT;
  // A constant already made is read from the operand cache with no pool access.
  CASE(ldc)
    site = execSiteAt(cls, pc[1]);
    if (LIKELY(site && site->kind == SITE_CONSTANT)) {
      *sp++ = site->a;
      pc += 2;
      NEXT;
    }
    // ldc has an 8-bit pool index, ldc_w a 16-bit one; both share the slow path below.
    idx = pc[1];
    instrLength = 2;
    goto do_ldc;
  CASE(ldc_w)
    site = execSiteAt(cls, loadBE16(pc + 1));
    if (LIKELY(site && site->kind == SITE_CONSTANT)) {
      *sp++ = site->a;
      pc += 3;
      NEXT;
    }
    idx = loadBE16(pc + 1);
    instrLength = 3;
  do_ldc:
    SAVE_PC();
    // Making a string or Class constant may allocate or load classes, so the instruction was
    // published first.
    w = constantValue(cls, idx);
    if (interp.pendingException) goto exception;
    // Every constant is fixed once made (strings and class objects are kept
    // for the whole run); 0 may be a failed string, so it is not kept.
    if (w && (site = execSiteToFill(cls, idx))) {
      site->a = w;
      site->kind = SITE_CONSTANT;
    }
    *sp++ = w;
    pc += instrLength;
    NEXT;
  // A long or double constant is cached as two words, written to the two operand slots.
  CASE(ldc2_w) {
    idx = loadBE16(pc + 1);
    site = execSiteAt(cls, idx);
    if (LIKELY(site && site->kind == SITE_WIDE_CONSTANT)) {
      sp[0] = site->a;
      sp[1] = site->b;
    } else {
      uint32_t words[2];
      // The cache is filled only when the constant could be read.
      if (wideConstant(cls, idx, words) && (site = execSiteToFill(cls, idx))) {
        site->a = words[0];
        site->b = words[1];
        site->kind = SITE_WIDE_CONSTANT;
      }
      sp[0] = words[0];
      sp[1] = words[1];
    }
    sp += 2;
    pc += 3;
    NEXT;
  }
  // Slots are untyped, so the int, float and reference loads share one body.
  CASE(iload) CASE(fload) CASE(aload) *sp++ = locals[pc[1]]; pc += 2; NEXT;
  // A long or double local copies two slots.
  CASE(lload) CASE(dload) std::memcpy(sp, locals + pc[1], 8); sp += 2; pc += 2; NEXT;
#define LOAD_N(N)                                                                             \
  CASE(iload_##N) CASE(fload_##N) CASE(aload_##N) *sp++ = locals[N]; pc++; NEXT;               \
  CASE(lload_##N) CASE(dload_##N) std::memcpy(sp, locals + (N), 8); sp += 2; pc++; NEXT;
  // One body per opcode for locals 0 to 3, with the index fixed in the code.
  LOAD_N(0)
  LOAD_N(1)
  LOAD_N(2)
  LOAD_N(3)
#undef LOAD_N

  CASE(iaload) ARRAY_CHECK(2, KIND(TYPE_INT)); sp--; sp[-1] = reinterpret_cast<uint32_t*>(arrayData(arr))[ix]; pc++; NEXT;
  // Float elements are copied as raw 32-bit words, so NaN payloads survive.
  CASE(faload) ARRAY_CHECK(2, KIND(TYPE_FLOAT)); sp--; sp[-1] = reinterpret_cast<uint32_t*>(arrayData(arr))[ix]; pc++; NEXT;
  // Object arrays and arrays of arrays both hold handles.
  CASE(aaload) ARRAY_CHECK(2, KIND(TYPE_OBJECT) || KIND(TYPE_ARRAY)); sp--; sp[-1] = reinterpret_cast<uint32_t*>(arrayData(arr))[ix]; pc++; NEXT;
  CASE(laload) CASE(daload)
    ARRAY_CHECK(2, KIND(*pc == OP_laload ? TYPE_LONG : TYPE_DOUBLE));
    // The two-word element overwrites the array and index slots, so the stack depth is unchanged.
    std::memcpy(sp - 2, arrayData(arr) + 8 * uint32_t(ix), 8); pc++; NEXT;
  // Boolean and byte arrays share one-byte storage; the byte is sign-extended, so 0x80 loads -128.
  CASE(baload) ARRAY_CHECK(2, KIND(TYPE_BYTE) || KIND(TYPE_BOOLEAN)); sp--; sp[-1] = uint32_t(int32_t(int8_t(arrayData(arr)[ix]))); pc++; NEXT;
  // Chars are zero-extended: 0xFFFF loads 65535.
  CASE(caload) {
    ARRAY_CHECK(2, KIND(TYPE_CHAR));
    uint16_t c;
    std::memcpy(&c, arrayData(arr) + 2 * uint32_t(ix), 2);
    sp--; sp[-1] = c; pc++; NEXT;
  }
  // Shorts are sign-extended: 0xFFFF loads -1.
  CASE(saload) {
    ARRAY_CHECK(2, KIND(TYPE_SHORT));
    int16_t c;
    std::memcpy(&c, arrayData(arr) + 2 * uint32_t(ix), 2);
    sp--; sp[-1] = uint32_t(int32_t(c)); pc++; NEXT;
  }

  // Stores pop into the local with the same untyped slot rule as the loads.
  CASE(istore) CASE(fstore) CASE(astore) locals[pc[1]] = *--sp; pc += 2; NEXT;
  // A two-word store fills the local and the next one.
  CASE(lstore) CASE(dstore) sp -= 2; std::memcpy(locals + pc[1], sp, 8); pc += 2; NEXT;
#define STORE_N(N)                                                                            \
  CASE(istore_##N) CASE(fstore_##N) CASE(astore_##N) locals[N] = *--sp; pc++; NEXT;            \
  CASE(lstore_##N) CASE(dstore_##N) sp -= 2; std::memcpy(locals + (N), sp, 8); pc++; NEXT;
  // One body per opcode for locals 0 to 3.
  STORE_N(0)
  STORE_N(1)
  STORE_N(2)
  STORE_N(3)
#undef STORE_N

  CASE(iastore) ARRAY_CHECK(3, KIND(TYPE_INT)); reinterpret_cast<uint32_t*>(arrayData(arr))[ix] = sp[-1]; sp -= 3; pc++; NEXT;
  CASE(fastore) ARRAY_CHECK(3, KIND(TYPE_FLOAT)); reinterpret_cast<uint32_t*>(arrayData(arr))[ix] = sp[-1]; sp -= 3; pc++; NEXT;
  // The stack holds array, index and the two-word value, four slots in all.
  CASE(lastore) CASE(dastore)
    ARRAY_CHECK(4, KIND(*pc == OP_lastore ? TYPE_LONG : TYPE_DOUBLE));
    std::memcpy(arrayData(arr) + 8 * uint32_t(ix), sp - 2, 8); sp -= 4; pc++; NEXT;
  // Object and array-of-arrays elements both take handles.
  CASE(aastore)
    ARRAY_CHECK(3, KIND(TYPE_OBJECT) || KIND(TYPE_ARRAY));
    // A null value skips the type check; any reference array takes null.
    if (sp[-1]) {
      SAVE_PC();
      // The check may load classes, which can raise; a raised exception wins over
      // ArrayStoreException.
      if (!arrayStoreAllowed(arr, sp[-1]) || interp.pendingException) {
        if (!interp.pendingException)
          throwByName("java/lang/ArrayStoreException", objectClassName(handleToPointer(sp[-1])).c_str());
        goto exception;
      }
      // The array's address is taken again from its handle after the check, which may have run
      // class loading.
      arr = handleToPointer(sp[-3]);
    }
    reinterpret_cast<uint32_t*>(arrayData(arr))[ix] = sp[-1]; sp -= 3; pc++; NEXT;
  // Only the low byte of the int is stored, e.g. 256 stores 0.
  CASE(bastore) ARRAY_CHECK(3, KIND(TYPE_BYTE) || KIND(TYPE_BOOLEAN)); arrayData(arr)[ix] = uint8_t(sp[-1]); sp -= 3; pc++; NEXT;
  // The low 16 bits are stored for both chars and shorts.
  CASE(castore) CASE(sastore) {
    ARRAY_CHECK(3, KIND(*pc == OP_castore ? TYPE_CHAR : TYPE_SHORT));
    uint16_t c = uint16_t(sp[-1]);
    std::memcpy(arrayData(arr) + 2 * uint32_t(ix), &c, 2);
    sp -= 3; pc++; NEXT;
  }

  CASE(pop) sp--; pc++; NEXT;
  // The lock stays on the stack until entry succeeds, so a retry after awaiting finds it there.
  CASE(monitorenter)
    h = sp[-1];
    if (UNLIKELY(!h)) THROW_NPE();
    // An entry by the current owner, or of a free monitor, completes at once.
    if (LIKELY(monitorTryEnter(h, monitorCurrentOwner()))) {
      sp--;
      pc++;
      NEXT;
    }
    // Owned by another thread: run Thread.awaitMonitor, which returns to
    // this instruction to try again.
    SAVE_PC();
    // h holds the lock for monitor_busy.
    goto monitor_busy;
  CASE(monitorexit)
    h = sp[-1];
    if (UNLIKELY(!h)) THROW_NPE();
    // Exiting a monitor the current owner does not hold raises.
    if (UNLIKELY(!monitorExit(h, monitorCurrentOwner()))) THROW("java/lang/IllegalMonitorStateException", nullptr);
    sp--;
    pc++;
    NEXT;
  CASE(pop2) sp -= 2; pc++; NEXT;
  CASE(dup) sp[0] = sp[-1]; sp++; pc++; NEXT;
  // Example: ..., a, b becomes ..., b, a, b.
  CASE(dup_x1) sp[0] = sp[-1]; sp[-1] = sp[-2]; sp[-2] = sp[0]; sp++; pc++; NEXT;
  // Example: ..., a, b, c becomes ..., c, a, b, c.
  CASE(dup_x2) sp[0] = sp[-1]; sp[-1] = sp[-2]; sp[-2] = sp[-3]; sp[-3] = sp[0]; sp++; pc++; NEXT;
  // Example: ..., a, b becomes ..., a, b, a, b.
  CASE(dup2) sp[0] = sp[-2]; sp[1] = sp[-1]; sp += 2; pc++; NEXT;
  // Example: ..., a, b, c becomes ..., b, c, a, b, c.
  CASE(dup2_x1)
    sp[1] = sp[-1]; sp[0] = sp[-2]; sp[-1] = sp[-3]; sp[-3] = sp[0]; sp[-2] = sp[1]; sp += 2; pc++; NEXT;
  // Example: ..., a, b, c, d becomes ..., c, d, a, b, c, d.
  CASE(dup2_x2)
    sp[1] = sp[-1]; sp[0] = sp[-2]; sp[-1] = sp[-3]; sp[-2] = sp[-4]; sp[-4] = sp[0]; sp[-3] = sp[1];
    sp += 2; pc++; NEXT;
  CASE(swap) w = sp[-1]; sp[-1] = sp[-2]; sp[-2] = w; pc++; NEXT;

  // Unsigned arithmetic wraps as Java's int does: 2147483647 + 1 gives -2147483648.
  CASE(iadd) sp--; sp[-1] = sp[-1] + sp[0]; pc++; NEXT;
  CASE(isub) sp--; sp[-1] = sp[-1] - sp[0]; pc++; NEXT;
  CASE(imul) sp--; sp[-1] = sp[-1] * sp[0]; pc++; NEXT;
  // Division by -1 is done as a negation in unsigned arithmetic, so the int minimum / -1 gives the
  // int minimum instead of overflowing.
  CASE(idiv)
    b = int32_t(sp[-1]);
    if (UNLIKELY(b == 0)) THROW_DIV0();
    a = int32_t(sp[-2]); sp--;
    sp[-1] = b == -1 ? uint32_t(0) - uint32_t(a) : uint32_t(a / b); pc++; NEXT;
  // Any remainder by -1 is 0, which also avoids the overflowing int minimum % -1.
  CASE(irem)
    b = int32_t(sp[-1]);
    if (UNLIKELY(b == 0)) THROW_DIV0();
    a = int32_t(sp[-2]); sp--;
    sp[-1] = b == -1 ? 0u : uint32_t(a % b); pc++; NEXT;
  // Negation in unsigned arithmetic: the int minimum stays the int minimum.
  CASE(ineg) sp[-1] = 0u - sp[-1]; pc++; NEXT;
  CASE(iand) sp--; sp[-1] &= sp[0]; pc++; NEXT;
  CASE(ior) sp--; sp[-1] |= sp[0]; pc++; NEXT;
  CASE(ixor) sp--; sp[-1] ^= sp[0]; pc++; NEXT;
  // Only the low five bits of the count are used: a shift by 33 shifts by 1.
  CASE(ishl) sp--; sp[-1] = sp[-1] << (sp[0] & 31); pc++; NEXT;
  CASE(ishr) sp--; sp[-1] = uint32_t(int32_t(sp[-1]) >> (sp[0] & 31)); pc++; NEXT;
  // The unsigned shift brings in zeros: -1 >>> 28 gives 15.
  CASE(iushr) sp--; sp[-1] = sp[-1] >> (sp[0] & 31); pc++; NEXT;

  // Longs take two slots each; unsigned arithmetic wraps like Java's long.
  CASE(ladd) sp -= 2; putLong(sp - 2, int64_t(uint64_t(getLong(sp - 2)) + uint64_t(getLong(sp)))); pc++; NEXT;
  CASE(lsub) sp -= 2; putLong(sp - 2, int64_t(uint64_t(getLong(sp - 2)) - uint64_t(getLong(sp)))); pc++; NEXT;
  CASE(lmul) sp -= 2; putLong(sp - 2, int64_t(uint64_t(getLong(sp - 2)) * uint64_t(getLong(sp)))); pc++; NEXT;
  // The divisor is the top two slots, the dividend the two below; the result replaces the
  // dividend.
  CASE(ldiv)
    lb = getLong(sp - 2);
    if (UNLIKELY(lb == 0)) THROW_DIV0();
    la = getLong(sp - 4); sp -= 2;
    // Division by -1 negates in unsigned arithmetic, so the long minimum / -1 stays the long
    // minimum.
    putLong(sp - 2, lb == -1 ? int64_t(0 - uint64_t(la)) : la / lb); pc++; NEXT;
  CASE(lrem)
    lb = getLong(sp - 2);
    if (UNLIKELY(lb == 0)) THROW_DIV0();
    la = getLong(sp - 4); sp -= 2;
    // Any remainder by -1 is 0.
    putLong(sp - 2, lb == -1 ? 0 : la % lb); pc++; NEXT;
  CASE(lneg) putLong(sp - 2, int64_t(0 - uint64_t(getLong(sp - 2)))); pc++; NEXT;
  CASE(land) sp -= 2; putLong(sp - 2, getLong(sp - 2) & getLong(sp)); pc++; NEXT;
  CASE(lor) sp -= 2; putLong(sp - 2, getLong(sp - 2) | getLong(sp)); pc++; NEXT;
  CASE(lxor) sp -= 2; putLong(sp - 2, getLong(sp - 2) ^ getLong(sp)); pc++; NEXT;
  // The shift count is a single int slot, so only one slot is popped; only the low six bits count.
  CASE(lshl) sp--; putLong(sp - 2, int64_t(uint64_t(getLong(sp - 2)) << (sp[0] & 63))); pc++; NEXT;
  CASE(lshr) sp--; putLong(sp - 2, getLong(sp - 2) >> (sp[0] & 63)); pc++; NEXT;
  // The unsigned shift brings in zeros.
  CASE(lushr) sp--; putLong(sp - 2, int64_t(uint64_t(getLong(sp - 2)) >> (sp[0] & 63))); pc++; NEXT;

  CASE(fadd) sp--; putFloat(sp - 1, getFloat(sp - 1) + getFloat(sp)); pc++; NEXT;
  CASE(fsub) sp--; putFloat(sp - 1, getFloat(sp - 1) - getFloat(sp)); pc++; NEXT;
  CASE(fmul) sp--; putFloat(sp - 1, getFloat(sp - 1) * getFloat(sp)); pc++; NEXT;
  CASE(fdiv)
    fb = getFloat(sp - 1);
    if (UNLIKELY(fb == 0.0f)) THROW_DIV0();
    sp--; putFloat(sp - 1, getFloat(sp - 1) / fb); pc++; NEXT;
  CASE(frem)
    fb = getFloat(sp - 1);
    if (UNLIKELY(fb == 0.0f)) THROW_DIV0();
    // floatRemainder keeps the truncated-quotient form while the quotient fits an int.
    sp--; putFloat(sp - 1, floatRemainder(getFloat(sp - 1), fb)); pc++; NEXT;
  CASE(fneg) putFloat(sp - 1, -getFloat(sp - 1)); pc++; NEXT;
  CASE(dadd) sp -= 2; putDouble(sp - 2, getDouble(sp - 2) + getDouble(sp)); pc++; NEXT;
  CASE(dsub) sp -= 2; putDouble(sp - 2, getDouble(sp - 2) - getDouble(sp)); pc++; NEXT;
  CASE(dmul) sp -= 2; putDouble(sp - 2, getDouble(sp - 2) * getDouble(sp)); pc++; NEXT;
  CASE(ddiv)
    db = getDouble(sp - 2);
    if (UNLIKELY(db == 0.0)) THROW_DIV0();
    sp -= 2; putDouble(sp - 2, getDouble(sp - 2) / db); pc++; NEXT;
  CASE(drem)
    db = getDouble(sp - 2);
    if (UNLIKELY(db == 0.0)) THROW_DIV0();
    sp -= 2; putDouble(sp - 2, std::fmod(getDouble(sp - 2), db)); pc++; NEXT;
  // Negating a double only changes its sign, so -0.0 and NaN follow IEEE.
  CASE(dneg) putDouble(sp - 2, -getDouble(sp - 2)); pc++; NEXT;

  // The increment is a signed byte: 0xFF adds -1.
  CASE(iinc) locals[pc[1]] += uint32_t(int32_t(int8_t(pc[2]))); pc += 3; NEXT;
  // The int is sign-extended to a long that takes one more slot.
  CASE(i2l) putLong(sp - 1, int32_t(sp[-1])); sp++; pc++; NEXT;
  CASE(i2f) putFloat(sp - 1, float(int32_t(sp[-1]))); pc++; NEXT;
  CASE(i2d) putDouble(sp - 1, double(int32_t(sp[-1]))); sp++; pc++; NEXT;
  CASE(l2i) sp--; pc++; NEXT;
  CASE(l2f) sp--; putFloat(sp - 1, float(getLong(sp - 1))); pc++; NEXT;
  CASE(l2d) putDouble(sp - 2, double(getLong(sp - 2))); pc++; NEXT;
  // floatToInt gives 0 for NaN and saturates out-of-range values.
  CASE(f2i) sp[-1] = uint32_t(floatToInt(double(getFloat(sp - 1)))); pc++; NEXT;
  // The long result takes one more slot than the float.
  CASE(f2l) putLong(sp - 1, floatToLong(double(getFloat(sp - 1)))); sp++; pc++; NEXT;
  CASE(f2d) putDouble(sp - 1, double(getFloat(sp - 1))); sp++; pc++; NEXT;
  // Two slots in, one out; NaN gives 0 and large values saturate.
  CASE(d2i) sp--; sp[-1] = uint32_t(floatToInt(getDouble(sp - 1))); pc++; NEXT;
  // Saturating as for floats; the slot count is unchanged.
  CASE(d2l) putLong(sp - 2, floatToLong(getDouble(sp - 2))); pc++; NEXT;
  CASE(d2f) sp--; putFloat(sp - 1, float(getDouble(sp - 1))); pc++; NEXT;
  // Example: 200 becomes -56.
  CASE(i2b) sp[-1] = uint32_t(int32_t(int8_t(sp[-1]))); pc++; NEXT;
  // Example: 0x12345 becomes 0x2345.
  CASE(i2c) sp[-1] = sp[-1] & 0xFFFF; pc++; NEXT;
  // Example: 40000 becomes -25536.
  CASE(i2s) sp[-1] = uint32_t(int32_t(int16_t(sp[-1]))); pc++; NEXT;

  CASE(lcmp)
    lb = getLong(sp - 2); la = getLong(sp - 4); sp -= 3;
    // Two longs (four slots) become one int: 1 when greater, -1 when less, 0 when equal.
    sp[-1] = uint32_t(int32_t(la > lb) - int32_t(la < lb)); pc++; NEXT;
  // An unordered compare (a NaN operand) gives -1 for the "l" forms and +1
  // for the "g" forms, so that every comparison with NaN (==, <, >, <=, >=)
  // is false whichever branch the compiler chose.
  CASE(fcmpl) CASE(fcmpg)
    fb = getFloat(sp - 1); fa = getFloat(sp - 2); sp--;
    // Example: fa = 1.0 and fb = NaN: none of the three tests holds, so fcmpg pushes 1 and fcmpl
    // pushes -1.
    sp[-1] = uint32_t(fa > fb ? 1 : fa < fb ? -1 : fa == fb ? 0 : (*pc == OP_fcmpg ? 1 : -1)); pc++; NEXT;
  CASE(dcmpl) CASE(dcmpg)
    db = getDouble(sp - 2); da = getDouble(sp - 4); sp -= 3;
    // The same rule for doubles, taking four slots down to one.
    sp[-1] = uint32_t(da > db ? 1 : da < db ? -1 : da == db ? 0 : (*pc == OP_dcmpg ? 1 : -1)); pc++; NEXT;

// Offsets count from the branch instruction itself; only taken branches count toward the time
// slice.
#define BRANCH_IF(cond)                                 \
  do {                                                  \
    if (cond) {                                         \
      pc += s16(pc + 1);                                \
      if (UNLIKELY(--slice == 0)) goto slice_point;     \
    } else {                                            \
      pc += 3;                                          \
    }                                                   \
    NEXT;                                               \
  } while (0)
  CASE(ifeq) sp--; BRANCH_IF(int32_t(sp[0]) == 0);
  CASE(ifne) sp--; BRANCH_IF(int32_t(sp[0]) != 0);
  CASE(iflt) sp--; BRANCH_IF(int32_t(sp[0]) < 0);
  CASE(ifge) sp--; BRANCH_IF(int32_t(sp[0]) >= 0);
  CASE(ifgt) sp--; BRANCH_IF(int32_t(sp[0]) > 0);
  CASE(ifle) sp--; BRANCH_IF(int32_t(sp[0]) <= 0);
  // References compare as handles, null being 0.
  CASE(ifnull) sp--; BRANCH_IF(sp[0] == 0);
  CASE(ifnonnull) sp--; BRANCH_IF(sp[0] != 0);
  // References compare equal when their handles are equal.
  CASE(if_icmpeq) CASE(if_acmpeq) sp -= 2; BRANCH_IF(sp[0] == sp[1]);
  CASE(if_icmpne) CASE(if_acmpne) sp -= 2; BRANCH_IF(sp[0] != sp[1]);
  CASE(if_icmplt) sp -= 2; BRANCH_IF(int32_t(sp[0]) < int32_t(sp[1]));
  CASE(if_icmpge) sp -= 2; BRANCH_IF(int32_t(sp[0]) >= int32_t(sp[1]));
  CASE(if_icmpgt) sp -= 2; BRANCH_IF(int32_t(sp[0]) > int32_t(sp[1]));
  CASE(if_icmple) sp -= 2; BRANCH_IF(int32_t(sp[0]) <= int32_t(sp[1]));
  CASE(goto_) pc += s16(pc + 1); if (UNLIKELY(--slice == 0)) goto slice_point; NEXT;
  // goto_w's 32-bit offset is also relative to the instruction.
  CASE(goto_w) pc += s32(pc + 1); if (UNLIKELY(--slice == 0)) goto slice_point; NEXT;
  // The return address pushed is an offset from the start of the code, the one ret reads back from
  // a local.
  CASE(jsr) *sp++ = uint32_t(pc + 3 - code); pc += s16(pc + 1); NEXT;
  CASE(jsr_w) *sp++ = uint32_t(pc + 5 - code); pc += s32(pc + 1); NEXT;
  CASE(ret)
    idx = pc[1];
  do_ret:
    w = locals[idx];
    // A return address outside the method's code is refused rather than followed.
    if (UNLIKELY(w >= codeInfo(method).length)) THROW("java/lang/VerifyError", "ret target outside the code");
    pc = code + w;
    NEXT;
  CASE(tableswitch) {
    // Operands start at the next 4-byte boundary after the opcode, counted from the start of the
    // code. Example: an opcode at offset 5 has its default at offset 8.
    const uint8_t* p = code + ((uint32_t(pc - code) + 4) & ~3u);
    int32_t def = s32(p), low = s32(p + 4), high = s32(p + 8);
    ix = int32_t(*--sp);
    if (ix < low || ix > high) pc += def;
    else pc += s32(p + 12 + 4 * uint32_t(int64_t(ix) - low));
    NEXT;
  }
  CASE(lookupswitch) {
    const uint8_t* at = pc;
    // Operands are aligned as for tableswitch: default, pair count, then 8-byte (key, offset)
    // pairs.
    const uint8_t* p = code + ((uint32_t(pc - code) + 4) & ~3u);
    int32_t def = s32(p), npairs = s32(p + 4);
    ix = int32_t(*--sp);
    // The default jump stands unless a key matches.
    pc = at + def;
    if (npairs > 0) {
      // A binary search over the pairs, whose keys are taken to be in ascending order; high is one
      // past the last candidate.
      uint32_t low = 0, high = uint32_t(npairs), middle = high / 2;
      for (;;) {
        int32_t key = s32(p + 8 + 8 * middle);
        if (key == ix) {
          pc = at + s32(p + 12 + 8 * middle);
          break;
        }
        // When middle reaches low no candidate is left. Example: keys {1, 5, 9} and ix = 7: middle
        // 1 (5) sets low = 1, middle 2 (9) sets high = 2, middle 1 equals low and the default is
        // taken.
        if (middle == low) break;
        if (ix < key) high = middle;
        else low = middle;
        middle = (low + high) / 2;
      }
    }
    NEXT;
  }

  // Returns from bytecode into the bytecode frame below: the frame and its
  // call record go, the result lands on the caller's operand stack. The
  // activation's last frame, a reflective caller and a coroutine switch at
  // this exit take the general path at `leave`.
#define RETURN_WORDS(N)                                                                          \
  {                                                                                              \
    const uint32_t frameBase_ = uint32_t(locals - S);                                            \
    Var* const rec_ = locals - CALL_RECORD_SLOTS;                                                \
    const uint32_t callerTop_ = rec_[3];                                                         \
    if (UNLIKELY(frameBase_ == act.base + CALL_RECORD_SLOTS ||                                   \
                 (callerTop_ & (CALLER_TOP_INVOKE | CALLER_TOP_NEW_INSTANCE)) || interp.yieldRequested || \
                 (methodFlags(method) & ACC_SYNCHRONIZED))) {                                      \
      if ((N) > 0) rv[0] = sp[-(N)];                                                             \
      if ((N) > 1) rv[1] = sp[-1];                                                               \
      rvCount = (N);                                                                             \
      nativeFrame = false;                                                                       \
      goto leave;                                                                                \
    }                                                                                            \
    interp.dispatchingException = 0;                                                             \
    const Var r0_ = (N) > 0 ? sp[-(N)] : 0, r1_ = (N) > 1 ? sp[-1] : 0;                          \
    const uint32_t returnPc_ = rec_[1], callerLocals_ = rec_[2];                                 \
    rec_[0] = rec_[1] = rec_[2] = rec_[3] = 0;                                                   \
    st->count = frameBase_ - CALL_RECORD_SLOTS;                                                  \
    method = wordMethod(S[st->count - 2]);                                                       \
    cls = static_cast<ClassRec*>(platWordAddress(S[st->count - 1]));                             \
    code = methodCode(method) + 8;                                                               \
    locals = S + callerLocals_;                                                                  \
    sp = S + callerTop_;                                                                         \
    if ((N) > 0) *sp++ = r0_;                                                                    \
    if ((N) > 1) *sp++ = r1_;                                                                    \
    pc = code + returnPc_;                                                                       \
    NEXT;                                                                                        \
  }
  // The general exit is taken when the frame is the activation's first, when the caller record is
  // marked reflective, when a yield is requested or when the method is synchronized, since leave
  // releases the monitor. The caller's code is methodCode + 8, past the 8-byte header that holds
  // its maximum stack and locals.
  CASE(ireturn) CASE(freturn) CASE(areturn) RETURN_WORDS(1)
  CASE(lreturn) CASE(dreturn) RETURN_WORDS(2)
  CASE(return_) RETURN_WORDS(0)
#undef RETURN_WORDS

  // Field access, one body per instruction so that the static/instance and
  // read/write choices are made by the compiler, not on every execution. The
  // operand cache gives the storage or slot; the first execution resolves
  // the reference and fills it.
#define FIELD_FAST(WANT_STATIC, IS_GET, WIDE)                                                               \
  do {                                                                                                      \
    if (WANT_STATIC) {                                                                                      \
      uint32_t* const at_ = static_cast<uint32_t*>(const_cast<void*>(site->pointer));                       \
      if (IS_GET) {                                                                                         \
        sp[0] = at_[0];                                                                                     \
        if (WIDE) sp[1] = at_[1];                                                                           \
        sp += (WIDE) ? 2 : 1;                                                                               \
      } else {                                                                                              \
        sp -= (WIDE) ? 2 : 1;                                                                               \
        at_[0] = sp[0];                                                                                     \
        if (WIDE) at_[1] = sp[1];                                                                           \
      }                                                                                                     \
      pc += 3;                                                                                              \
      NEXT;                                                                                                 \
    }                                                                                                       \
    const ObjHandle object_ = (IS_GET) ? sp[-1] : sp[(WIDE) ? -3 : -2];                                     \
    if (UNLIKELY(!object_)) break;                                                                          \
    uint32_t* const o_ = handleToPointer(object_);                                                          \
    if (UNLIKELY((o_[0] & ~1u) != site->receiver)) break;                                                   \
    const uint32_t at_ = site->a + 1;                                                                       \
    if (IS_GET) {                                                                                           \
      sp[-1] = o_[at_];                                                                                     \
      if (WIDE) sp[0] = o_[at_ + 1], sp++;                                                                  \
    } else {                                                                                                \
      o_[at_] = sp[(WIDE) ? -2 : -1];                                                                       \
      if (WIDE) o_[at_ + 1] = sp[-1];                                                                       \
      sp -= (WIDE) ? 3 : 2;                                                                                 \
    }                                                                                                       \
    pc += 3;                                                                                                \
    NEXT;                                                                                                   \
  } while (0)

#define FIELD_ACCESS(WANT_STATIC, IS_GET)                                                                   \
  {                                                                                                         \
    idx = loadBE16(pc + 1);                                                                                 \
    site = execSiteAt(cls, idx);                                                                            \
    /* The cached case, one body per width; anything else (null, another */                                 \
    /* object class, no record yet) takes the general body below. */                                        \
    if (LIKELY(site != nullptr)) {                                                                          \
      if (site->kind == ((WANT_STATIC) ? SITE_STATIC_FIELD : SITE_INSTANCE_FIELD))                          \
        FIELD_FAST(WANT_STATIC, IS_GET, false);                                                             \
      else if (site->kind == ((WANT_STATIC) ? SITE_STATIC_WIDE_FIELD : SITE_INSTANCE_WIDE_FIELD))           \
        FIELD_FAST(WANT_STATIC, IS_GET, true);                                                              \
    }                                                                                                       \
    uint32_t slot = 0;                                                                                      \
    if (LIKELY(site && site->kind == ((WANT_STATIC) ? SITE_STATIC_FIELD : SITE_INSTANCE_FIELD))) {          \
      slot = site->a;                                                                                       \
      storage = static_cast<uint32_t*>(const_cast<void*>(site->pointer));                                   \
      isWide = false;                                                                                       \
    } else if (LIKELY(site && site->kind == ((WANT_STATIC) ? SITE_STATIC_WIDE_FIELD : SITE_INSTANCE_WIDE_FIELD))) { \
      slot = site->a;                                                                                       \
      storage = static_cast<uint32_t*>(const_cast<void*>(site->pointer));                                   \
      isWide = true;                                                                                        \
    } else {                                                                                                \
      SAVE_PC();                                                                                            \
      cw = resolvedCacheWord(cls, idx);                                                                     \
      field = cw ? static_cast<FieldRec*>(cacheDecodeAddress(cw)) : resolveFieldRef(cls, idx, nullptr);    \
      if (UNLIKELY(!field)) {                                                                               \
        if (!interp.pendingException) throwByName("java/lang/NoSuchFieldError", nullptr);                  \
        goto exception;                                                                                     \
      }                                                                                                     \
      const uint16_t flags = fieldFlags(field);                                                             \
      if (UNLIKELY(((flags & ACC_STATIC) != 0) != (WANT_STATIC)))                                           \
        THROW("java/lang/IncompatibleClassChangeError", nullptr);                                           \
      isWide = (flags & FIELD_WIDE) != 0;                                                                   \
      slot = fieldSlot(field);                                                                              \
      storage = (WANT_STATIC) ? fieldStaticStorage(field) : nullptr;                                        \
      if (UNLIKELY((WANT_STATIC) && !storage)) THROW("java/lang/NoSuchFieldError", nullptr);                \
      if ((site = execSiteToFill(cls, idx))) {                                                              \
        site->a = slot;                                                                                     \
        site->receiver = 1; /* no object's class word: arrays give 0, classes are even */                   \
        site->pointer = storage;                                                                            \
        site->kind = (WANT_STATIC) ? (isWide ? SITE_STATIC_WIDE_FIELD : SITE_STATIC_FIELD)                  \
                                   : (isWide ? SITE_INSTANCE_WIDE_FIELD : SITE_INSTANCE_FIELD);             \
      }                                                                                                     \
    }                                                                                                       \
    if (WANT_STATIC) {                                                                                      \
      if (IS_GET) {                                                                                         \
        sp[0] = storage[0];                                                                                 \
        if (isWide) sp[1] = storage[1];                                                                     \
        sp += isWide ? 2 : 1;                                                                               \
      } else {                                                                                              \
        sp -= isWide ? 2 : 1;                                                                               \
        storage[0] = sp[0];                                                                                 \
        if (isWide) storage[1] = sp[1];                                                                     \
      }                                                                                                     \
    } else {                                                                                                \
      const uint32_t words = isWide ? 2 : 1;                                                                \
      h = (IS_GET) ? sp[-1] : sp[-1 - int(words)];                                                          \
      if (UNLIKELY(!h)) THROW_NPE();                                                                        \
      arr = handleToPointer(h);                                                                             \
      /* An instance field outside the object (a field of an unrelated class */                             \
      /* named by bad bytecode) is refused rather than touching other memory. */                            \
      /* The record remembers the last class that passed this check. */                                     \
      const uint32_t objectClass = arr[0] & ~1u;                                                            \
      if (UNLIKELY(!site || objectClass != site->receiver)) {                                               \
        if (UNLIKELY(isArrayBlock(arr) || slot + words > classOf(arr)->instanceWords))                      \
          THROW("java/lang/IncompatibleClassChangeError", nullptr);                                         \
        if (site) site->receiver = objectClass;                                                             \
      }                                                                                                     \
      if (IS_GET) {                                                                                         \
        sp[-1] = arr[slot + 1];                                                                             \
        if (isWide) sp[0] = arr[slot + 2], sp++;                                                            \
      } else {                                                                                              \
        arr[slot + 1] = sp[-int(words)];                                                                    \
        if (isWide) arr[slot + 2] = sp[-1];                                                                 \
        sp -= words + 1;                                                                                    \
      }                                                                                                     \
    }                                                                                                       \
    pc += 3;                                                                                                \
    NEXT;                                                                                                   \
  }
  CASE(getstatic) FIELD_ACCESS(true, true)
  CASE(putstatic) FIELD_ACCESS(true, false)
  CASE(getfield) FIELD_ACCESS(false, true)
  CASE(putfield) FIELD_ACCESS(false, false)
#undef FIELD_ACCESS
#undef FIELD_FAST

  // Calls: the operand cache gives the method this call entered last time
  // (for the same receiver class, when there is a receiver); anything else
  // takes the full path at `invoke`.
#define INVOKE_CACHED(OP, LENGTH, HAS_RECEIVER)                                                     \
  {                                                                                                 \
    SAVE_PC();                                                                                      \
    site = execSiteAt(cls, loadBE16(pc + 1));                                                       \
    if (LIKELY(site && site->op == (OP))) {                                                         \
      const uint32_t n_ = site->argSlots;                                                           \
      if (HAS_RECEIVER) {                                                                           \
        h = sp[-int(n_)];                                                                           \
        if (UNLIKELY(!h)) THROW_NPE();                                                              \
        /* An array's word 0 is 0 or 1, never a class word. */                                      \
        const uint32_t receiver_ = handleToPointer(h)[0] & ~1u;                                     \
        if (site->receiver && receiver_ != site->receiver) {                                        \
          const uint32_t key_ = uint32_t(loadBE16(pc + 1)) + 1;                                     \
          site = execSiteOverflow(cls, key_ - 1, receiver_);                                        \
          if (site->overflowKey != key_ || site->op != (OP) || site->receiver != receiver_) goto invoke; \
        }                                                                                           \
      }                                                                                             \
      if (LIKELY(site->kind == SITE_INVOKE_BYTECODE))                                               \
        ENTER_FRAME(n_, LENGTH, site->a & 0xFFFF, site->a >> 16, static_cast<const uint8_t*>(site->pointer), \
                    site->b, site->c);                                                              \
      if (site->kind == SITE_INVOKE_SKIP) {                                                         \
        sp -= n_;                                                                                   \
        pc += (LENGTH);                                                                             \
        NEXT;                                                                                       \
      }                                                                                             \
      if (UNLIKELY(site->kind != SITE_INVOKE_NATIVE)) goto invoke;                                  \
      op = (OP);                                                                                    \
      idx = loadBE16(pc + 1);                                                                       \
      instrLength = (LENGTH);                                                                       \
      target = wordMethod(site->b);                                                                 \
      targetClass = static_cast<ClassRec*>(platWordAddress(site->c));                               \
      nargs = int(n_) - ((HAS_RECEIVER) ? 1 : 0);                                                   \
      fromSite = true;                                                                              \
      goto invoke_target;                                                                           \
    }                                                                                               \
    goto invoke;                                                                                    \
  }
  CASE(invokestatic) INVOKE_CACHED(OP_invokestatic, 3, false)
  CASE(invokespecial) INVOKE_CACHED(OP_invokespecial, 3, true)
  CASE(invokevirtual) INVOKE_CACHED(OP_invokevirtual, 3, true)
  CASE(invokeinterface) INVOKE_CACHED(OP_invokeinterface, 5, true)
#undef INVOKE_CACHED

  // A linked call site runs as a static call of its method (indy.h).
  CASE(invokedynamic) {
    // Published first because linking may load classes and run initialisers.
    SAVE_PC();
    site = execSiteAt(cls, loadBE16(pc + 1));
    // A site already linked enters its method directly; its arguments carry no receiver, and the
    // instruction is 5 bytes long.
    if (LIKELY(site && site->op == OP_invokedynamic && site->kind == SITE_INVOKE_BYTECODE))
      ENTER_FRAME(site->argSlots, 5, site->a & 0xFFFF, site->a >> 16, static_cast<const uint8_t*>(site->pointer),
                  site->b, site->c);
    // Any other state links the site first.
    goto invoke_dynamic;
  }

  CASE(new_) {
    SAVE_PC();
    idx = loadBE16(pc + 1);
    // The class is resolved through the operand cache, so later executions skip resolution.
    refClass = classConstantRef(cls, idx);
    if (!refClass) {
      if (!interp.pendingException) throwByName("java/lang/InstantiationError", nullptr);
      goto exception;
    }
    // newObject may fail with or without an exception pending; without one, InstantiationError
    // names the class.
    h = newObject(refClass);
    if (!h) {
      if (!interp.pendingException) {
        uint32_t n;
        const uint8_t* name = className(refClass, &n);
        throwByName("java/lang/InstantiationError", javaClassName(name, n).c_str());
      }
      goto exception;
    }
    *sp++ = h;
    pc += 3;
    NEXT;
  }
  CASE(newarray) {
    ix = int32_t(sp[-1]);
    uint32_t code8 = pc[1];
    // The element code must lie between the boolean and long codes.
    if (UNLIKELY(code8 < TYPE_BOOLEAN || code8 > TYPE_LONG)) THROW("java/lang/VerifyError", "bad array type");
    // A negative count raises with the count as its message, e.g. "-3".
    if (ix < 0) {
      SAVE_PC();
      throwNegativeSize(ix);
      goto exception;
    }
    SAVE_PC();
    // The count is read from the stack and the handle replaces it.
    h = newArray(code8, ix);
    if (!h) goto exception;
    sp[-1] = h;
    pc += 2;
    NEXT;
  }
  CASE(anewarray) {
    SAVE_PC();
    idx = loadBE16(pc + 1);
    ix = int32_t(sp[-1]);
    // The count is checked before the class is resolved.
    if (ix < 0) {
      throwNegativeSize(ix);
      goto exception;
    }
    refClass = classConstantRef(cls, idx);
    h = 0;
    if (refClass) {
      h = newObjectArray(refClass, ix);
    } else if (!interp.pendingException) {
      uint32_t n = 0;
      const uint8_t* name = classRefName(cls, idx, &n);
      // An element constant that resolved to no class but names an array type makes an array of
      // arrays with null elements.
      if (name && n > 1 && name[0] == '[') h = newArrayOfArrays(reinterpret_cast<const char*>(name), int(n), ix);
    }
    // Both a failed resolution and a failed allocation end here with an exception pending.
    if (interp.pendingException) goto exception;
    sp[-1] = h;
    pc += 3;
    NEXT;
  }
  CASE(multianewarray) {
    SAVE_PC();
    idx = loadBE16(pc + 1);
    // The dimension count is one byte, so the 256 entries below always suffice.
    int dims = pc[3];
    uint32_t n = 0;
    const uint8_t* name = classRefName(cls, idx, &n);
    int32_t counts[256];
    // The counts lie in stack order: the outermost dimension is the lowest of the dims slots.
    for (int d = 0; d < dims; d++) counts[d] = int32_t(sp[-dims + d]);
    // Every count is checked before any array is made, so a negative one raises without
    // allocating.
    for (int d = 0; d < dims; d++)
      if (counts[d] < 0) {
        throwNegativeSize(counts[d]);
        goto exception;
      }
    h = 0;
    // The descriptor needs more characters than dimensions, e.g. "[[I" (3) for 2 dimensions.
    if (dims > 0 && name && n > uint32_t(dims) && name[0] == '[') h = multiArray(name, n, counts, dims);
    if (interp.pendingException) goto exception;
    // The counts are replaced by the single array.
    sp -= dims;
    *sp++ = h;
    pc += 4;
    NEXT;
  }
  CASE(arraylength)
    h = sp[-1];
    if (UNLIKELY(!h)) THROW_NPE();
    arr = handleToPointer(h);
    if (UNLIKELY(!isArrayBlock(arr))) THROW("java/lang/VerifyError", "not an array");
    // Word 2 of an array block is its length.
    sp[-1] = arr[2];
    pc++;
    NEXT;
  CASE(athrow)
    h = sp[-1];
    // Throwing null raises NullPointerException instead.
    if (!h) THROW_NPE();
    SAVE_PC();
    // The thrown object becomes the pending exception and handlers are searched from this
    // instruction.
    interp.pendingException = h;
    goto exception;
  CASE(checkcast) CASE(instanceof) {
    op = *pc;
    h = sp[-1];
    idx = loadBE16(pc + 1);
    // Null passes checkcast unchanged and is not an instance of anything.
    if (!h) {
      if (op == OP_instanceof) sp[-1] = 0;
      pc += 3;
      NEXT;
    }
    // The operand cache remembers the last class that passed the test.
    site = execSiteAt(cls, idx);
    // The masked class word of an object never equals 0, and arrays' words mask to 0, so only a
    // class already seen to pass hits here.
    if (site && site->kind == SITE_CLASS && site->receiver && (handleToPointer(h)[0] & ~1u) == site->receiver) {
      if (op == OP_instanceof) sp[-1] = 1;
      pc += 3;
      NEXT;
    }
    SAVE_PC();
    bool ok = typeTest(h, cls, idx);
    if (interp.pendingException) goto exception;  // the class could not be resolved
    // Only object classes are remembered, and only once the constant has a class record in the
    // operand cache.
    if (ok && !isArrayBlock(handleToPointer(h)) && classConstantRef(cls, idx) && (site = execSiteAt(cls, idx)))
      site->receiver = handleToPointer(h)[0] & ~1u;
    if (op == OP_instanceof) {
      sp[-1] = ok ? 1 : 0;
    } else if (ok) {
      arr = handleToPointer(h);
      if (!isArrayBlock(arr)) {
        // The one-entry cache that typeTest checks before resolving anything.
        exec.castClass = classOf(arr);
        exec.castIndex = idx;
        exec.castCaller = cls;
      }
    } else {
      // The message names both the object's class and the target, e.g. "class A cannot be cast to
      // class B".
      throwCastFailure(handleToPointer(h), cls, idx);
      goto exception;
    }
    pc += 3;
    NEXT;
  }
  CASE(wide) {
    op = pc[1];
    idx = loadBE16(pc + 2);
    // The wide forms take a 16-bit local index, so the whole instruction is 4 bytes (6 for iinc).
    switch (op) {
      case OP_iload: case OP_fload: case OP_aload: *sp++ = locals[idx]; pc += 4; NEXT;
      // A two-word local copies the slot and the next one.
      case OP_lload: case OP_dload: sp[0] = locals[idx]; sp[1] = locals[idx + 1]; sp += 2; pc += 4; NEXT;
      case OP_istore: case OP_fstore: case OP_astore: locals[idx] = *--sp; pc += 4; NEXT;
      case OP_lstore: case OP_dstore: sp -= 2; locals[idx] = sp[0]; locals[idx + 1] = sp[1]; pc += 4; NEXT;
      // The increment is a signed 16-bit value.
      case OP_iinc: locals[idx] += uint32_t(int32_t(s16(pc + 4))); pc += 6; NEXT;
      // ret reads its return address from the 16-bit local index already in idx.
      case OP_ret: goto do_ret;
      default:
        // Before any other opcode the prefix is ignored.
        pc++;
        NEXT;
    }
  }

#ifdef ZUB_USE_SWITCH
  default:
    // An opcode the table does not list ends up at bad_opcode.
    goto bad_opcode;
  }
#else
  }
  // The dispatch table's default entry, shared by every unlisted opcode.
  L_bad_opcode:
    goto bad_opcode;
#endif

// An invalid opcode raises no Java exception: it records a VM error and ends the activation with
// no result.
bad_opcode: {
  SAVE_PC();
  char detail[48];
  std::snprintf(detail, sizeof detail, "bad opcode %u", unsigned(*pc));
  // The class and the message text identify the faulting method's class and opcode.
  recordVmError(VM_ERR_BAD_OPCODE, cls, detail, int(std::strlen(detail)), nullptr, 0);
  act.resultCount = 0;
  return;
}
#if defined(ZUB_FUZZ_BUDGET) && !defined(ZUB_USE_SWITCH)
budget_spent: {
  SAVE_PC();
  // 24 is the length of the message.
  recordVmError(VM_ERR_BAD_OPCODE, cls, "instruction budget spent", 24, nullptr, 0);
  act.resultCount = 0;
  return;
}
#endif

  // ---- invocation ----
invoke_dynamic: {
  // invokedynamic has no receiver and a 5-byte instruction.
  op = OP_invokedynamic;
  SAVE_PC();
  fromSite = false;
  idx = loadBE16(pc + 1);
  instrLength = 5;
  {
    // Linking may define classes and run their initialisers, which may grow
    // (move) the coroutine's stack.
    const uint32_t spAt = uint32_t(sp - S), localsAt = uint32_t(locals - S);
    // Linking makes or finds the site's target class and method; on failure an exception is
    // pending.
    IndySite* linked = linkCallSite(cls, idx);
    // The stack may have moved while linking, so the registers are rebuilt from their offsets.
    if (exec.stack->slots != S) {
      LOAD_BASE();
      sp = S + spAt;
      locals = S + localsAt;
    }
    if (!linked) goto exception;
    // The target is called as a static method of the class linking produced.
    target = linked->target;
    targetClass = linked->targetClass;
    if (UNLIKELY(linked->packedWords)) {
      // Too many words for one call: the site passes them in two arrays.
      uint32_t arrays[2];
      // The top packedWords slots become two arrays that take the place of the arguments, matching
      // the packed descriptor's Object[] and int[] parameters.
      if (!packConcatArguments(linked, sp - linked->packedWords, arrays)) {
        if (!interp.pendingException) throwByName("java/lang/OutOfMemoryError", nullptr);
        goto exception;
      }
      sp -= linked->packedWords;
      sp[0] = arrays[0];
      sp[1] = arrays[1];
      sp += 2;
      fromSite = true;  // never cached: every execution packs again
    }
  }
  // The argument words come from the target's own descriptor, which after packing counts the two
  // arrays.
  nargs = methodArgWords(target);
  goto invoke_target;
}

// The full path: every invoke that missed the operand cache arrives here with pc at the
// instruction.
invoke: {
  op = *pc;
  SAVE_PC();
  fromSite = false;
  idx = loadBE16(pc + 1);
  // invokeinterface carries two extra operand bytes.
  instrLength = op == OP_invokeinterface ? 5 : 3;
  target = nullptr;
  targetClass = nullptr;
  refClass = nullptr;
  position = -1;
  nameRead = false;

  if (op == OP_invokeinterface) {
    // The interface's answer gives the argument words (to find the
    // receiver); the receiver's own class gives the method called.
    uint16_t ifIndex = isPooled(cls) ? 0 : memberClassIndex(cls, idx);
    if (isPooled(cls)) {
      uint16_t a16, b16;
      if (pooledMethodRef(cls, idx, &a16, &b16)) ifIndex = a16;
    }
    // The interface must resolve; failing that, NoSuchMethodError unless resolution itself raised.
    refClass = resolveClassRef(cls, ifIndex);
    if (!refClass) {
      if (!interp.pendingException) throwByName("java/lang/NoSuchMethodError", nullptr);
      goto exception;
    }
    // A first lookup through the interface itself, only to learn the argument count and spot
    // private methods.
    target = interfaceCall(cls, idx, refClass, &targetClass);
    if (target && (methodFlags(target) & ACC_PRIVATE) && methodOwner(target) == refClass) {
      // A private interface method (called by a member of the interface's
      // nest): that very method, whatever the receiver's class declares.
      targetClass = refClass;
      nargs = methodArgWords(target);
      // The receiver lies below the arguments.
      if (!sp[-nargs - 1]) THROW_NPE();
      goto invoke_target;
    }
    if (!target) {
      // Without a method the argument words come from the reference's descriptor.
      if (memberNameAndType(cls, idx, &mname, &mnameLength, &mdesc, &mdescLength)) {
        int words = 0;
        uint16_t mask = 0;
        parseDescriptorShape(mdesc, mdescLength, &words, &mask);
        nargs = words;
      } else {
        THROW("java/lang/NoSuchMethodError", nullptr);
      }
    } else {
      nargs = methodArgWords(target);
    }
    // The receiver sits below the argument words.
    h = sp[-nargs - 1];
    if (!h) THROW_NPE();
    arr = handleToPointer(h);
    // Arrays implement no interface methods here, so an array receiver always gives
    // NoSuchMethodError.
    target = isArrayBlock(arr) ? nullptr : interfaceCall(cls, idx, classOf(arr), &targetClass);
    if (!target) {
      char name[256] = {0};
      if (memberNameAndType(cls, idx, &mname, &mnameLength, &mdesc, &mdescLength)) {
        uint32_t n = mnameLength < 255 ? mnameLength : 255;
        std::memcpy(name, mname, n);
        name[n] = 0;
      }
      if (interp.pendingException) goto exception;
      THROW("java/lang/NoSuchMethodError", name);
    }
    // When the lookup gave no class, the method's declaring class is used.
    if (!targetClass) targetClass = methodOwner(target);
    goto invoke_target;
  }

  // Step 1: the method named by the reference.
  if (isPooled(cls)) {
    // A pooled reference without a method entry raises.
    if (!pooledMethodRef(cls, idx, &ciIndex, &miIndex)) THROW("java/lang/NoSuchMethodError", nullptr);
    refClass = classRef(cls, ciIndex);
    if (refClass) {
      position = miIndex;
      // The pooled form names the method by its index in the class's method index space.
      target = methodAt(refClass, miIndex, &targetClass);
    } else if (interp.pendingException) {
      goto exception;
    } else if (miIndex < ARRAY_METHOD_COUNT) {
      target = &arrayMethods[miIndex].method;
    }
  } else {
    // A resolved class-file reference caches the class index and method position, so the name is
    // not compared again.
    cw = resolvedCacheWord(cls, idx);
    if (cw) {
      ciIndex = cacheMethodClassIndex(cw);
      position = int(cacheMethodIndex(cw));
      refClass = classRef(cls, ciIndex);
      if (refClass) target = methodAt(refClass, uint32_t(position), &targetClass);
      // A cached position that yields no method is dropped and the reference is read by name.
      if (!target) position = -1;
    }
    if (!target) {
      // Only Methodref (10) and InterfaceMethodref (11) constants name methods.
      uint8_t tag = cpTag(cls, idx);
      if ((tag != 10 && tag != 11) || !memberNameAndType(cls, idx, &mname, &mnameLength, &mdesc, &mdescLength))
        THROW("java/lang/NoSuchMethodError", nullptr);
      nameRead = true;
      ciIndex = memberClassIndex(cls, idx);
      refClass = classRef(cls, ciIndex);
      if (!refClass) {
        if (interp.pendingException) goto exception;
        uint32_t n = 0;
        const uint8_t* cname = classRefName(cls, ciIndex, &n);
        // A class constant naming an array type looks the method up with no class, as the array
        // dispatch below does.
        if (cname && n > 0 && cname[0] == '[') target = lookupMethod(nullptr, mname, mnameLength, mdesc, mdescLength, true, nullptr);
      } else {
        // FIND_ALL searches the class's whole method index space, inherited methods included.
        position = findMethod(refClass, mname, mnameLength, mdesc, mdescLength, FIND_ALL);
        if (position >= 0) {
          target = methodAt(refClass, uint32_t(position), &targetClass);
          int32_t enc;
          // The position is cached only when it fits the cache word's encoding.
          if (target && cacheEncodeMethod(ciIndex, uint32_t(position), &enc)) setCacheWord(cls, idx, enc);
        } else if (op == OP_invokevirtual) {
          // Not in the named class's method index space (an abstract class
          // that leaves an interface method to its subclasses, or a default
          // method): look it up in the receiver's own class, superinterfaces
          // included (not cached).
          int words = 0;
          uint16_t mask = 0;
          parseDescriptorShape(mdesc, mdescLength, &words, &mask);
          // The receiver lies below the argument words the descriptor counts.
          h = sp[-words - 1];
          if (!h) THROW_NPE();
          arr = handleToPointer(h);
          if (!isArrayBlock(arr)) target = lookupMethod(classOf(arr), mname, mnameLength, mdesc, mdescLength, true, &targetClass);
          if (interp.pendingException) goto exception;
          position = -1;
          // The method found for this receiver class is called as is, without the virtual dispatch
          // below.
          if (target) goto have_target_exact;
        } else {
          // invokespecial or invokestatic of a method the class inherits from
          // a superinterface (a default method reached through super).
          target = lookupMethod(refClass, mname, mnameLength, mdesc, mdescLength, true, &targetClass);
          if (interp.pendingException) goto exception;
          position = -1;
          if (target) goto have_target_exact;
        }
      }
    }
  }
  // The message names the method only when its name was read.
  if (!target) {
    char name[256] = {0};
    if (nameRead) {
      uint32_t n = mnameLength < 255 ? mnameLength : 255;
      std::memcpy(name, mname, n);
      name[n] = 0;
    }
    THROW("java/lang/NoSuchMethodError", nameRead ? name : nullptr);
  }

  // Steps 2-4: receiver, Object.<init>, virtual dispatch.
  nargs = methodArgWords(target);
  // Every invoke but invokestatic needs a non-null receiver, also when the callee is native.
  if (op != OP_invokestatic) {
    h = sp[-nargs - 1];
    if (!h) THROW_NPE();
    // A constructor of the class at depth 0 does nothing: the call pops its receiver and arguments
    // and is cached as a skip, which the cached path repeats without a frame.
    if ((methodShape(target) & SHAPE_INITIALIZER) && targetClass && targetClass->depth == 0) {
      if ((site = execSiteToFill(cls, idx))) {
        *site = ExecSite{};
        site->argSlots = uint16_t(nargs + 1);
        site->op = op;
        site->kind = SITE_INVOKE_SKIP;
      }
      sp -= nargs + 1;
      pc += instrLength;
      NEXT;
    }
    // Virtual calls dispatch on the receiver; special calls keep the method the reference named.
    if (op == OP_invokevirtual) {
      arr = handleToPointer(h);
      if (isArrayBlock(arr)) {
        // The named method is not the root class's, so only array methods can serve an array
        // receiver.
        if (!targetClass || targetClass->depth != 0) {
          // Only java/lang/Object's methods exist for arrays.
          if (!isArrayMethod(target))
            THROW("java/lang/NoSuchMethodError", nullptr);
        } else {
          uint32_t n, d;
          const uint8_t* tn = cpUtf8(targetClass, methodNameIndex(target), &n);
          const uint8_t* td = cpUtf8(targetClass, methodDescIndex(target), &d);
          // A root-class method called on an array is replaced by the array method of the same
          // name and descriptor when one exists.
          MethodRec* am = lookupMethod(nullptr, tn, n, td, d, true, nullptr);
          // Object's final methods (wait, notify, notifyAll) run as they are.
          if (!am && !(methodFlags(target) & ACC_FINAL)) THROW("java/lang/NoSuchMethodError", nullptr);
          if (am) target = am;
        }
        // Array methods run with no class word in their frame.
        if (isArrayMethod(target)) targetClass = nullptr;
      } else if (position >= 0 && refClass &&
                 uint32_t(position) < uint32_t(refClass->vtableLength) + refClass->newVirtualCount) {
        ClassRec* rc = classOf(arr);
        if (rc != refClass) {
          ClassRec* decl = nullptr;
          // A receiver class without a method at that position keeps the named target.
          MethodRec* vm = methodAt(rc, uint32_t(position), &decl);
          if (vm) {
            target = vm;
            targetClass = decl;
          }
        }
      }
    }
  }
  goto invoke_target;

have_target_exact:
  // Reached from the lookups above, whose receiver was not yet checked.
  nargs = methodArgWords(target);
  if (op != OP_invokestatic && !sp[-nargs - 1]) THROW_NPE();

invoke_target:
  // Array methods have no declaring class; any other target without one gets its owner.
  if (!targetClass && !isArrayMethod(target))
    targetClass = methodOwner(target);
  {
    const uint16_t flags = methodFlags(target);
    // invokestatic and invokedynamic pass no receiver; the others add one slot.
    argSlots = uint32_t(nargs + (op == OP_invokestatic || op == OP_invokedynamic ? 0 : 1));
    if (flags & ACC_ABSTRACT) {
      char name[256];
      methodNameText(target, targetClass, name, sizeof name);
      THROW("java/lang/AbstractMethodError", name);
    }
    // What the cache may key this call on: nothing for static and special
    // calls, the receiver's class for the others (never an array's).
    uint32_t receiverWord = 0;
    // A synchronized method is never cached: its calls take this path,
    // which enters its monitor.
    bool cacheable = !fromSite && !(flags & ACC_SYNCHRONIZED);
    // The receiver's class word keys the cache for virtual and interface calls.
    if (op == OP_invokevirtual || op == OP_invokeinterface) {
      receiverWord = handleToPointer(sp[-int(argSlots)])[0] & ~1u;
      // An array's masked class word is 0, so calls on arrays are never cached.
      cacheable = cacheable && receiverWord != 0;
    }
    // A fresh record, or one for the same receiver class or another kind of call, is overwritten
    // in place; only a record already keyed on another receiver class diverts to the overflow
    // record.
    if (cacheable && (site = execSiteToFill(cls, idx)) && receiverWord && site->op == op && site->receiver &&
        site->receiver != receiverWord) {
      // The call has met another receiver class before: that record stays.
      site = execSiteOverflow(cls, idx, receiverWord);
      // Stored as index + 1 so that 0 still means no overflow record.
      overflowKey = idx + 1;
    } else {
      overflowKey = 0;
    }
    if (flags & ACC_NATIVE) {
      // A cached call keeps the function it bound (bindings never change).
      NativeFunc fn = fromSite && site->pointer ? reinterpret_cast<NativeFunc>(const_cast<void*>(site->pointer))
                                                : reinterpret_cast<NativeFunc>(bindNative(target, targetClass));
      // A failed binding leaves UnsatisfiedLinkError pending.
      if (!fn) goto exception;
      // The record keeps the bound function, method and class words and the receiver key for the
      // cached native path.
      if (cacheable && site) {
        *site = ExecSite{};
        site->pointer = reinterpret_cast<const void*>(fn);
        site->argSlots = uint16_t(argSlots);
        site->op = op;
        site->b = methodWord(target);
        site->c = classWord(targetClass);
        site->receiver = receiverWord;
        site->overflowKey = overflowKey;
        site->kind = SITE_INVOKE_NATIVE;
      }
      // The caller's operand top once its arguments are removed.
      const uint32_t callerTop = uint32_t(sp - S) - argSlots;
      const uint32_t frameWords = st->count - 2;  // the caller's method/class words
      // Arguments + 4 record slots + 3 words (count, method, class).
      if (!ensureRoom(argSlots + 7)) THROW("java/lang/StackOverflowError", nullptr);
      Var* base = S + st->count;
      std::memset(base, 0, sizeof(Var) * (argSlots + 7));
      Var* args = sp - argSlots;
      // callerPc is stored + 1 so that 0 means none; returnPc is the instruction after the call.
      base[0] = uint32_t(pc - code) + 1;
      base[1] = uint32_t(pc + instrLength - code);
      base[2] = uint32_t(locals - S);
      base[3] = callerTop;
      for (uint32_t i = 0; i < argSlots; i++) base[4 + i] = args[i];
      // The argument count word is where leave reads the native frame's size from. Example: 2
      // arguments make the frame 9 slots; leave removes 2 + 3, then the 4 record slots.
      base[4 + argSlots] = argSlots;
      base[5 + argSlots] = methodWord(target);
      base[6 + argSlots] = classWord(targetClass);
      // The caller's operand slots above its arguments hold nothing live.
      for (Var* z = sp; z < S + frameWords; z++) *z = 0;
      st->count += argSlots + 7;
      CoroutineRec* co = interp.currentCoroutine;
      Var res = 0;
      // The native receives the result cell and its first argument.
      Var* r = fn(&res, base + 4);
      // The native may have run other activations or coroutines, so the current coroutine, stack
      // and base pointer are restored.
      interp.currentCoroutine = co;
      exec.stack = st;
      LOAD_BASE();
      // A VM error or exit during the native ends the activation at once with no result.
      if (startup.vmError) {
        st->count = act.base;
        act.resultCount = 0;
        return;
      }
      if (startup.exiting) {
        st->count = act.base;
        act.resultCount = 0;
        return;
      }
      // A reflective native's target runs as a bytecode frame above the native's.
      if (UNLIKELY(exec.reflective.kind)) goto reflective_entry;
      rvCount = shapeReturnWords(methodShape(target));
      rv[0] = r ? *r : 0;
      rv[1] = interp.secondResultWord;
      nativeFrame = true;
      goto leave;
    }
    // The method's code starts with an 8-byte header; the bytecode begins after it.
    const uint8_t* targetCode = methodCode(target);
    if (!targetCode) THROW("java/lang/AbstractMethodError", nullptr);
    // Verification runs before the first entry; a failure leaves an exception pending.
    if (!verifyMethod(target, targetClass)) goto exception;
    // The header's first two big-endian u16 are the maximum operand stack and the number of
    // locals.
    const uint32_t maxStack = loadBE16(targetCode), maxLocals = loadBE16(targetCode + 2);
    const uint32_t targetWord = methodWord(target), targetClassWord = classWord(targetClass);
    if (UNLIKELY(flags & ACC_SYNCHRONIZED)) {
      SAVE_PC();
      // The arguments are still on the caller's stack, so the receiver is the first of them.
      h = methodMonitor(target, targetClass, sp - argSlots);
      if (!h) goto exception;
      // A monitor owned by another thread reruns this call after Thread.awaitMonitor.
      if (!monitorTryEnter(h, monitorCurrentOwner())) goto monitor_busy;
    }
    if (cacheable && site) {
      *site = ExecSite{};
      site->argSlots = uint16_t(argSlots);
      site->op = op;
      site->overflowKey = overflowKey;
      // Both sizes packed in one word, locals in the low 16 bits. Example: 3 locals and a stack of
      // 5 give 0x50003.
      site->a = maxLocals | (maxStack << 16);
      site->b = targetWord;
      site->c = targetClassWord;
      site->receiver = receiverWord;
      // The cached code pointer is past the header, so the cached path starts at the first
      // instruction.
      site->pointer = targetCode + 8;
      site->kind = SITE_INVOKE_BYTECODE;
    }
    ENTER_FRAME(argSlots, instrLength, maxLocals, maxStack, targetCode + 8, targetWord, targetClassWord);
  }
}

  // ---- a monitor owned by another thread ----
  // The current instruction (monitorenter, or the call of a synchronized
  // method) runs again when Thread.awaitMonitor returns to it. The window
  // thread runs no coroutine and cannot let the owner go on: it enters.
monitor_busy: {
  ClassRec* awaitClass = nullptr;
  // Only a coroutine can wait; without one the monitor is forced.
  MethodRec* await = interp.currentCoroutine ? awaitMonitorMethod(&awaitClass) : nullptr;
  const uint8_t* awaitCode = await ? methodCode(await) : nullptr;
  if (!awaitCode || !verifyMethod(await, awaitClass)) {
    if (interp.pendingException) goto exception;
    monitorForceEnter(h, monitorCurrentOwner());
    // A forced monitorenter completes like a successful one.
    if (*pc == OP_monitorenter) {
      sp--;
      pc++;
      NEXT;
    }
    // A synchronized method's frame is entered with its monitor now held.
    ENTER_FRAME(argSlots, instrLength, loadBE16(methodCode(target) + 2), loadBE16(methodCode(target)),
                methodCode(target) + 8, methodWord(target), classWord(targetClass));
  }
  // The await frame takes no arguments and has length 0, so its return address is this same
  // instruction, which runs again when the method returns.
  ENTER_FRAME(0, 0, loadBE16(awaitCode + 2), loadBE16(awaitCode), awaitCode + 8, methodWord(await),
              classWord(awaitClass));
}

  // ---- reflective entry above the native's frame ----
reflective_entry: {
  ReflectiveStart rs = exec.reflective;
  exec.reflective = ReflectiveStart{};
  CodeInfo rci = rs.method ? codeInfo(rs.method) : CodeInfo{};
  // The request must name a method with bytecode, whose argument slots fit its locals, and that
  // verifies.
  bool ok = !interp.pendingException && rci.bytecode && rs.slotCount >= 0 && rs.slotCount <= rci.maxLocals &&
            verifyMethod(rs.method, rs.cls);
  // Locals + operands + 4 record slots + 2 frame words.
  if (ok && !ensureRoom(uint32_t(rci.maxStack) + rci.maxLocals + 6)) {
    throwByName("java/lang/StackOverflowError", nullptr);
    ok = false;
  }
  // On failure the request's slots are freed and a pinned new object is released; the native's
  // frame is left as if it had returned nothing.
  if (!ok) {
    std::free(rs.slots);
    if (rs.kind == CALLER_TOP_NEW_INSTANCE) popNativeRef();
    if (!interp.pendingException) throwByName("java/lang/AbstractMethodError", nullptr);
    rvCount = 0;
    nativeFrame = true;
    goto leave;
  }
  // Making room may have moved the stack, so the registers are rebased.
  if (S != st->slots) {
    locals = st->slots + (locals - S);
    sp = st->slots + (sp - S);
    LOAD_BASE();
  }
  Var* rec = S + st->count;
  std::memset(rec, 0, sizeof(Var) * (uint32_t(rci.maxStack) + rci.maxLocals + 6));
  rec[0] = 1;  // not a native entry: the frame below is the reflective native's
  // The callerTop slot holds the request's kind, which routes the callee's return back through the
  // native's frame.
  rec[3] = rs.kind;
  Var* newLocals = rec + CALL_RECORD_SLOTS;
  for (int i = 0; i < rs.slotCount; i++) newLocals[i] = rs.slots[i];
  std::free(rs.slots);
  // Unlike ENTER_FRAME, returnPc and callerLocals stay 0; the return goes through leave, which
  // pops the native's frame.
  st->count += CALL_RECORD_SLOTS + rci.maxLocals + rci.maxStack + 2;
  S[st->count - 2] = methodWord(rs.method);
  S[st->count - 1] = classWord(rs.cls);
  // Entry here cannot wait, so the monitor is forced.
  if (methodFlags(rs.method) & ACC_SYNCHRONIZED) enterMethodMonitor(rs.method, rs.cls, newLocals);
  method = rs.method;
  cls = rs.cls;
  code = rci.bytecode;
  locals = newLocals;
  sp = locals + rci.maxLocals;
  pc = code;
  NEXT;
}

  // ---- the end of a time slice ----
  // Every EXEC_SLICE_CHECK_INTERVAL taken branches and calls: a thread's
  // coroutine whose slice is over is switched out here, before the
  // instruction at pc, and resumes there.
slice_point:
  // The counter restarts whether or not a switch happens.
  slice = EXEC_SLICE_CHECK_INTERVAL;
  // Only a coroutine's activation can be switched out here; execSliceSwitchHere decides whether
  // this one is.
  if (act.co && execSliceSwitchHere(act.co, st, act.base, pc)) {
    CoroutineRec* co = act.co;
    // A suspended coroutine is no longer dispatching any exception.
    interp.dispatchingException = 0;
    co->base = act.base;
    // Offsets, not pointers, are saved, so the stack may grow or move before the coroutine
    // resumes.
    co->locals = uint32_t(locals - S);
    co->top = uint32_t(sp - S);
    co->pc = uint32_t(pc - code);
    co->method = method;
    co->cls = cls;
    co->suspended = true;
    co->finished = false;
    // Marks this suspension as forced by the slice, unlike a yield at a frame exit.
    co->preempted = true;
    act.suspended = true;
    act.resultCount = 0;
    return;
  }
  NEXT;

  // ---- leaving a frame ----
leave: {
  interp.dispatchingException = 0;
  // The monitor of a synchronized bytecode frame is released on every exit, also while unwinding
  // an exception.
  if (!nativeFrame && UNLIKELY(methodFlags(method) & ACC_SYNCHRONIZED)) exitMethodMonitor(method, cls, locals);
  if (nativeFrame) {
    // A native frame's count word sits just below its method and class words; the frame is its
    // arguments plus those three words.
    uint32_t n = S[st->count - 3];
    st->count -= n + 3;
  } else {
    // A bytecode frame begins at its locals, just above its call record.
    st->count = uint32_t(locals - S);
  }
  // Only the activation's entry record is left: the activation ends with this frame's result.
  if (st->count == act.base + CALL_RECORD_SLOTS) {
    act.resultWords[0] = rv[0];
    act.resultWords[1] = rv[1];
    act.resultCount = rvCount;
    if (act.co) act.co->finished = true;
    return;
  }
  st->count -= CALL_RECORD_SLOTS;
  Var* rec = S + st->count;
  // The record gives where to continue in the caller: the invoking instruction + 1, the return
  // offset, and the caller's locals and operand top.
  const uint32_t callerPc = rec[0], returnPc = rec[1], callerLocals = rec[2], callerTop = rec[3];
  rec[0] = rec[1] = rec[2] = rec[3] = 0;
  // A caller top flagged reflective means the frame below is the reflective native's, which
  // returns in turn.
  if (UNLIKELY(callerTop & (CALLER_TOP_INVOKE | CALLER_TOP_NEW_INSTANCE))) {
    // The frame below is the reflective native's: it returns in turn.
    if (callerTop & CALLER_TOP_INVOKE) {
      // The wrapper is the native's last argument, just below its count word; a native with no
      // arguments gives 0.
      uint32_t n = S[st->count - 3];
      ObjHandle wrapper = n ? S[st->count - 4] : 0;
      if (!interp.pendingException && wrapper && exec.storeResult) exec.storeResult(wrapper, rv, rvCount);
      rv[0] = wrapper;
    } else {
      // A constructor request returns the object it pinned.
      rv[0] = popNativeRef();
    }
    // One result word, none when an exception is pending.
    rvCount = interp.pendingException ? 0 : 1;
    nativeFrame = true;
    // Loops so the native's frame is left the same way.
    goto leave;
  }
  method = wordMethod(S[st->count - 2]);
  cls = static_cast<ClassRec*>(platWordAddress(S[st->count - 1]));
  code = methodCode(method) + 8;
  locals = S + callerLocals;
  // The flag bits are cleared from the caller top before use.
  sp = S + (callerTop & CALLER_TOP_MASK);
  for (int i = 0; i < rvCount; i++) *sp++ = rv[i];
  // A bytecode callee's arguments were cleared from the caller's operand
  // stack when it was entered; a native's stay there until it returns.
  if (nativeFrame)
    for (Var* z = sp; z < S + st->count - 2; z++) *z = 0;
  // The caller continues at the instruction after its call.
  pc = code + returnPc;
  rvCount = 0;
  // A requested yield suspends the coroutine at the return point once the result is on its stack.
  if (interp.yieldRequested && act.co) {
    interp.yieldRequested = false;
    CoroutineRec* co = act.co;
    co->base = act.base;
    co->locals = uint32_t(locals - S);
    co->top = uint32_t(sp - S);
    co->pc = uint32_t(pc - code);
    co->method = method;
    co->cls = cls;
    co->suspended = true;
    co->finished = false;
    act.suspended = true;
    act.resultCount = 0;
    return;
  }
  if (interp.pendingException) {
    // callerPc is stored + 1, so the exception is dispatched at the invoking instruction; 0
    // dispatches at the start of the code.
    pc = code + (callerPc ? callerPc - 1 : 0);  // dispatched at the invoking instruction
    exec.pc = pc;
    goto exception;
  }
#ifdef ZUB_USE_SWITCH
  goto loop_top;
#else
  // Resumes dispatch in the caller without returning from execute.
  goto* dispatchTable[*pc];
#endif
}

  // ---- exception dispatch in the current frame ----
exception: {
  // A VM error abandons the whole activation with no result.
  if (startup.vmError) {
    st->count = act.base;
    act.resultCount = 0;
    return;
  }
  ObjHandle ex = interp.pendingException;
  const CodeInfo ci = codeInfo(method);
  // A method without operand slots (it calls nothing that takes arguments
  // and has no handler) has nowhere to hold the exception: it only unwinds.
  Var* opBase = locals + ci.maxLocals;
  // The operand stack is emptied so the exception can be its only entry.
  sp = opBase;
  if (ci.maxStack) *sp++ = ex;
  // The remaining operand slots are cleared so stale values keep nothing alive.
  for (Var* z = sp; z < opBase + ci.maxStack; z++) *z = 0;
  // The exception moves from pending to dispatching, so a catch type's resolution below can raise
  // and clear its own without losing it.
  interp.dispatchingException = ex;
  interp.pendingException = 0;
  exec.pc = pc;
  // The faulting instruction's offset, tested against each entry's start and end.
  uint32_t off = uint32_t(pc - code);
  HandlerTable table = handlerTable(method, ci);
  for (uint32_t i = 0; i < table.count; i++) {
    uint32_t e[4];
    handlerEntry(table, i, e);
    // The range covers start up to but not including end.
    if (off < e[0] || off >= e[1]) continue;
    // A catch type of 0 catches anything.
    bool caught = e[3] == 0;
    if (!caught) {
      ClassRec* catchClass = resolveClassRef(cls, e[3]);
      interp.pendingException = 0;  // an unresolvable catch type never catches
      ObjHandle cur = interp.dispatchingException;
      // An array thrown as an exception is caught only by a catch-all entry.
      if (catchClass && cur && !isArrayBlock(handleToPointer(cur)))
        caught = isAssignable(classOf(handleToPointer(cur)), catchClass);
    }
    // The handler must lie inside the code and the frame must have an operand slot that holds the
    // exception.
    if (caught && e[2] < ci.length && ci.maxStack) {
      pc = code + e[2];
      // The handler starts with the exception as its only operand.
      NEXT;
    }
  }
  // No handler matched: the exception becomes pending again and the frame is left, so the caller
  // dispatches it at its invoking instruction.
  interp.pendingException = interp.dispatchingException;
  interp.dispatchingException = 0;
  rvCount = 0;
  nativeFrame = false;
  goto leave;
}
}

// ---- class initialisation and the error context ----

MethodRec* execInnermostMethod() {
  const VarStack* st = exec.stack;
  // Both bytecode and native frames end with their method and class words, so the top of the
  // current stack names the innermost method.
  if (!st || st->count < 2) return nullptr;
  return wordMethod(st->slots[st->count - 2]);
}

// An exception (not an Error) that leaves a <clinit> reaches the code that
// caused the initialisation as the cause of an ExceptionInInitializerError;
// Errors pass unchanged. When the wrapper cannot be made, the original stays.
static void wrapInitializerException() {
  ObjHandle thrown = interp.pendingException;
  // An array thrown from an initialiser is passed on unchanged.
  if (!thrown || isArrayBlock(handleToPointer(thrown))) return;
  interp.pendingException = 0;
  // 15 and 37 are the lengths of the two class names.
  ClassRec* error = findClass(reinterpret_cast<const uint8_t*>("java/lang/Error"), 15, 0);
  ClassRec* wrapper = findClass(reinterpret_cast<const uint8_t*>("java/lang/ExceptionInInitializerError"), 37, 0);
  MethodRec* ctor = wrapper ? lookupMethod(wrapper, "<init>", "(Ljava/lang/Throwable;)V", false, nullptr) : nullptr;
  // The original exception also stays when either class or the constructor is missing, or when it
  // cannot be pinned; it is pinned while the wrapper is made.
  if (!error || !ctor || isAssignable(classOf(handleToPointer(thrown)), error) || pushNativeRef(thrown) != 0) {
    interp.pendingException = thrown;
    return;
  }
  ObjHandle e = newObject(wrapper);
  if (e && pushNativeRef(e) == 0) {
    // The constructor's receiver and its cause.
    const Var args[2] = {e, thrown};
    // The constructor runs in a nested activation; only when it completes without raising does the
    // wrapper become the pending exception.
    if (runMethod(wrapper, ctor, args, 2, nullptr, nullptr) && !interp.pendingException) interp.pendingException = e;
    popNativeRef();
  }
  // A wrapper that could not be made or constructed leaves the original exception.
  if (!interp.pendingException) interp.pendingException = thrown;
  // Releases the pin on the original exception, pushed before the wrapper's.
  popNativeRef();
}

void execRunClassInit(ClassRec* cls, MethodRec* clinit) {
  runMethod(cls, clinit, nullptr, 0, nullptr, nullptr);
  // Any exception escaping the initialiser goes through the wrapping rule before it reaches the
  // code that triggered initialisation.
  if (interp.pendingException) wrapInitializerException();
}

bool execRunningMethod(const char** clsName, int* clsLength, const char** name, int* nameLength, const char** desc,
                       int* descLength) {
  VarStack* st = exec.stack;
  // Needs at least the method and class words of a frame.
  if (!st || st->count < 2) return false;
  MethodRec* m = wordMethod(st->slots[st->count - 2]);
  auto* c = static_cast<ClassRec*>(platWordAddress(st->slots[st->count - 1]));
  if (!m || !c) return false;
  uint32_t n = 0, mn = 0, dn = 0;
  *clsName = reinterpret_cast<const char*>(className(c, &n));
  *clsLength = int(n);
  *name = reinterpret_cast<const char*>(cpUtf8(c, methodNameIndex(m), &mn));
  *nameLength = int(mn);
  *desc = reinterpret_cast<const char*>(cpUtf8(c, methodDescIndex(m), &dn));
  *descLength = int(dn);
  return true;
}
