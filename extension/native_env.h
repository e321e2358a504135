// The support layer an extension compiles in (C++): a per-call environment
// over the VM's ServiceTable that finds classes, fields and methods, reads
// and writes fields and array elements, makes strings and arrays, calls
// bytecode, and keeps what it creates alive until the native returns.
//
// Typical native:
//   ZUB_EXPORT uint32_t* my_pkg_Thing_name(uint32_t* result, uint32_t* args) {
//     NativeEnv env(args[0]);              // bound to `this`
//     NativeText* t = envTextOfString(&env, args[1]);
//     ...
//     result[0] = envStringOfText(&env, t, true);
//     return result;                       // env releases its local references here
//   }
// and once per library:
//   ZUB_EXPORT int32_t VoskDLLInit(ServiceTable services) { return envInitialise(&services); }
//
// Every operation given a 0 object, array, class, field or text returns 0
// (or does nothing) without calling the VM. Array and text operations check
// their ranges and the array's element type and do nothing (false) when
// they do not fit. The layer never raises exceptions itself; failures of
// the VM (class missing, out of memory) come back as 0 with the VM's
// exception pending, thrown when the native returns.
#pragma once
#include <cstddef>
#include <cstdint>

#include "extension/zub_extension.h"

// How many leading ServiceTable entries the layer copies and uses.
constexpr size_t ENV_SERVICE_ENTRIES = 29;

// Copies the service table handed to VoskDLLInit into the library's own
// copy; returns 0 (the value VoskDLLInit returns).
int32_t envInitialise(const ServiceTable* services);
// The library's copy (entries past ENV_SERVICE_ENTRIES are null).
const ServiceTable* envServices();

// A node of the local-reference list: every handle in it also holds one
// global reference, dropped when the environment ends.
struct LocalRef {
  LocalRef* next;
  uint32_t reserved;
  ZubHandle handle;
};

// The environment of one native call (a local of the native).
struct NativeEnv {
  ZubHandle syncObject = 0;              // zub/sys/Vm.getSyncObject(), 0 until first needed
  ZubHandle bound = 0;                   // the object the field operations work on (`this`), or 0
  const ServiceTable* services = nullptr;  // the library's service-table copy
  ZubClass* boundClass = nullptr;        // class of `bound`, or the class named by envForClass
  uint32_t spare = 0;                    // set only by envReinitialise
  LocalRef* locals = nullptr;            // most recent first

  // Binds an object (0 for a static native).
  explicit NativeEnv(ZubHandle object = 0);
  // Releases every local reference.
  ~NativeEnv();
  NativeEnv(const NativeEnv&) = delete;
  NativeEnv& operator=(const NativeEnv&) = delete;
};

// Binds the environment to a class found by name (no bound object).
void envForClass(NativeEnv* env, const char* className);
// Points the environment at the library's table again and forgets its
// state (without releasing the local references); keeps `word`.
void envReinitialise(NativeEnv* env, uint32_t word);
// A new heap environment sharing the table, bound to an object; the owner
// deletes it.
NativeEnv* envSpawn(NativeEnv* env, ZubHandle object);

// Classes and members.
ZubClass* envClassNamed(NativeEnv* env, const char* name);
ZubClass* envClassOf(NativeEnv* env, ZubHandle object);
ZubClass* envSuperclassOf(NativeEnv* env, ZubClass* cls);
int32_t envCanAssign(NativeEnv* env, ZubClass* a, ZubClass* b);
ZubField* envFieldId(NativeEnv* env, ZubClass* cls, const char* name, const char* descriptor);
ZubMethod* envMethodId(NativeEnv* env, ZubClass* cls, const char* name, const char* descriptor,
                       ZubClass** declaring);

// References. Tracked handles join the local-reference list.
ZubHandle envTrack(NativeEnv* env, ZubHandle object);
void envDeleteLocalRef(NativeEnv* env, ZubHandle object);
ZubHandle envNewGlobalRef(NativeEnv* env, ZubHandle object);
void envDeleteGlobalRef(NativeEnv* env, ZubHandle object);
// Number of entries of the local-reference list.
int envLocalRefCount(const NativeEnv* env);

// Exceptions.
ZubHandle envExceptionOccurred(NativeEnv* env);
void envExceptionClear(NativeEnv* env);
void envThrowObject(NativeEnv* env, ZubHandle exception);

// Objects.
ZubHandle envAllocObject(NativeEnv* env, ZubClass* cls);  // not tracked

// The VM lock through the sync object: only the object
// zub/sys/Vm.getSyncObject() returns enters or leaves the lock; 0.
int32_t envMonitorEnter(NativeEnv* env, ZubHandle object);
int32_t envMonitorExit(NativeEnv* env, ZubHandle object);

// Field kinds: how a 32-bit field value is widened when read and narrowed
// when written.
enum FieldKind { FIELD_KIND_WORD, FIELD_KIND_OBJECT, FIELD_KIND_BYTE, FIELD_KIND_CHAR, FIELD_KIND_SHORT };
// Fields of the bound object (0 / nothing without a bound object or field).
// Object reads are tracked.
int32_t envGetField(NativeEnv* env, ZubField* field, FieldKind kind);
int64_t envGetLongField(NativeEnv* env, ZubField* field);
double envGetDoubleField(NativeEnv* env, ZubField* field);
void envSetField(NativeEnv* env, ZubField* field, FieldKind kind, int32_t value);
void envSetLongField(NativeEnv* env, ZubField* field, int64_t value);
void envSetDoubleField(NativeEnv* env, ZubField* field, double value);
// Static fields.
int32_t envGetStaticField(NativeEnv* env, ZubField* field, FieldKind kind);
int64_t envGetStaticLongField(NativeEnv* env, ZubField* field);
double envGetStaticDoubleField(NativeEnv* env, ZubField* field);
void envSetStaticField(NativeEnv* env, ZubField* field, FieldKind kind, int32_t value);
void envSetStaticLongField(NativeEnv* env, ZubField* field, int64_t value);
void envSetStaticDoubleField(NativeEnv* env, ZubField* field, double value);

// Arrays. The element type must be the primitive type named (ZUB_TYPE_*),
// and start/count or the index must lie inside the array: otherwise
// nothing is copied and the result is false / 0.
int32_t envArrayLength(NativeEnv* env, ZubHandle array);
bool envGetArrayRegion(NativeEnv* env, ZubHandle array, uint32_t typeCode, int32_t start, int32_t count,
                       void* destination);
bool envSetArrayRegion(NativeEnv* env, ZubHandle array, uint32_t typeCode, int32_t start, int32_t count,
                       const void* source);
ZubHandle envGetObjectArrayElement(NativeEnv* env, ZubHandle array, int32_t index);  // tracked
bool envSetObjectArrayElement(NativeEnv* env, ZubHandle array, int32_t index, ZubHandle value);
// A new array by element descriptor ("I", "Ljava/lang/String;"); tracked.
ZubHandle envNewArrayOf(NativeEnv* env, const char* elementDescriptor, int32_t length);

// Method calls: one ZubSlot per parameter. Virtual dispatch on the object.
int32_t envCallIntMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args);
int64_t envCallLongMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args);
double envCallDoubleMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args);
ZubHandle envCallObjectMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args);
int32_t envCallVoidMethod(NativeEnv* env, ZubHandle object, ZubMethod* method, const ZubSlot* args);
int32_t envCallStaticIntMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args);
int64_t envCallStaticLongMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args);
double envCallStaticDoubleMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args);
ZubHandle envCallStaticObjectMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args);
int32_t envCallStaticVoidMethod(NativeEnv* env, ZubMethod* method, const ZubSlot* args);

// Windows, coroutines and the system queue (passed on to the VM).
int64_t envNativeWindowOf(NativeEnv* env, ZubHandle window);
ZubHandle envCoroutineRef(NativeEnv* env, ZubHandle coroutine);  // a non-zero result is tracked
int32_t envQueueCallBack(NativeEnv* env, ZubHandle window, ZubHandle callBack);

// A counted UTF-16 text owned by native code (no terminator needed).
struct NativeText {
  NativeText* next;    // for chaining texts in lists
  uint32_t reserved;
  uint16_t* chars;     // malloc'd, owned by the text
  int32_t length;      // characters
};
// A new empty text; null when memory runs out.
NativeText* textNew();
// Frees a text and its characters (null: nothing).
void textFree(NativeText* text);
// Appends characters (count -1: up to the first 0); false when memory runs out.
bool textAppend(NativeText* text, const uint16_t* chars, int32_t count);
// A malloc'd 0-terminated copy of a character run (count -1: up to the first 0).
uint16_t* textTerminatedCopy(const uint16_t* chars, int32_t count);
// A new text from modified UTF-8 bytes (length -1: up to the first 0 byte).
// A lead byte whose continuation bytes are missing or malformed gives
// U+FFFD and consumes that one byte; null when memory runs out.
NativeText* textFromUtf8(const uint8_t* bytes, int32_t length);
// Characters of a 0-terminated wide string.
int32_t textWideLength(const uint16_t* chars);
// A new text holding a copy of a String's characters; 0 for a 0 string.
NativeText* envTextOfString(NativeEnv* env, ZubHandle string);
// A new String (tracked) of a text's characters; frees the text when asked.
ZubHandle envStringOfText(NativeEnv* env, NativeText* text, bool freeText);

// A reusable byte block for platform calls that report sizes.
struct GrowBuffer {
  uint8_t* block = nullptr;
  uint32_t used = 0;        // bytes in use
  uint32_t capacity = 0;    // bytes allocated
  uint32_t requested = 0;   // count asked for / reported by the platform call
  uint32_t terminator = 0;  // 1: the count excludes a terminator that still needs room
  uint32_t unit = 1;        // bytes per counted unit (2 for wide characters)
};
// Makes room for `requested` units (+ terminator): true when it already fit,
// false when the block was replaced (contents not kept) or could not be
// allocated (capacity then 0). Requests beyond 16 MiB are refused.
bool growEnsure(GrowBuffer* buffer);
// Frees the block.
void growRelease(GrowBuffer* buffer);
