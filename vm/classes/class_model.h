// The runtime class model: one ClassRec per loaded class with its FieldRec
// and MethodRec arrays. Classes read from class files and classes taken from
// the preloaded pool share this layout; bit 0x8000 of accessFlags says which
// form a record is in. Every record lives in class memory (or, for classes of
// a class loader, in the object heap) inside the VM arena, so its address fits
// a 32-bit word; ClassRec and FieldRec addresses are even, because bit 0 of a
// stored address is used as a flag and the resolution cache stores them >> 1.
//
// The first 8 bytes of a FieldRec and the first 12 bytes of a MethodRec have
// the same layout as the pool's little-endian 8- and 16-byte records, so the
// accessors below read either form; the 0x8000 flag of a record tells which.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pool records are read as little-endian words");

struct ClassRec;
struct MethodRec;
struct StringTable;

typedef uint32_t ObjHandle;  // table slot + 100001; 0 is null

// Destroy hook of a class whose instances own platform resources.
typedef void (*ClassHookFn)(ObjHandle obj, int32_t isFinalize);

constexpr uint16_t ACC_PUBLIC = 0x0001, ACC_PRIVATE = 0x0002, ACC_PROTECTED = 0x0004,
                   ACC_STATIC = 0x0008, ACC_FINAL = 0x0010, ACC_SYNCHRONIZED = 0x0020,
                   ACC_NATIVE = 0x0100, ACC_INTERFACE = 0x0200, ACC_ABSTRACT = 0x0400;
constexpr uint16_t CLASS_POOLED = 0x8000;        // accessFlags: pooled form
constexpr uint16_t FIELD_POOLED = 0x8000;        // FieldRec.flags: pooled record
constexpr uint16_t FIELD_WIDE = 0x4000;          // FieldRec.flags: J or D
constexpr uint16_t FIELD_HAS_CONSTANT = 0x2000;  // pooled static field with a constant value
constexpr uint16_t METHOD_HAS_CODE = 0x4000;     // MethodRec.flags
constexpr uint16_t METHOD_POOLED = 0x8000;       // MethodRec.flags
constexpr uint16_t CLASSFLAG_POOL_INDEX = 0x03FF;  // classFlags bits 0-9
constexpr uint16_t CLASSFLAG_THROWABLE = 0x0400;
constexpr uint16_t CLASSFLAG_FINALIZER = 0x0800;
constexpr uint16_t CLASSFLAG_MOVED = 0x1000;
constexpr uint16_t CLASSFLAG_SYSTEM = 0x2000;
constexpr uint16_t CLASSFLAG_VERIFIED = 0x4000;  // its bytecode has passed the check
constexpr uint16_t CLASSFLAG_ERRONEOUS = 0x8000; // its <clinit> failed: every later use is an error

constexpr int MAX_SUPERCLASSES = 63;       // deepest superclass chain
constexpr int MAX_METHOD_POSITIONS = 1024;  // virtual-table length + own methods
constexpr int MAX_ARG_WORDS = 15;          // argument words of a method, without `this`

struct ClassRec {
  uint16_t accessFlags;      // header access flags; CLASS_POOLED for the pooled form
  uint16_t depth;            // number of superclasses (0 for java/lang/Object), at most 63
  ClassRec** superChain;     // superclasses, java/lang/Object first, direct superclass last
  uint16_t nameIndex;        // constant-pool index of the class's own name
  uint16_t cpCount;          // constant-pool count
  const uint8_t* image;      // first byte of the class image
  uint32_t imageLength;      // bytes of the image that may be read
  uint32_t cpDataLength;     // pooled form: bytes of the constant data block
  const uint8_t* header;     // access-flags field inside the image
  void* cpTable;             // class-file form: resolution cache (int32 per entry); pooled: constant data
  union {
    ObjHandle loader;              // class-file form: defining class loader, 0 for none
    const uint8_t* cpEntries;      // pooled form: LE u16 constant-pool entries
  };
  uint16_t fieldCount;       // number of fields
  uint16_t fieldsReady;      // FieldRecs already set up
  void* fields;              // FieldRec array (class-file) or the pool's 8-byte records
  uint16_t methodCount;      // methods declared by the class
  uint16_t vtableLength;     // inherited virtual-table positions
  void* methods;             // MethodRec array (class-file) or the pool's 16-byte records
  uint16_t* vtable;          // vtableLength entries: bits 0-5 chain index k, bits 6-15 method j
  uint16_t newVirtualCount;  // new virtual methods at the front of `methods`
  uint16_t instanceWords;    // instance size in words without the class word
  uint16_t classFlags;       // CLASSFLAG_* bits and the pool index of a pooled class
  ClassHookFn hook;          // destroy hook (inherited), or null
  ClassRec* next;            // next class in the same class-table chain
  const uint8_t* attributes; // class attribute count inside the image
  const StringTable* stringTable;  // where compact Utf8 references point, or null
  void* interfaceCache;      // five-entry interface call cache, allocated on first use
  ClassRec* lastCastTarget;  // last class an instance was found assignable to
  void* loaderBlocks;        // class of a loader: its loader-heap blocks (freed on unloading)
  const uint8_t* classNames;  // pooled form: the names of the Class entries that pool indexes
                              // cannot express (class literals, array types), or null
  void* execSites;           // the interpreter's per-constant cache (malloc'd on first use), or null
  uint32_t execSiteBytes;    // its size, so that class loading can clear it without knowing its layout
};

// A field in the class-file form (the pooled form uses the pool's records,
// whose four u16 words match the first four fields here).
struct FieldRec {
  uint16_t flags;      // access flags, FIELD_WIDE (FIELD_POOLED, FIELD_HAS_CONSTANT when pooled)
  uint16_t nameIndex;  // constant-pool index of the name
  uint16_t descIndex;  // constant-pool index of the descriptor
  uint16_t slot;       // instance slot (object word slot + 1); pooled static: PoolStaticTable slot
  uint32_t* staticValue;  // class-file static field: its 4- or 8-byte storage, low word first
};

// A method in the class-file form (the pooled form uses the pool's records,
// whose first six u16 words match the first six fields here).
struct MethodRec {
  uint16_t nameIndex;
  uint16_t descIndex;
  uint16_t flags;        // access flags, METHOD_HAS_CODE, METHOD_POOLED
  uint16_t shape;        // bit 0 extension native; bits 8-11 argWords; 12-13 returnWords; 14 initializer
  uint16_t wideArgMask;  // bit i: argument i is J or D
  uint16_t nativeSlot;   // pooled native: index in the pool's native table
  ClassRec* owner;       // declaring class
  const uint8_t* code;   // Code attribute data, or a native's bound function
  struct MethodExtra* extra;  // exception table, declared exceptions, line numbers
};

static_assert(offsetof(FieldRec, slot) == 6, "field records share the pool's first four words");
static_assert(offsetof(MethodRec, nativeSlot) == 10, "method records share the pool's first six words");

constexpr uint32_t POOL_FIELD_RECORD_SIZE = 8;
constexpr uint32_t POOL_METHOD_RECORD_SIZE = 16;

constexpr uint16_t SHAPE_EXTENSION_NATIVE = 0x0001;
constexpr uint16_t SHAPE_INITIALIZER = 0x4000;
inline int shapeArgWords(uint16_t shape) { return (shape >> 8) & 0xF; }
inline int shapeReturnWords(uint16_t shape) { return (shape >> 12) & 0x3; }

// Exception table and attributes of a class-file method, created on demand.
struct MethodExtra {
  uint16_t handlerCount;      // exception-table entries
  uint16_t* handlers;         // four words per entry: start pc, end pc, handler pc, catch type
  const uint8_t* exceptions;  // Exceptions attribute data (BE count, BE class indexes) or null
  const uint8_t* lineNumbers; // LineNumberTable data (BE count, BE pc/line pairs) or null
};

// A string table that compact Utf8 references and pooled names index: a BE
// offset table relative to `base` followed by the bytes; string i runs from
// offset i to offset i + 1. `length` bounds every read.
struct StringTable {
  const uint8_t* base;
  uint32_t length;  // bytes from base that may be read
  uint32_t count;   // number of strings
};

// Byte-order loads used for every multi-byte field of images and pools.
inline uint16_t loadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t loadBE32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline uint16_t loadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t loadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline bool isPooled(const ClassRec* c) { return (c->accessFlags & CLASS_POOLED) != 0; }
// The defining class loader (0 for none and for every pooled class, whose
// `loader` word is shared with `cpEntries`).
inline ObjHandle classLoaderOf(const ClassRec* c) { return isPooled(c) ? 0 : c->loader; }

// Word i of a field or method record of either form.
inline uint16_t recordWord(const void* rec, int i) {
  return loadLE16(static_cast<const uint8_t*>(rec) + 2 * i);
}
inline uint16_t fieldFlags(const FieldRec* f) { return recordWord(f, 0); }
inline uint16_t fieldNameIndex(const FieldRec* f) { return recordWord(f, 1); }
inline uint16_t fieldDescIndex(const FieldRec* f) { return recordWord(f, 2); }
inline uint16_t fieldSlot(const FieldRec* f) { return recordWord(f, 3); }
inline uint16_t methodNameIndex(const MethodRec* m) { return recordWord(m, 0); }
inline uint16_t methodDescIndex(const MethodRec* m) { return recordWord(m, 1); }
inline uint16_t methodFlags(const MethodRec* m) { return recordWord(m, 2); }
inline uint16_t methodShape(const MethodRec* m) { return recordWord(m, 3); }
inline uint16_t methodWideArgMask(const MethodRec* m) { return recordWord(m, 4); }
inline uint16_t methodNativeSlot(const MethodRec* m) { return recordWord(m, 5); }

// Field i / method j of a class, whichever form it is in.
inline FieldRec* fieldAt(const ClassRec* c, uint32_t i) {
  uint32_t size = isPooled(c) ? POOL_FIELD_RECORD_SIZE : uint32_t(sizeof(FieldRec));
  return reinterpret_cast<FieldRec*>(static_cast<uint8_t*>(c->fields) + size * i);
}
inline MethodRec* ownMethodAt(const ClassRec* c, uint32_t j) {
  uint32_t size = isPooled(c) ? POOL_METHOD_RECORD_SIZE : uint32_t(sizeof(MethodRec));
  return reinterpret_cast<MethodRec*>(static_cast<uint8_t*>(c->methods) + size * j);
}
// Entry i of the virtual method table.
inline uint16_t vtableEntry(const ClassRec* c, uint32_t i) {
  uint16_t v;
  std::memcpy(&v, c->vtable + i, 2);
  return v;
}
