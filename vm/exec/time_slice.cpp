// When a thread's coroutine may be switched out at the end of its time slice.
#include "vm/exec/time_slice.h"

#include "platform/memory.h"
#include "platform/thread.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/opcodes.h"

namespace {

uint64_t sliceEnd = 0;  // the tick count at which the running slice is over

// Whether the handler at `at` begins as a compiler's release of a
// synchronized block does: [astore x] aload lock, monitorexit.
bool releasesMonitor(const uint8_t* code, uint32_t length, uint32_t at) {
  auto op = [&](uint32_t k) { return k < length ? int(code[k]) : -1; };
  uint32_t i = at;
  if (op(i) >= OP_astore_0 && op(i) <= OP_astore_3) i += 1;
  else if (op(i) == OP_astore) i += 2;
  if (op(i) >= OP_aload_0 && op(i) <= OP_aload_3) i += 1;
  else if (op(i) == OP_aload) i += 2;
  return op(i) == OP_monitorexit;
}

// Whether the instruction at offset pc of a bytecode method lies inside a
// synchronized block: a catch-all handler covering it releases a monitor.
bool insideSynchronizedBlock(const MethodRec* m, uint32_t pc) {
  CodeInfo ci = codeInfo(m);
  if (!ci.bytecode) return false;
  uint32_t count = 0;
  const uint8_t* pooled = nullptr;
  const uint16_t* native = nullptr;
  if (methodFlags(m) & METHOD_POOLED) {
    const uint8_t* p = ci.bytecode + ci.length;
    count = loadBE16(p);
    pooled = p + 2;
  } else if (m->extra && m->extra->handlers) {
    count = m->extra->handlerCount;
    native = m->extra->handlers;
  }
  for (uint32_t i = 0; i < count; i++) {
    uint32_t e[4];
    for (int k = 0; k < 4; k++) e[k] = pooled ? loadLE16(pooled + 8 * i + 2 * k) : native[4 * i + k];
    if (e[3] == 0 && e[0] <= pc && pc < e[1] && releasesMonitor(ci.bytecode, ci.length, e[2])) return true;
  }
  return false;
}

// Whether any frame of the activation holds a monitor. The innermost
// frame's instruction is pc; each caller's is its invoking instruction.
bool holdsMonitor(const VarStack* st, uint32_t base, const uint8_t* pc) {
  const Var* S = st->slots;
  uint32_t top = st->count;
  const uint8_t* at = pc;  // the innermost frame's instruction
  uint32_t callerPc = 0;   // a caller's instruction offset + 1
  while (top >= base + CALL_RECORD_SLOTS + 2) {
    MethodRec* m = wordMethod(S[top - 2]);
    if (!m || isArrayMethod(m)) return false;
    if (methodFlags(m) & ACC_SYNCHRONIZED) return true;
    uint32_t size;
    if (methodFlags(m) & ACC_NATIVE) {
      size = S[top - 3] + 3;
    } else {
      CodeInfo ci = codeInfo(m);
      size = uint32_t(ci.maxLocals) + ci.maxStack + 2;
      uint32_t offset = at ? uint32_t(at - ci.bytecode) : callerPc - 1;
      if ((at || callerPc) && offset < ci.length && insideSynchronizedBlock(m, offset)) return true;
    }
    if (size + CALL_RECORD_SLOTS > top - base) return false;
    uint32_t frameBase = top - size;
    callerPc = S[frameBase - CALL_RECORD_SLOTS];
    at = nullptr;
    top = frameBase - CALL_RECORD_SLOTS;
  }
  return false;
}

}  // namespace

void execOpenSlice() { sliceEnd = platTickCount64() + EXEC_SLICE_MS; }

bool execSliceSwitchHere(const CoroutineRec* co, const VarStack* st, uint32_t base, const uint8_t* pc) {
  if (!co || !co->timeSliced || platTickCount64() < sliceEnd) return false;
  if (st->count < 2) return false;
  auto* cls = static_cast<const ClassRec*>(platWordAddress(st->slots[st->count - 1]));
  if (!cls || isPooled(cls)) return false;
  return !holdsMonitor(st, base, pc);
}
