// The extension-side support layer: NativeEnv over the library's copy of
// the ServiceTable, the texts and the grow buffer. Compiled into every
// extension (it is not part of the VM).
#include "extension/native_env.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The library's copy of the leading service entries, written once by
// VoskDLLInit and only read afterwards.
ServiceTable serviceCopy;

// Array header word offsets: word 1 holds the element type code and word 2 the length; the
// elements start ZUB_ARRAY_HEADER_BYTES past the header (see elements).
const uint32_t kArrayLengthWord = 2;
const uint32_t kArrayTypeWord = 1;

// Byte width of one element of a type code. Any code not listed gives 0, which the region copies
// treat as a rejection.
uint32_t elementBytes(uint32_t typeCode) {
  switch (typeCode) {
    case ZUB_TYPE_BOOLEAN:
    case ZUB_TYPE_BYTE: return 1;
    case ZUB_TYPE_CHAR:
    case ZUB_TYPE_SHORT: return 2;
    case ZUB_TYPE_FLOAT:
    case ZUB_TYPE_INT:
    case ZUB_TYPE_OBJECT:
    case ZUB_TYPE_ARRAY: return 4;
    case ZUB_TYPE_DOUBLE:
    case ZUB_TYPE_LONG: return 8;
    default: return 0;
  }
}

// An array's storage when it is an array of the given type code and
// [start, start + count) lies inside it; null otherwise.
uint32_t* checkedArray(NativeEnv* env, ZubHandle array, uint32_t typeCode, int32_t start, int32_t count) {
  // A 0 handle, a missing objectPointer entry, or a negative start or count gives null before the
  // heap is touched.
  if (!array || !env->services->objectPointer || start < 0 || count < 0) return nullptr;
  uint32_t* p = env->services->objectPointer(array);
  if (!p || p[0] > 1) return nullptr;  // not an array (word 0 of an instance is its class)
  uint32_t code = p[kArrayTypeWord];
  bool objectKind = typeCode == ZUB_TYPE_OBJECT;
  // An object request accepts both the ZUB_TYPE_OBJECT and ZUB_TYPE_ARRAY element codes, since
  // both hold 4-byte handles; every other code must match exactly.
  if (objectKind ? (code != ZUB_TYPE_OBJECT && code != ZUB_TYPE_ARRAY) : code != typeCode) return nullptr;
  int64_t length = int32_t(p[kArrayLengthWord]);
  // The sum is taken in 64 bits, so start 0x7FFFFFFF with count 1 cannot wrap. With length 4,
  // start 2 and count 3 give 5 > 4 and are refused, while start 4 with count 0 passes.
  if (int64_t(start) + count > length) return nullptr;
  return p;
}

uint8_t* elements(uint32_t* array) { return reinterpret_cast<uint8_t*>(array) + ZUB_ARRAY_HEADER_BYTES; }

// Static fields pass 0 as the object to fieldAddress; instance fields need a bound object and give
// null without one.
uint32_t* fieldWords(NativeEnv* env, ZubField* field, bool isStatic) {
  if (!field || !env->services->fieldAddress) return nullptr;
  if (!isStatic && !env->bound) return nullptr;
  return env->services->fieldAddress(field, isStatic ? 0 : env->bound);
}

// Sign- or zero-extends the field's low bits: the word 0xFF reads as -1 for BYTE, 0xFFFF as 65535
// for CHAR and 0x8000 as -32768 for SHORT. WORD and OBJECT keep all 32 bits.
int32_t widen(uint32_t word, FieldKind kind) {
  switch (kind) {
    case FIELD_KIND_BYTE: return int8_t(word);
    case FIELD_KIND_CHAR: return uint16_t(word);
    case FIELD_KIND_SHORT: return int16_t(word);
    default: return int32_t(word);
  }
}

int32_t readField(NativeEnv* env, ZubField* field, FieldKind kind, bool isStatic) {
  uint32_t* w = fieldWords(env, field, isStatic);
  if (!w) return 0;
  int32_t v = widen(*w, kind);
  // Object handles join the local list, so they stay alive until the environment ends.
  if (kind == FIELD_KIND_OBJECT) envTrack(env, uint32_t(v));
  return v;
}

void writeField(NativeEnv* env, ZubField* field, FieldKind kind, int32_t value, bool isStatic) {
  uint32_t* w = fieldWords(env, field, isStatic);
  // Writes narrow through widen as well: 200 written to a BYTE field is stored as the word
  // 0xFFFFFFC8 (-56), and 300 is stored as 44.
  if (w) *w = uint32_t(widen(uint32_t(value), kind));
}

int64_t readWide(NativeEnv* env, ZubField* field, bool isStatic) {
  uint32_t* w = fieldWords(env, field, isStatic);
  return w ? env->services->loadLong(w) : 0;
}

void writeWide(NativeEnv* env, ZubField* field, int64_t value, bool isStatic) {
  uint32_t* w = fieldWords(env, field, isStatic);
  // The 64-bit value is split into its low and high words for storeLong, so 0x0000000100000002 is
  // passed as 2 and 1.
  if (w) env->services->storeLong(uint32_t(uint64_t(value)), uint32_t(uint64_t(value) >> 32), w);
}

// memcpy reinterprets the eight bytes without breaking strict aliasing. The double accessors carry
// doubles as these 64-bit patterns.
double bitsToDouble(int64_t bits) {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}
int64_t doubleToBits(double d) {
  int64_t bits;
  std::memcpy(&bits, &d, 8);
  return bits;
}

// invokeMethod with a zeroed result slot.
ZubSlot call(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args) {
  // The slot is zeroed, so a null method or a missing invokeMethod entry yields 0 from every typed
  // wrapper.
  ZubSlot result = {0, 0};
  if (method && env->services->invokeMethod) env->services->invokeMethod(method, object, args, &result, 0);
  return result;
}

// Fetched once per environment and cached. If the class or method is not found, 0 is returned and
// nothing is cached, so the next monitor call tries again.
ZubHandle syncObject(NativeEnv* env) {
  if (env->syncObject) return env->syncObject;
  ZubClass* vm = envClassNamed(env, "zub/sys/Vm");
  ZubMethod* m = vm ? envMethodId(env, vm, "getSyncObject", "()Ljava/lang/Object;", nullptr) : nullptr;
  if (!m) return 0;
  env->syncObject = envCallStaticObjectMethod(env, m, nullptr);
  return env->syncObject;
}

}  // namespace

int32_t envInitialise(const ServiceTable* services) {
  // Clearing first leaves every entry past ENV_SERVICE_ENTRIES null, and all entries null when
  // services is null; several helpers test their entry for null before calling it.
  std::memset(&serviceCopy, 0, sizeof serviceCopy);
  if (services) std::memcpy(&serviceCopy, services, ENV_SERVICE_ENTRIES * sizeof(void*));
  return 0;
}

const ServiceTable* envServices() { return &serviceCopy; }

NativeEnv::NativeEnv(ZubHandle object) : bound(object), services(&serviceCopy) {
  // boundClass is set in the body, after services already points at the table, because envClassOf
  // reads through it.
  boundClass = object ? envClassOf(this, object) : nullptr;
}

NativeEnv::~NativeEnv() {
  LocalRef* node = locals;
  while (node) {
    LocalRef* next = node->next;
    // Each node holds one global reference taken by envTrack. That reference is dropped only when
    // globalRef is present, but the node is freed either way.
    if (node->handle && services->globalRef) services->globalRef(node->handle, 0);
    std::free(node);
    node = next;
  }
  locals = nullptr;
}

void envForClass(NativeEnv* env, const char* className) {
  env->bound = 0;
  // With bound cleared, instance field reads return 0 and instance writes do nothing; static field
  // operations still work.
  env->boundClass = envClassNamed(env, className);
}

void envReinitialise(NativeEnv* env, uint32_t word) {
  env->services = &serviceCopy;
  env->syncObject = 0;
  env->bound = 0;
  env->boundClass = nullptr;
  env->locals = nullptr;
  env->spare = word;
}

NativeEnv* envSpawn(NativeEnv* env, ZubHandle object) {
  // nothrow new gives null when memory runs out, and that null is passed back. The constructor
  // computes boundClass through the library copy before the caller's table pointer is copied in.
  NativeEnv* spawned = new (std::nothrow) NativeEnv(object);
  if (spawned) spawned->services = env->services;
  return spawned;
}

ZubClass* envClassNamed(NativeEnv* env, const char* name) {
  return name && env->services->classByName ? env->services->classByName(name) : nullptr;
}

ZubClass* envClassOf(NativeEnv* env, ZubHandle object) {
  if (!object || !env->services->objectPointer) return nullptr;
  uint32_t* p = env->services->objectPointer(object);
  if (!p || p[0] <= 1) return nullptr;  // arrays have no class record here
  // The low bit of word 0 is masked off to get the class record pointer.
  return reinterpret_cast<ZubClass*>(uintptr_t(p[0] & ~1u));
}

ZubClass* envSuperclassOf(NativeEnv* env, ZubClass* cls) {
  return cls ? env->services->superclassOf(cls) : nullptr;
}

int32_t envCanAssign(NativeEnv* env, ZubClass* a, ZubClass* b) {
  return a && b ? env->services->assignableTo(a, b) : 0;
}

ZubField* envFieldId(NativeEnv* env, ZubClass* cls, const char* name, const char* descriptor) {
  return cls && name && descriptor ? env->services->fieldByName(cls, name, descriptor) : nullptr;
}

ZubMethod* envMethodId(NativeEnv* env, ZubClass* cls, const char* name, const char* descriptor,
                       ZubClass** declaring) {
  // Cleared up front, so callers see null in *declaring even when cls, name or descriptor is
  // missing.
  if (declaring) *declaring = nullptr;
  return cls && name && descriptor ? env->services->methodByName(cls, name, descriptor, declaring) : nullptr;
}

ZubHandle envTrack(NativeEnv* env, ZubHandle object) {
  if (!object) return 0;
  // The node is allocated before globalRef is called, so a failed allocation takes no global
  // reference that nothing would release.
  auto* node = static_cast<LocalRef*>(std::malloc(sizeof(LocalRef)));
  if (!node) return object;  // not kept alive past the next collection, but still valid now
  env->services->globalRef(object, 1);
  // Pushed at the head, which keeps the list most recent first.
  node->next = env->locals;
  node->reserved = 0;
  node->handle = object;
  env->locals = node;
  return object;
}

void envDeleteLocalRef(NativeEnv* env, ZubHandle object) {
  if (!object) return;
  // Walking the links themselves unlinks the head and inner nodes the same way. Only the most
  // recent matching node is removed, so a handle tracked twice needs two deletes.
  for (LocalRef** link = &env->locals; *link; link = &(*link)->next) {
    if ((*link)->handle != object) continue;
    LocalRef* node = *link;
    *link = node->next;
    env->services->globalRef(object, 0);
    std::free(node);
    return;
  }
}

// Global references stay off the local list and outlive the environment until envDeleteGlobalRef
// drops them.
ZubHandle envNewGlobalRef(NativeEnv* env, ZubHandle object) {
  if (object) env->services->globalRef(object, 1);
  return object;
}

void envDeleteGlobalRef(NativeEnv* env, ZubHandle object) {
  if (object) env->services->globalRef(object, 0);
}

int envLocalRefCount(const NativeEnv* env) {
  int n = 0;
  for (const LocalRef* node = env->locals; node; node = node->next) n++;
  return n;
}

ZubHandle envExceptionOccurred(NativeEnv* env) { return env->services->exceptionState(1, 0); }
void envExceptionClear(NativeEnv* env) { env->services->exceptionState(0, 0); }
// A 0 exception is not passed on, since (0, 0) is what envExceptionClear sends.
void envThrowObject(NativeEnv* env, ZubHandle exception) {
  if (exception) env->services->exceptionState(0, exception);
}

ZubHandle envAllocObject(NativeEnv* env, ZubClass* cls) { return cls ? env->services->makeObject(cls) : 0; }

int32_t envMonitorEnter(NativeEnv* env, ZubHandle object) {
  // Any other object is ignored and 0 is returned. The first call may run bytecode to fetch the
  // sync object.
  if (object && object == syncObject(env)) env->services->vmLock(1);
  return 0;
}

int32_t envMonitorExit(NativeEnv* env, ZubHandle object) {
  if (object && object == syncObject(env)) env->services->vmLock(0);
  return 0;
}

// The instance forms pass isStatic false and so need a bound object. The double forms travel the
// 64-bit paths as bit patterns.
int32_t envGetField(NativeEnv* env, ZubField* field, FieldKind kind) { return readField(env, field, kind, false); }
int64_t envGetLongField(NativeEnv* env, ZubField* field) { return readWide(env, field, false); }
double envGetDoubleField(NativeEnv* env, ZubField* field) { return bitsToDouble(readWide(env, field, false)); }
void envSetField(NativeEnv* env, ZubField* field, FieldKind kind, int32_t value) {
  writeField(env, field, kind, value, false);
}
void envSetLongField(NativeEnv* env, ZubField* field, int64_t value) { writeWide(env, field, value, false); }
void envSetDoubleField(NativeEnv* env, ZubField* field, double value) {
  writeWide(env, field, doubleToBits(value), false);
}
// The static forms pass isStatic true, so fieldAddress gets 0 as the object and no bound object is
// needed.
int32_t envGetStaticField(NativeEnv* env, ZubField* field, FieldKind kind) {
  return readField(env, field, kind, true);
}
int64_t envGetStaticLongField(NativeEnv* env, ZubField* field) { return readWide(env, field, true); }
double envGetStaticDoubleField(NativeEnv* env, ZubField* field) {
  return bitsToDouble(readWide(env, field, true));
}
void envSetStaticField(NativeEnv* env, ZubField* field, FieldKind kind, int32_t value) {
  writeField(env, field, kind, value, true);
}
void envSetStaticLongField(NativeEnv* env, ZubField* field, int64_t value) { writeWide(env, field, value, true); }
void envSetStaticDoubleField(NativeEnv* env, ZubField* field, double value) {
  writeWide(env, field, doubleToBits(value), true);
}

int32_t envArrayLength(NativeEnv* env, ZubHandle array) {
  if (!array) return 0;
  uint32_t* p = env->services->objectPointer(array);
  // A handle whose word 0 is above 1 is an instance, not an array, and gives 0.
  if (!p || p[0] > 1) return 0;
  return int32_t(p[kArrayLengthWord]);
}

bool envGetArrayRegion(NativeEnv* env, ZubHandle array, uint32_t typeCode, int32_t start, int32_t count,
                       void* destination) {
  uint32_t size = elementBytes(typeCode);
  // Object and array element codes are refused here because their elements are handles; those go
  // through the element accessors, where reads are tracked.
  if (!size || typeCode == ZUB_TYPE_OBJECT || typeCode == ZUB_TYPE_ARRAY) return false;
  uint32_t* p = checkedArray(env, array, typeCode, start, count);
  // A count of 0 succeeds without copying, even when destination is null.
  if (!p || (count && !destination)) return false;
  // Offsets are in bytes: for ZUB_TYPE_INT, start 3 and count 2 copy 8 bytes beginning 12 bytes
  // past the header.
  if (count) std::memcpy(destination, elements(p) + size_t(start) * size, size_t(count) * size);
  return true;
}

bool envSetArrayRegion(NativeEnv* env, ZubHandle array, uint32_t typeCode, int32_t start, int32_t count,
                       const void* source) {
  uint32_t size = elementBytes(typeCode);
  if (!size || typeCode == ZUB_TYPE_OBJECT || typeCode == ZUB_TYPE_ARRAY) return false;
  uint32_t* p = checkedArray(env, array, typeCode, start, count);
  if (!p || (count && !source)) return false;
  if (count) std::memcpy(elements(p) + size_t(start) * size, source, size_t(count) * size);
  return true;
}

ZubHandle envGetObjectArrayElement(NativeEnv* env, ZubHandle array, int32_t index) {
  uint32_t* p = checkedArray(env, array, ZUB_TYPE_OBJECT, index, 1);
  if (!p) return 0;
  uint32_t h;
  std::memcpy(&h, elements(p) + size_t(index) * 4, 4);
  // The 4-byte handle is copied out and tracked, so it stays alive until the environment ends.
  return envTrack(env, h);
}

bool envSetObjectArrayElement(NativeEnv* env, ZubHandle array, int32_t index, ZubHandle value) {
  uint32_t* p = checkedArray(env, array, ZUB_TYPE_OBJECT, index, 1);
  if (!p) return false;
  // The stored handle is neither tracked nor given a reference here.
  std::memcpy(elements(p) + size_t(index) * 4, &value, 4);
  return true;
}

ZubHandle envNewArrayOf(NativeEnv* env, const char* elementDescriptor, int32_t length) {
  if (!elementDescriptor) return 0;
  // A 0 from makeArray passes through envTrack unchanged, so a failure returns 0.
  return envTrack(env, env->services->makeArray(elementDescriptor, length));
}

int32_t envCallIntMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args) {
  return int32_t(call(env, object, method, args).lo);
}
int64_t envCallLongMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args) {
  ZubSlot r = call(env, object, method, args);
  // The result's two words rejoin as lo | hi << 32, so lo 2 and hi 1 give 0x100000002.
  return int64_t(uint64_t(r.lo) | (uint64_t(r.hi) << 32));
}
double envCallDoubleMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args) {
  return bitsToDouble(envCallLongMethod(env, object, method, args));
}
ZubHandle envCallObjectMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args) {
  return envTrack(env, call(env, object, method, args).lo);
}
int32_t envCallVoidMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args) {
  if (!method) return 0;
  ZubSlot result = {0, 0};
  // Unlike the typed calls, this returns invokeMethod's own return value and discards the result
  // slot.
  return env->services->invokeMethod(method, object, args, &result, 0);
}
// The static calls are the instance calls with object 0.
int32_t envCallStaticIntMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args) {
  return envCallIntMethod(env, 0, method, args);
}
int64_t envCallStaticLongMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args) {
  return envCallLongMethod(env, 0, method, args);
}
double envCallStaticDoubleMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args) {
  return envCallDoubleMethod(env, 0, method, args);
}
ZubHandle envCallStaticObjectMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args) {
  return envCallObjectMethod(env, 0, method, args);
}
int32_t envCallStaticVoidMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args) {
  return envCallVoidMethod(env, 0, method, args);
}

int64_t envNativeWindowOf(NativeEnv* env, ZubHandle window) {
  return window ? env->services->nativeWindowOf(window) : 0;
}
ZubHandle envCoroutineRef(NativeEnv* env, ZubHandle coroutine) {
  ZubHandle h = env->services->coroutineRef(coroutine);
  return h ? envTrack(env, h) : 0;
}
int32_t envQueueCallBack(NativeEnv* env, ZubHandle window, ZubHandle callBack) {
  return env->services->queueCallBack(window, callBack);
}

NativeText* textNew() {
  // calloc zeroes the text, so chars starts null and length starts at 0.
  auto* t = static_cast<NativeText*>(std::calloc(1, sizeof(NativeText)));
  return t;
}

void textFree(NativeText* text) {
  if (!text) return;
  std::free(text->chars);
  std::free(text);
}

// Counts up to, but not including, the first 0; a null pointer counts as 0.
int32_t textWideLength(const uint16_t* chars) {
  if (!chars) return 0;
  int32_t n = 0;
  while (chars[n]) n++;
  return n;
}

bool textAppend(NativeText* text, const uint16_t* chars, int32_t count) {
  if (!text) return false;
  // count -1 is measured before the null check, so null chars with any count append nothing and
  // still return true.
  if (count < 0) count = textWideLength(chars);
  if (count == 0 || !chars) return true;
  // The 0x3FFFFFFF cap keeps both the character count and its byte size, which is twice as large,
  // below 2^31.
  if (int64_t(text->length) + count > 0x3FFFFFFF) return false;
  // Each append allocates an exact new block, then copies the old characters followed by the new
  // ones. Appending 2 to a text of 3 allocates 5 characters (10 bytes), and a failure leaves the
  // text unchanged.
  auto* block = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * size_t(text->length + count)));
  if (!block) return false;
  if (text->length) std::memcpy(block, text->chars, sizeof(uint16_t) * size_t(text->length));
  std::memcpy(block + text->length, chars, sizeof(uint16_t) * size_t(count));
  std::free(text->chars);
  text->chars = block;
  text->length += count;
  return true;
}

uint16_t* textTerminatedCopy(const uint16_t* chars, int32_t count) {
  if (count < 0) count = textWideLength(chars);
  // Null chars yield a copy holding only the terminator, which takes the one extra unit allocated
  // below.
  if (!chars) count = 0;
  auto* copy = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * (size_t(count) + 1)));
  if (!copy) return nullptr;
  if (count) std::memcpy(copy, chars, sizeof(uint16_t) * size_t(count));
  copy[count] = 0;
  return copy;
}

namespace {

// One character of modified UTF-8 at bytes[i] (i < length): its value and
// how many bytes it takes. A lead byte without its continuation bytes, or
// one that is neither ASCII nor a two- or three-byte lead, stands for
// U+FFFD and takes one byte.
uint16_t decodeOne(const uint8_t* bytes, int32_t length, int32_t i, int32_t* used) {
  uint8_t b = bytes[i];
  *used = 1;
  if (b < 0x80) return b;
  // cont(k) checks that byte i+k lies within length and has the 10xxxxxx continuation form.
  auto cont = [&](int32_t k) { return i + k < length && (bytes[i + k] & 0xC0) == 0x80; };
  if ((b & 0xE0) == 0xC0 && cont(1)) {
    *used = 2;
    // For example, 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9, and modified UTF-8's 0xC0 0x80 gives 0.
    return uint16_t(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
  }
  if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    *used = 3;
    // The cast to 16 bits drops the lead byte's marker bits: 0xE2 0x82 0xAC gives 0x2000 | 0x80 |
    // 0x2C = 0x20AC.
    return uint16_t((b << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
  }
  // Four-byte leads, stray continuation bytes and truncated sequences all end here.
  return 0xFFFD;
}

}  // namespace

NativeText* textFromUtf8(const uint8_t* bytes, int32_t length) {
  if (!bytes) length = 0;
  // strlen is only reached with non-null bytes, since null bytes forced length to 0.
  if (length < 0) length = int32_t(std::strlen(reinterpret_cast<const char*>(bytes)));
  int32_t count = 0;
  // The first pass only counts characters, so the buffer can be sized exactly. The second pass
  // decodes the same way, so k ends equal to count.
  for (int32_t i = 0, used = 0; i < length; i += used, count++) decodeOne(bytes, length, i, &used);
  NativeText* text = textNew();
  if (!text) return nullptr;
  auto* wide = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * (size_t(count) + 1)));
  if (!wide) {
    textFree(text);
    return nullptr;
  }
  int32_t k = 0;
  for (int32_t i = 0, used = 0; i < length; i += used) wide[k++] = decodeOne(bytes, length, i, &used);
  wide[k] = 0;
  // Only the k characters are appended, not the terminator, because the text is counted.
  bool ok = textAppend(text, wide, k);
  std::free(wide);
  if (!ok) {
    textFree(text);
    return nullptr;
  }
  return text;
}

NativeText* envTextOfString(NativeEnv* env, ZubHandle string) {
  if (!string) return nullptr;
  uint32_t* s = env->services->objectPointer(string);
  if (!s || s[0] <= 1) return nullptr;  // an array, not a String
  NativeText* text = textNew();
  if (!text) return nullptr;
  // The String's word 1 is taken as its char[] handle, and the whole array is copied. A missing or
  // non-char array leaves the text empty instead of failing.
  uint32_t chars = s[1];  // the String's char[]
  uint32_t* a = chars ? env->services->objectPointer(chars) : nullptr;
  if (a && a[0] <= 1 && a[kArrayTypeWord] == ZUB_TYPE_CHAR) {
    int32_t n = int32_t(a[kArrayLengthWord]);
    if (n > 0 && !textAppend(text, reinterpret_cast<const uint16_t*>(elements(a)), n)) {
      textFree(text);
      return nullptr;
    }
  }
  return text;
}

ZubHandle envStringOfText(NativeEnv* env, NativeText* text, bool freeText) {
  if (!text) return 0;
  // The string is made before the text is freed because makeString reads text->chars. A 0 from
  // makeString comes back as 0.
  ZubHandle s = env->services->makeString(text->length, nullptr, text->chars);
  if (freeText) textFree(text);
  return envTrack(env, s);
}

bool growEnsure(GrowBuffer* buffer) {
  // used is set before any check, so it reflects the request even when false is returned.
  buffer->used = buffer->requested;
  // Computed in 64 bits, with unit 0 treated as 1: unit 2, requested 10 and terminator 1 need 22
  // bytes.
  uint64_t needed = uint64_t(buffer->unit ? buffer->unit : 1) * (uint64_t(buffer->requested) + buffer->terminator);
  if (needed <= buffer->capacity) return true;
  // The old block is freed before the new allocation, so its contents are never carried over;
  // capacity stays 0 when the 16 MiB limit or the allocation fails.
  std::free(buffer->block);
  buffer->block = nullptr;
  buffer->capacity = 0;
  if (needed > (16u << 20)) return false;
  buffer->block = static_cast<uint8_t*>(std::malloc(size_t(needed)));
  if (buffer->block) buffer->capacity = uint32_t(needed);
  // False is returned even after a successful allocation, telling the caller the block changed and
  // must be refilled.
  return false;
}

void growRelease(GrowBuffer* buffer) {
  std::free(buffer->block);
  buffer->block = nullptr;
  // requested, terminator and unit are kept, so a later growEnsure sizes the block from the same
  // request.
  buffer->capacity = buffer->used = 0;
}
