// The preloaded class pool: the `_ClassPool_` entry of a container, used in
// place. Installing makes a pool current; activating copies its class table
// and allocates its native and static tables in class memory; pooled classes
// are then found by name or index and defined from their records on first use.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

constexpr uint32_t POOL_MAX_CLASSES = 1023;
constexpr uint8_t POOL_MAGIC[4] = {0x15, 0x70, 0x0D, 0x53};

// The current pool and the global tables built from it.
struct ClassPool {
  const uint8_t* base;          // the _ClassPool_ data, or null
  uint32_t length;              // its length in bytes
  uint32_t classCount;          // N
  uint32_t nativeTableSize;     // bytes of the pooled-native table
  uint32_t staticTableSize;     // bytes of the pooled static table
  StringTable strings;          // PoolStrings
  const uint8_t* names;         // PoolNames: (u16 string index, u16 next) per class, LE
  const uint8_t* buckets;       // PoolBuckets: 256 LE u16 heads
  uint32_t* classTable;         // PoolClassTable (N + 1 words), after activation
  void** nativeTable;           // PoolNativeTable: one function address per pooled native
  uint32_t* staticTable;        // PoolStaticTable: one 32-bit slot per static slot
  uint32_t nativeCount;         // entries of nativeTable
  uint32_t staticCount;         // entries of staticTable
  const uint8_t* definingRecord;  // the record getPooledClass is about to define
};
extern ClassPool classPool;

// Makes the pool in [data, data + length) the current one. False (and the
// earlier pool stays) when its header or tables are malformed, or when the
// pool tables are already active.
bool installClassPool(const uint8_t* data, uint32_t length);
// Copies the class table and allocates the native and static tables; does
// nothing without a pool. False when class memory is exhausted.
bool activateClassPool();
// String `index` (low 14 bits) of the current pool; empty when out of range.
const uint8_t* poolString(uint32_t index, uint32_t* length);
// The pooled class of that name (defined on first use), or null.
ClassRec* findPooledClass(const uint8_t* name, uint32_t length, uint32_t hash);
// The pooled class with index k (defined on first use), or null.
ClassRec* getPooledClass(uint32_t k);
// True when [p, p + n) lies inside the current pool.
bool insidePool(const void* p, uint32_t n);
// Forgets the current pool and its tables (tests and the pool builder).
void resetClassPool();

// Defines the pooled part of a class record (called by the class definer once
// the record's header is linked); false with an exception pending on failure.
bool definePooledMembers(ClassRec* cls, const uint8_t* name, uint32_t nameLength, uint32_t pos);
