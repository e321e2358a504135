// The frame walk: the two words below a frame's end name its method and
// class, the frame's size follows from the method (a native frame records
// its argument count), and the call record below a frame leads to the frame
// under it. An activation's empty call record is crossed the same way, and
// the stack links lead from a nested activation to the coroutine below it.
#include "vm/exec/frame_walk.h"

#include "platform/memory.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/frames.h"

int execWalkFrames(FrameVisitor visit, void* context) {
  VarStack* st = exec.stack;
  if (!st || !st->slots) return 0;
  const Var* S = st->slots;
  uint32_t top = st->count;
  const StackLink* link = exec.stackLinks;
  int visited = 0;
  for (;;) {
    // At the bottom of an activation that a coroutine's native started on
    // another stack: go on with the coroutine's frames.
    if (link && st == link->stack && top <= link->base) {
      st = link->outer;
      link = link->next;
      if (!st || !st->slots) break;
      S = st->slots;
      top = st->count;
      continue;
    }
    if (top < CALL_RECORD_SLOTS + 2 || top > st->capacity) break;
    MethodRec* m = wordMethod(S[top - 2]);
    if (!m) break;
    auto* c = static_cast<ClassRec*>(platWordAddress(S[top - 1]));
    uint32_t size;
    if (methodFlags(m) & ACC_NATIVE) {
      size = S[top - 3] + 3;
    } else {
      CodeInfo ci = codeInfo(m);
      size = uint32_t(ci.maxLocals) + ci.maxStack + 2;
    }
    if (size > top - CALL_RECORD_SLOTS) break;
    visited++;
    if (!visit(m, isArrayMethod(m) ? nullptr : c, context)) break;
    uint32_t base = top - size;
    if (base < CALL_RECORD_SLOTS) break;
    top = base - CALL_RECORD_SLOTS;
  }
  return visited;
}
