// The descriptor intern list: one private copy of every element descriptor
// that an array of arrays names in its word 3. Copies live in the VM arena
// (their addresses fit a 32-bit word) and are never removed while the VM
// runs, so word 3 never goes stale.
#include <cstring>

#include "platform/memory.h"
#include "vm/memory/heap.h"

namespace {

struct DescriptorNode {
  DescriptorNode* next;
  uint32_t length;
  char text[1];  // length bytes, no terminator needed
};

// Arena chunks the nodes are carved from, chained through their first word.
struct Chunk {
  Chunk* previous;
  uint32_t size, used;
};

DescriptorNode* head = nullptr;
DescriptorNode* lastFound = nullptr;
Chunk* chunk = nullptr;

void* arenaAlloc(size_t bytes) {
  bytes = (bytes + 7) & ~size_t(7);
  if (!chunk || chunk->used + bytes > chunk->size) {
    size_t size = platAllocationGranularity();
    size_t want = bytes + sizeof(Chunk);
    if (want > size) size = (want + size - 1) / size * size;
    void* p = platVirtualReserve(size);
    if (!p) return nullptr;
    if (!platVirtualCommit(p, size)) {
      platVirtualRelease(p);
      return nullptr;
    }
    Chunk* c = static_cast<Chunk*>(p);
    c->previous = chunk;
    c->size = uint32_t(size);
    c->used = uint32_t((sizeof(Chunk) + 7) & ~size_t(7));
    chunk = c;
  }
  void* r = reinterpret_cast<uint8_t*>(chunk) + chunk->used;
  chunk->used += uint32_t(bytes);
  return r;
}

// Compares a stored copy with a text whose "." count as "/".
bool sameDescriptor(const DescriptorNode* n, const char* text, int length) {
  if (n->length != uint32_t(length)) return false;
  for (int i = 0; i < length; i++) {
    char c = text[i] == '.' ? '/' : text[i];
    if (n->text[i] != c) return false;
  }
  return true;
}

}  // namespace

const char* internDescriptor(const char* text, int length) {
  if (!text || length < 0) length = 0;
  if (lastFound && sameDescriptor(lastFound, text, length)) return lastFound->text;
  for (DescriptorNode* n = head; n; n = n->next)
    if (sameDescriptor(n, text, length)) {
      lastFound = n;
      return n->text;
    }
  auto* n = static_cast<DescriptorNode*>(arenaAlloc(sizeof(DescriptorNode) + size_t(length)));
  if (!n) return nullptr;
  n->length = uint32_t(length);
  for (int i = 0; i < length; i++) n->text[i] = text[i] == '.' ? '/' : text[i];
  n->next = head;
  head = n;
  lastFound = n;
  return n->text;
}

void releaseDescriptors() {
  while (chunk) {
    Chunk* previous = chunk->previous;
    platVirtualRelease(chunk);
    chunk = previous;
  }
  head = lastFound = nullptr;
}
