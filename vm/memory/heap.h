// Object memory: the heap record, the object table at the top of the heap,
// the handle encoding, the layouts of instances and arrays, and the
// allocation operations every other subsystem calls.
//
// Invariants between two operations (the collector relies on them):
//  - objects are packed from heapBase upwards, [heapBase, heapBase+heapUsed);
//  - the object table occupies the top of the block and grows downwards;
//  - every byte between the last object and the lowest table entry is zero;
//  - the order column (low 31 bits of orderMark) lists the occupied slots in
//    ascending address order followed by the free slots in ascending slot
//    number; mark bits are clear.
// Everything here runs with vmLock held and takes no lock of its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include "vm/classes/class_model.h"

// The handle of table slot 0; the handle of slot k is k + HANDLE_BASE.
constexpr uint32_t HANDLE_BASE = 100001;
// Largest number of table entries an ordinary allocation may create.
constexpr uint32_t MAX_TABLE_ENTRIES = 0x7FFFFFFE;

// One object-table entry (three words, 12 bytes).
struct TableEntry {
  uint32_t storage;    // address of the object's first byte, 0 when the slot is free
  uint32_t orderMark;  // bit 31: mark bit during a collection; bits 0-30: order column element
  uint32_t work;       // collector scratch: mark stack, then slot status
};
constexpr uint32_t ORDER_MARK_BIT = 0x80000000u;
constexpr uint32_t ORDER_MASK = 0x7FFFFFFFu;

// Element type codes of arrays (word 1 of an array).
enum ArrayTypeCode : uint32_t {
  TYPE_OBJECT = 1,   // 'L' object reference
  TYPE_ARRAY = 2,    // '[' array reference
  TYPE_BOOLEAN = 4,  // 'Z'
  TYPE_CHAR = 5,     // 'C'
  TYPE_FLOAT = 6,    // 'F'
  TYPE_DOUBLE = 7,   // 'D'
  TYPE_BYTE = 8,     // 'B'
  TYPE_SHORT = 9,    // 'S'
  TYPE_INT = 10,     // 'I'
  TYPE_LONG = 11,    // 'J'
};
constexpr uint32_t ARRAY_HEADER_BYTES = 16;

// Process-wide state of object memory.
struct Heap {
  uint8_t* heapBase = nullptr;   // start of the block; never moves while the VM runs
  uint32_t heapSize = 0;         // bytes in use by the heap: objects + free gap + table
  uint8_t* tableTop = nullptr;   // heapBase + heapSize: the table ends here (kept with heapSize)
  uint32_t heapUsed = 0;         // bytes of object storage packed from heapBase
  uint32_t entryCount = 0;       // table entries that exist (occupied + free)
  uint32_t freeCount = 0;        // of those, the free ones
  uint32_t minHeapSize = 0;      // never shrink below this (the initial size)
  uint32_t reservedSize = 0;     // size of the reserved range: the heap's hard limit
  uint32_t oomInstanceSize = 0;  // instance size of java/lang/OutOfMemoryError
  uint32_t committedSize = 0;    // bytes committed from heapBase (a multiple of the granularity)
  uint32_t granularity = 0;      // allocation granularity of the platform

  uint32_t* nativeStack = nullptr;  // handles pinned by native code
  uint32_t nativeStackTop = 0;      // entries in use
  uint32_t nativeStackCapacity = 0; // entries allocated
  uint32_t interpreterStackSize = 0;  // bytes, kept for the execution engine

  bool memoryInitialised = false;
  bool gcStress = false;      // collect before every allocation (ZUB_GC_STRESS=1)
  bool gcRunning = false;     // a collection pass is in progress
  uint32_t collections = 0;   // completed collection passes (statistics and tests)
  uint32_t futileCollections = 0;  // collections in a row that left a full heap almost full
  bool verifyEachCollection = false;  // run the heap verifier after every pass (tests)
};

extern Heap heap;

// ---- Start-up and teardown ----

// Creates the heap and the native stack. Sizes in bytes: the interpreter
// stack (kept for the execution engine), the native stack (at least one
// entry), the initial heap (at least 1024) and the reservation, the heap's
// maximum (at least 1024). Records fatal error 5 and returns false when the
// heap cannot be created. ZUB_GC_STRESS=1 in the environment turns on
// collection before every allocation.
bool initMemory(uint32_t interpreterStackBytes, uint32_t nativeStackBytes, uint64_t heapBytes,
                uint64_t reservationBytes);
// The maximum heap when none is given: a quarter of the machine's physical
// memory, but at most half of the VM arena (the rest holds class memory,
// containers and the arena's other users) and at least 4 MiB. Only address
// space is reserved for it; memory is committed as the heap grows.
uint64_t scaledHeapReservation(uint64_t physicalBytes, uint64_t arenaBytes);
// scaledHeapReservation for this machine and arena.
uint64_t defaultHeapReservation();
// Frees the heap, the native stack, the global references and the descriptor
// intern list; object memory counts as not initialised afterwards.
void teardownMemory();
// Tells the allocator how large an OutOfMemoryError instance is, so that
// every ordinary allocation keeps room to create one.
void setOomInstanceSize(uint32_t bytes);

// ---- Handles and the table ----

// Entry k of the object table (valid until the heap grows or shrinks).
inline TableEntry* tableEntry(uint32_t slot) {
  return reinterpret_cast<TableEntry*>(heap.tableTop) - (slot + 1);
}
// Element p of the order column.
inline uint32_t orderAt(uint32_t position) { return tableEntry(position)->orderMark & ORDER_MASK; }
// Whether v denotes a live object: in the handle range and the slot occupied.
inline bool isHandle(uint32_t v) {
  return v >= HANDLE_BASE && v - HANDLE_BASE < heap.entryCount && tableEntry(v - HANDLE_BASE)->storage != 0;
}
// The current address of an object (no check: h must be a valid handle).
// Valid only until the next operation that can allocate.
inline uint32_t* handleToPointer(ObjHandle h) {
  return static_cast<uint32_t*>(reinterpret_cast<void*>(uintptr_t(tableEntry(h - HANDLE_BASE)->storage)));
}
// The class of an instance (word 0 without the finalized flag), null for an array.
inline ClassRec* classOf(const uint32_t* obj) {
  return reinterpret_cast<ClassRec*>(uintptr_t(obj[0] & ~1u));
}
// Whether a block is an array (word 0 is 0 or 1).
inline bool isArrayBlock(const uint32_t* obj) { return obj[0] <= 1; }
// Length of an array given its address.
inline int32_t arrayLength(const uint32_t* arr) { return int32_t(arr[2]); }
// First element byte of an array.
inline uint8_t* arrayData(uint32_t* arr) { return reinterpret_cast<uint8_t*>(arr) + ARRAY_HEADER_BYTES; }

// ---- Layouts ----

// Size in bytes of one element of a type code (0 for unknown codes).
uint32_t elementSize(uint32_t typeCode);
// Type code of a descriptor letter, 0 for an unknown letter.
uint32_t typeCodeForLetter(char letter);
// Descriptor letter of a type code, 0 for an unknown code.
char letterForTypeCode(uint32_t typeCode);
// Storage of an array in bytes, computed in 64 bits so no length can wrap.
uint64_t arrayStorageSize(uint32_t typeCode, int64_t length);
// Storage of an existing object (instance or array) in bytes.
uint32_t objectStorageSize(const uint32_t* obj);

// ---- Allocation ----

// The core allocator: size bytes of zeroed storage in a new slot, or 0.
// Raises java/lang/OutOfMemoryError when the heap cannot make room; sizes
// are taken in 64 bits, so a request beyond the reservation fails cleanly.
ObjHandle allocStorage(int64_t size, bool forOutOfMemoryError);
// A new instance of cls (constructors not run). 0 without raising anything
// for an absent, abstract or interface class; 0 with OutOfMemoryError pending
// when memory runs out. Throwables get their stack trace recorded.
ObjHandle newObject(const ClassRec* cls);
// A new array of a type code; 0 for a negative length (nothing raised).
ObjHandle newArray(uint32_t typeCode, int32_t length);
// A new Object[]-like array whose word 3 is the element class; 0 when absent.
ObjHandle newObjectArray(const ClassRec* elementClass, int32_t length);
// A new array from an element descriptor ("Ljava/lang/String;", "I", "[I"...):
// "L" finds the class by name, anything else takes the code of its letter.
ObjHandle newArrayByDescriptor(const char* descriptor, int descriptorLength, int32_t length);
// A new array of arrays whose word 3 is the interned element descriptor.
ObjHandle newArrayOfArrays(const char* elementDescriptor, int descriptorLength, int32_t length);

// Interns an element descriptor ("." turned into "/"); the returned text
// lives in the VM arena for the life of the VM, so a 32-bit word can hold
// its address. Null when memory runs out.
const char* internDescriptor(const char* text, int length);
// Releases the intern list (teardown).
void releaseDescriptors();

// Memory from the platform's run-time heap that a native owns and frees with
// free(); runs a collection and retries once when the first attempt fails.
// A collection moves objects: callers re-fetch addresses afterwards.
void* nativeAlloc(size_t bytes);

// ---- Native stack ----

// Pins h for the length of a native call. 0, or -1 with
// java/lang/VirtualMachineError "out of native stack space" pending.
int32_t pushNativeRef(ObjHandle h);
// Unpins the top entry and returns it; on an empty stack raises
// java/lang/VirtualMachineError "native stack space underflow" and returns
// 0xFFFFFFFF (-1).
uint32_t popNativeRef();
// Current depth of the native stack.
inline uint32_t nativeStackDepth() { return heap.nativeStackTop; }
// Drops entries down to depth (used when a call that pinned objects ends).
void releaseNativeRefs(uint32_t depth);

// ---- Growing and shrinking ----

// Grows the heap in place by d bytes rounded up to 12 (0 counts as 12) and
// moves the table to the new top; false when the reservation or the system
// cannot supply the memory.
bool growHeap(uint64_t d);
// Resizes the heap to t bytes (rounded up to 12): grows, or moves the table
// down and gives the memory above back to the system.
bool setHeapSize(uint64_t t);
