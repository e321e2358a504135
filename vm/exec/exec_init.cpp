// Creating and releasing the execution engine's stacks, and their scan as
// collector roots.
#include <cstring>
#include <new>

#include "vm/exec/frames.h"
#include "vm/memory/memory_runtime.h"

namespace {

void scanStack(const VarStack* st, RootVisitFn visit) {
  if (!st || !st->slots) return;
  for (uint32_t i = 0; i < st->count && i < st->capacity; i++)
    if (st->slots[i]) visit(st->slots[i]);
}

// The main stack and the coroutine stack in use (the scheduler scans the
// stacks of suspended coroutines).
void scanExecRoots(RootVisitFn visit) {
  scanStack(&exec.mainStack, visit);
  if (exec.stack && exec.stack != &exec.mainStack) scanStack(exec.stack, visit);
}

}  // namespace

bool execInit(uint32_t stackBytes) {
  execTeardown();
  uint32_t slots = stackBytes / sizeof(Var);
  if (slots < 16) slots = 16;
  exec.mainStack.slots = new (std::nothrow) Var[slots];
  if (!exec.mainStack.slots) return false;
  std::memset(exec.mainStack.slots, 0, sizeof(Var) * slots);
  exec.mainStack.capacity = slots;
  exec.mainStack.count = 0;
  exec.maxSlots = slots;
  exec.stack = &exec.mainStack;
  exec.pc = nullptr;
  interp = InterpreterState{};
  addRootScanner(scanExecRoots);
  return true;
}

void execTeardown() {
  removeRootScanner(scanExecRoots);
  delete[] exec.mainStack.slots;
  exec = ExecState{};
  exec.stack = &exec.mainStack;
}
