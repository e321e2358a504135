// The arena heap: first-fit allocation from arena chunks, with one
// address-ordered free list so that neighbouring free blocks merge. Each
// block starts with an 8-byte header holding its size and the chunk it
// belongs to; a chunk whose blocks are all free goes back to the arena.
#include "vm/memory/arena_heap.h"

#include <cstring>

#include "platform/memory.h"
#include "vm/memory/gc.h"

namespace {

constexpr uint32_t kChunkSize = 1u << 20;
constexpr uint32_t kHeader = 8;
constexpr uint32_t kMinBlock = 16;  // header plus a free-list link

struct Chunk {
  Chunk* next;
  uint32_t size;  // bytes of the chunk, this record included
  uint32_t used;  // bytes of allocated blocks, headers included
};
constexpr uint32_t kChunkHeader = (sizeof(Chunk) + 7) & ~7u;

struct Block {
  uint32_t size;   // bytes of the block, header included
  uint32_t chunk;  // address of the chunk as a 32-bit word
  Block* nextFree; // valid while the block is free (overlaps the payload)
};

Chunk* chunks = nullptr;
Block* freeList = nullptr;  // ascending addresses
uint64_t inUse = 0;

Chunk* chunkOf(const Block* b) { return static_cast<Chunk*>(platWordAddress(b->chunk)); }

// Puts a free block into the list and merges it with adjacent free blocks of
// the same chunk.
void insertFree(Block* b) {
  Block* previous = nullptr;
  Block* next = freeList;
  while (next && next < b) {
    previous = next;
    next = next->nextFree;
  }
  b->nextFree = next;
  if (previous)
    previous->nextFree = b;
  else
    freeList = b;
  if (next && reinterpret_cast<uint8_t*>(b) + b->size == reinterpret_cast<uint8_t*>(next) &&
      next->chunk == b->chunk) {
    b->size += next->size;
    b->nextFree = next->nextFree;
  }
  if (previous && reinterpret_cast<uint8_t*>(previous) + previous->size == reinterpret_cast<uint8_t*>(b) &&
      previous->chunk == b->chunk) {
    previous->size += b->size;
    previous->nextFree = b->nextFree;
  }
}

void unlinkFree(Block* b) {
  Block** link = &freeList;
  while (*link && *link != b) link = &(*link)->nextFree;
  if (*link) *link = b->nextFree;
}

bool addChunk(uint32_t payload) {
  uint64_t want = uint64_t(payload) + kHeader + kChunkHeader;
  uint64_t size = want < kChunkSize ? kChunkSize : want;
  if (size > 0x40000000u) return false;
  void* p = platVirtualReserve(size_t(size));
  if (!p) return false;
  size = (size + platAllocationGranularity() - 1) / platAllocationGranularity() * platAllocationGranularity();
  if (!platVirtualCommit(p, size_t(size))) {
    platVirtualRelease(p);
    return false;
  }
  auto* c = static_cast<Chunk*>(p);
  c->next = chunks;
  c->size = uint32_t(size);
  c->used = 0;
  chunks = c;
  auto* b = reinterpret_cast<Block*>(static_cast<uint8_t*>(p) + kChunkHeader);
  b->size = uint32_t(size) - kChunkHeader;
  b->chunk = platAddressWord(c);
  insertFree(b);
  return true;
}

void* tryAlloc(uint32_t size) {
  uint64_t blockSize64 = (uint64_t(size) + kHeader + 7) & ~uint64_t(7);
  if (blockSize64 < kMinBlock) blockSize64 = kMinBlock;
  if (blockSize64 > 0x3FFFFFFF) return nullptr;
  uint32_t blockSize = uint32_t(blockSize64);
  for (int attempt = 0; attempt < 2; attempt++) {
    for (Block* b = freeList; b; b = b->nextFree) {
      if (b->size < blockSize) continue;
      unlinkFree(b);
      if (b->size - blockSize >= kMinBlock) {
        auto* rest = reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(b) + blockSize);
        rest->size = b->size - blockSize;
        rest->chunk = b->chunk;
        b->size = blockSize;
        insertFree(rest);
      }
      chunkOf(b)->used += b->size;
      inUse += b->size;
      uint8_t* payload = reinterpret_cast<uint8_t*>(b) + kHeader;
      std::memset(payload, 0, b->size - kHeader);
      return payload;
    }
    if (attempt == 0 && !addChunk(blockSize)) return nullptr;
  }
  return nullptr;
}

// A chunk with no allocated block goes back to the arena.
void releaseIfEmpty(Chunk* c) {
  if (c->used != 0) return;
  auto* only = reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(c) + kChunkHeader);
  unlinkFree(only);
  for (Chunk** link = &chunks; *link; link = &(*link)->next)
    if (*link == c) {
      *link = c->next;
      break;
    }
  platVirtualRelease(c);
}

}  // namespace

void* arenaHeapAlloc(uint32_t size) {
  void* p = tryAlloc(size);
  if (p) return p;
  collectGarbage();
  return tryAlloc(size);
}

void arenaHeapFree(void* p) {
  if (!p) return;
  auto* b = reinterpret_cast<Block*>(static_cast<uint8_t*>(p) - kHeader);
  Chunk* c = chunkOf(b);
  c->used -= b->size;
  inUse -= b->size;
  insertFree(b);
  releaseIfEmpty(c);
}

uint64_t arenaHeapInUse() { return inUse; }

void arenaHeapRelease() {
  while (chunks) {
    Chunk* next = chunks->next;
    platVirtualRelease(chunks);
    chunks = next;
  }
  freeList = nullptr;
  inUse = 0;
}
