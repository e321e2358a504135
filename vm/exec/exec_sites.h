// The interpreter's per-class cache of resolved constant-pool operands: one
// record per constant-pool index of the class whose code uses it, filled
// the first time an instruction naming that index completes its full
// resolution, so that later executions skip every lookup.
//
// What a record holds depends on the instruction: the value of an ldc
// constant, the slot or storage of a field, or the method an invoke enters
// (with the receiver's class for virtual and interface calls: a call with a
// receiver of another class resolves again and refills the record). Only
// outcomes that cannot change are stored; failures never are. The table is
// allocated on first use (classes of a class loader get none) and cleared
// whenever a class is unloaded or fails to load, since any record may name
// it.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

enum ExecSiteKind : uint8_t {
  SITE_EMPTY = 0,
  SITE_CONSTANT,         // ldc/ldc_w: a = the value
  SITE_WIDE_CONSTANT,    // ldc2_w: a, b = the two words, low first
  SITE_INSTANCE_FIELD,   // getfield/putfield of a one-word field: a = slot; receiver = the class
                         // word of the last object found large enough for it
  SITE_INSTANCE_WIDE_FIELD,  // the same for a long or double
  SITE_STATIC_FIELD,     // getstatic/putstatic of a one-word field: pointer = storage
  SITE_STATIC_WIDE_FIELD,    // the same for a long or double
  SITE_INVOKE_BYTECODE,  // invoke of a method with bytecode (already checked)
  SITE_INVOKE_NATIVE,    // invoke of a native method
  SITE_INVOKE_SKIP,      // java/lang/Object.<init>: nothing to run
  SITE_CLASS,            // new/anewarray/checkcast/instanceof: a = the class word;
                         // receiver = the class of the last instance that passed the type test
};

struct ExecSite {
  uint8_t kind;          // ExecSiteKind
  uint8_t op;            // invoke: the instruction that filled it (the same entry may serve several)
  uint16_t argSlots;     // invoke: argument slots, the receiver included
  uint32_t a;            // see the kinds; invoke of bytecode: maxLocals | maxStack << 16
  uint32_t b;            // see the kinds; invoke: the target's method word
  uint32_t c;            // invoke: the class word of the class the target runs in
  uint32_t receiver;     // virtual or interface invoke: class word of the receiver's class; 0 otherwise
  uint32_t overflowKey;  // an overflow record: the constant-pool index + 1 it serves; 0 otherwise
  const void* pointer;   // static field: its storage; invoke of bytecode: the first instruction;
                         // invoke of a native: its bound function
};
static_assert(sizeof(ExecSite) == 32, "a cache record is 32 bytes");

// Behind the one record per index a table has a few overflow records for
// calls that meet more than one receiver class: the record of the first
// class stays, the others go to the overflow record their index and class
// hash to (replacing whatever was there).
constexpr uint32_t EXEC_SITE_OVERFLOW = 16;

// The record of constant-pool index `index` of a class, or null when the
// class has no table yet or the index is outside its pool.
inline ExecSite* execSiteAt(const ClassRec* cls, uint32_t index) {
  if (!cls->execSites || index >= cls->cpCount) return nullptr;
  return static_cast<ExecSite*>(cls->execSites) + index;
}

// The overflow record a call at `index` with a receiver of class word
// `receiver` would use (the class must have a table).
inline ExecSite* execSiteOverflow(const ClassRec* cls, uint32_t index, uint32_t receiver) {
  const uint32_t slot = (index * 7 + (receiver >> 3)) % EXEC_SITE_OVERFLOW;
  return static_cast<ExecSite*>(cls->execSites) + cls->cpCount + slot;
}

// The record to fill for an index, allocating the class's table on first
// use; null when the class gets no cache (a class of a class loader, an
// index outside the pool, no memory), in which case the caller just does
// not cache.
ExecSite* execSiteToFill(ClassRec* cls, uint32_t index);
// Frees a table of the cache (class tables being reset).
void execSitesFree(void* table);
