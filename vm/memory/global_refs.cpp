// The global-reference list: handles that native code, timers and extension
// libraries keep alive between calls. A doubly linked list, so that removing
// the first node of a handle needs no search of what follows it.
#include <cstdlib>

#include "vm/memory/gc.h"

namespace {

struct GlobalRefNode {
  GlobalRefNode* previous;
  GlobalRefNode* next;
  ObjHandle handle;
};

GlobalRefNode* first = nullptr;
GlobalRefNode* last = nullptr;
uint32_t count = 0;

}  // namespace

void addGlobalRef(ObjHandle h) {
  if (h == 0) return;
  auto* n = static_cast<GlobalRefNode*>(std::malloc(sizeof(GlobalRefNode)));
  if (!n) return;
  n->handle = h;
  n->next = nullptr;
  n->previous = last;
  if (last)
    last->next = n;
  else
    first = n;
  last = n;
  count++;
}

void removeGlobalRef(ObjHandle h) {
  if (h == 0) return;
  for (GlobalRefNode* n = first; n; n = n->next) {
    if (n->handle != h) continue;
    if (n->previous)
      n->previous->next = n->next;
    else
      first = n->next;
    if (n->next)
      n->next->previous = n->previous;
    else
      last = n->previous;
    std::free(n);
    count--;
    return;
  }
}

uint32_t globalRefCount() { return count; }

void visitGlobalRefs(void (*visit)(uint32_t value)) {
  for (GlobalRefNode* n = first; n; n = n->next) visit(n->handle);
}

void releaseGlobalRefs() {
  while (first) {
    GlobalRefNode* next = first->next;
    std::free(first);
    first = next;
  }
  last = nullptr;
  count = 0;
}
