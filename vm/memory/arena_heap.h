// A general-purpose heap inside the VM arena, for memory that is freed piece
// by piece and whose address a 32-bit word must hold: the records of classes
// defined by a class loader (freed when the class is unloaded). Memory that
// only C++ code points to comes from the ordinary run-time heap instead.
#pragma once
#include <cstddef>
#include <cstdint>

// size bytes of zero-filled memory at an 8-byte aligned (so even) address
// below 4 GiB. When the arena has no room, runs a collection (which may
// unload classes) and tries once more. Null when that fails too.
void* arenaHeapAlloc(uint32_t size);
// Gives a block back (null is ignored).
void arenaHeapFree(void* p);
// Bytes currently handed out (statistics and tests).
uint64_t arenaHeapInUse();
// Releases every block at once (teardown of the VM).
void arenaHeapRelease();
