// Virtual memory inside the VM arena: one reservation below 4 GiB, so that an
// address fits a 32-bit word. Ranges are reserved inside the arena, committed
// and decommitted page by page, and released.
#pragma once
#include <cassert>
#include "platform/types.h"

// Reserves the arena (idempotent). False when no candidate address is free.
bool platArenaInit();
// True when p lies inside the arena.
bool platInArena(const void* p);
// Size of the arena in bytes (reserving it first); 0 when it cannot be had.
size_t platArenaSize();
// Granularity of reservations (64 KiB).
uint32_t platAllocationGranularity();
// Page size of commits.
uint32_t platPageSize();

// Reserves size bytes of address space (rounded up to the granularity);
// nothing is accessible yet. Null when the arena has no room.
void* platVirtualReserve(size_t size);
// Makes [p, p+size) readable and writable, zero-filled on first touch.
bool platVirtualCommit(void* p, size_t size);
// Returns the pages of [p, p+size) to the system; they read as zero when
// committed again.
bool platVirtualDecommit(void* p, size_t size);
// Gives a whole reservation back to the arena.
void platVirtualRelease(void* p);

// The address as a 32-bit word; asserts that it round-trips.
inline uint32_t platAddressWord(const void* p) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(p);
  assert(v <= 0xFFFFFFFFu && "address outside the 32-bit arena");
  return static_cast<uint32_t>(v);
}
// The address held by a 32-bit word.
inline void* platWordAddress(uint32_t w) { return reinterpret_cast<void*>(static_cast<uintptr_t>(w)); }
