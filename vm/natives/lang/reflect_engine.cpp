// The reflection natives' adapter to the execution engine.
//
// Native targets are called directly through their bound function. Bytecode
// targets go through the interpreter's reflective entry: the native hands
// the target, its class and malloc'd slots over in exec.reflective and
// returns; the interpreter enters the method above the native's frame behind
// a call record marked for an invoke or a construction, and stores an
// invoke's result with reflectStoreWrapper (installed in exec.storeResult).
#include "vm/natives/lang/reflect_engine.h"

#include <cstdlib>

#include "vm/classes/class_lookup.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/reflect.h"

bool reflectEngineRunNative(ClassRec* cls, MethodRec* method, Var* slots, int count, Var result[2]) {
  (void)count;
  // Bound like a call from bytecode (built in, else an extension's export).
  auto fn = reinterpret_cast<NativeFunc>(bindNative(method, cls));
  if (!fn) return false;
  result[0] = result[1] = 0;
  interp.secondResultWord = 0;
  fn(result, slots);
  result[1] = interp.secondResultWord;
  return !interp.pendingException;
}

bool reflectEngineStartBytecode(ReflectCallKind kind, ClassRec* cls, MethodRec* method, Var* slots, int count) {
  exec.storeResult = reflectStoreWrapper;
  exec.reflective.kind = kind == REFLECT_CALL_INVOKE ? CALLER_TOP_INVOKE : CALLER_TOP_NEW_INSTANCE;
  exec.reflective.method = method;
  exec.reflective.cls = cls;
  exec.reflective.slots = slots;
  exec.reflective.slotCount = count;
  return true;
}

void reflectStoreWrapper(ObjHandle wrapper, const uint32_t* words, int count) {
  if (!wrapper || !isHandle(wrapper)) return;
  uint32_t* w = handleToPointer(wrapper);
  int slot = wrapperSlot(w[1]);
  if (!slot) return;
  if (count >= 1) w[slot] = words[0];
  if (count >= 2 && (w[1] == 'J' || w[1] == 'D')) w[slot + 1] = words[1];
}
