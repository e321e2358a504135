// The reflection natives' adapter to the execution engine.
//
// Native targets are called directly through their bound function. Bytecode
// targets need the interpreter's reflective entry: the engine takes a target,
// its class and malloc'd slots in a start record and enters the method above
// the native's frame behind a call record marked for an invoke or a
// construction, then stores an invoke's result with reflectStoreWrapper.
// Until this build carries that entry, a bytecode target raises
// UnsupportedOperationException. With the engine, the body of
// reflectEngineStartBytecode becomes:
//   exec.reflective = {kind == REFLECT_CALL_INVOKE ? CALLER_TOP_INVOKE : CALLER_TOP_NEW_INSTANCE,
//                      method, cls, slots, count};
//   return true;
// and start-up sets exec.storeResult = reflectStoreWrapper.
#include "vm/natives/lang/reflect_engine.h"

#include <cstdlib>

#include "vm/classes/class_lookup.h"
#include "vm/exec/exceptions.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/reflect.h"

bool reflectEngineRunNative(ClassRec* cls, MethodRec* method, Var* slots, int count, Var result[2]) {
  (void)cls;
  (void)count;
  auto fn = reinterpret_cast<NativeFunc>(methodNative(method));
  if (!fn) {
    throwByName("java/lang/UnsatisfiedLinkError", nullptr);
    return false;
  }
  result[0] = result[1] = 0;
  interp.secondResultWord = 0;
  fn(result, slots);
  result[1] = interp.secondResultWord;
  return !interp.pendingException;
}

bool reflectEngineStartBytecode(ReflectCallKind kind, ClassRec* cls, MethodRec* method, Var* slots, int count) {
  (void)kind;
  (void)cls;
  (void)method;
  (void)count;
  std::free(slots);
  throwByName("java/lang/UnsupportedOperationException", "reflective calls of bytecode need the interpreter");
  return false;
}

void reflectStoreWrapper(ObjHandle wrapper, const uint32_t* words, int count) {
  if (!wrapper || !isHandle(wrapper)) return;
  uint32_t* w = handleToPointer(wrapper);
  int slot = wrapperSlot(w[1]);
  if (!slot) return;
  if (count >= 1) w[slot] = words[0];
  if (count >= 2 && (w[1] == 'J' || w[1] == 'D')) w[slot + 1] = words[1];
}
