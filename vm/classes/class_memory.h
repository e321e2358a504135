// Class memory: the never-freed bump allocator for class records of classes
// without a loader and everything hanging off them, carved from ranges of the
// VM arena so that every address fits a 32-bit word.
#pragma once
#include <cstdint>

// Sets the size of each reserved range (the -c option; default 500000).
void setClassMemorySize(uint64_t size);
// Zero-filled class memory of at least size bytes (0 counts as 1), 8-byte
// aligned; null after recording fatal error 6 when no memory is left.
void* classAlloc(uint32_t size);
// Bytes consumed so far: every allocation rounded up, plus the unused rest
// of each abandoned range.
uint32_t classMemoryConsumed();

// A point in class memory to come back to: everything handed out after it is
// zeroed and handed out again. Only for harnesses (fuzzing) that drop every
// class structure between runs; a mark from an earlier range rewinds nothing.
struct ClassMemoryMark {
  void* range;
  uint32_t used;
  uint32_t consumed;
};
ClassMemoryMark classMemoryMark();
void classMemoryRewind(ClassMemoryMark mark);
