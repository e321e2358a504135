// The runtime class model: one ClassRec per loaded class with its FieldRec
// and MethodRec arrays. Classes read from class files and classes taken from
// the preloaded pool share this layout; bit 0x8000 of accessFlags says which
// form a record is in. Every record lives in class memory (or, for classes of
// a class loader, in the object heap) inside the VM arena, so its address fits
// a 32-bit word; ClassRec and FieldRec addresses are even, because bit 0 of a
// stored address is used as a flag and the resolution cache stores them >> 1.
#pragma once
#include <cstdint>

struct ClassRec;
struct MethodRec;

typedef uint32_t ObjHandle;  // table slot + 100001; 0 is null

// Destroy hook of a class whose instances own platform resources.
typedef void (*ClassHookFn)(ObjHandle obj, int32_t isFinalize);

constexpr uint16_t ACC_PUBLIC = 0x0001, ACC_PRIVATE = 0x0002, ACC_PROTECTED = 0x0004,
                   ACC_STATIC = 0x0008, ACC_FINAL = 0x0010, ACC_SYNCHRONIZED = 0x0020,
                   ACC_NATIVE = 0x0100, ACC_INTERFACE = 0x0200, ACC_ABSTRACT = 0x0400;
constexpr uint16_t CLASS_POOLED = 0x8000;        // accessFlags: pooled form
constexpr uint16_t FIELD_WIDE = 0x4000;          // FieldRec.flags: J or D
constexpr uint16_t METHOD_HAS_CODE = 0x4000;     // MethodRec.flags
constexpr uint16_t METHOD_POOLED = 0x8000;       // MethodRec.flags
constexpr uint16_t CLASSFLAG_POOL_INDEX = 0x03FF;  // classFlags bits 0-9
constexpr uint16_t CLASSFLAG_THROWABLE = 0x0400;
constexpr uint16_t CLASSFLAG_FINALIZER = 0x0800;
constexpr uint16_t CLASSFLAG_MOVED = 0x1000;
constexpr uint16_t CLASSFLAG_SYSTEM = 0x2000;

struct ClassRec {
  uint16_t accessFlags;      // header access flags; CLASS_POOLED for the pooled form
  uint16_t depth;            // number of superclasses (0 for java/lang/Object), at most 63
  ClassRec** superChain;     // superclasses, java/lang/Object first, direct superclass last
  uint16_t nameIndex;        // constant-pool index of the class's own name
  uint16_t cpCount;          // constant-pool count
  const uint8_t* image;      // first byte of the class image
  const uint8_t* header;     // access-flags field inside the image
  void* cpTable;             // class-file form: resolution cache (int32 per entry); pooled: constant data
  union {
    ObjHandle loader;              // class-file form: defining class loader, 0 for none
    const uint16_t* cpEntries;     // pooled form: u16 constant-pool entries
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
  const uint8_t* stringTable;  // where compact Utf8 references point, or null
  void* interfaceCache;      // five-entry interface call cache, allocated on first use
  ClassRec* lastCastTarget;  // last class an instance was found assignable to
};

// A field in the class-file form (the pooled form uses the pool's records).
struct FieldRec {
  uint16_t flags;      // access flags, FIELD_WIDE
  uint16_t nameIndex;  // constant-pool index of the name
  uint16_t descIndex;  // constant-pool index of the descriptor
  uint16_t slot;       // instance slot (object word slot + 1)
  uint32_t* staticValue;  // static field: its 4- or 8-byte storage, low word first
};

// A method in the class-file form (the pooled form uses the pool's records).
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
