// The stack trace of another coroutine: the frames a suspended coroutine
// keeps on its own stack, as a throwable's trace text (Thread.getStackTrace
// of a thread other than the current one).
#include <string>

#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"

// The trace text of a suspended coroutine's frames, innermost first; false
// when it has none to show (not started, running now, or finished).
static bool suspendedTraceText(const CoroutineRec* co, std::string* text) {
  if (!co || !co->suspended || co->finished || !co->method || co == interp.currentCoroutine) return false;
  // The walk reads the current stack and instruction: point them at the
  // coroutine's for the walk only. Nothing allocates meanwhile, so the
  // collector never sees the swapped stack.
  VarStack* savedStack = exec.stack;
  const uint8_t* savedPc = exec.pc;
  const StackLink* savedLinks = exec.stackLinks;
  exec.stack = const_cast<VarStack*>(&co->stack);
  CodeInfo ci = codeInfo(co->method);
  exec.pc = ci.bytecode && co->pc < ci.length ? ci.bytecode + co->pc : nullptr;
  exec.stackLinks = nullptr;
  *text = stackTraceText(0);
  exec.stack = savedStack;
  exec.pc = savedPc;
  exec.stackLinks = savedLinks;
  return true;
}

// traceInto(Throwable): gives the throwable the frames of this (suspended)
// coroutine; false, leaving it alone, when there are none to give.
ZUB_NATIVE("zub/sys/Coroutine", "traceInto", "(Ljava/lang/Throwable;)Z", coroutineTraceInto)
Var* coroutineTraceInto(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle throwable = args[1];
  std::string text;
  if (!throwable || !suspendedTraceText(schedCoroutineOf(args[0]), &text)) return result;
  if (pushNativeRef(throwable) != 0) return result;
  ObjHandle s = newStringFromUtf8(int32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  if (s) {
    handleToPointer(throwable)[2] = s;
    result[0] = 1;
  }
  popNativeRef();
  return result;
}
