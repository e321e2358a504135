// The natives over object memory and class loaders: the memory figures and
// the collection request of zub/sys/Vm (with isLoaded, the resident VM
// query), the seven natives of zub/util/WeakSet, and ClassLoader's
// nativeCreate and defineClass. The logic lives in vm/memory and
// vm/classes; these wrappers only unpack argument slots.
#include "vm/classes/class_natives.h"
#include "vm/exec/native.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap_stats.h"
#include "vm/memory/weak_set.h"
#include "vm/startup/preload.h"

// ---- zub/sys/Vm ----

ZUB_NATIVE("zub/sys/Vm", "gc", "()V", vmGc)
Var* vmGc(Var* result, Var*) {
  // Runs a collection before returning; void natives in this file still store 0 in the first
  // result slot and hand back result.
  collectGarbage();
  result[0] = 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getUsedMemory", "(Z)I", vmGetUsedMemory)
Var* vmGetUsedMemory(Var* result, Var* args) {
  // The boolean argument arrives as a slot value, so any non-zero slot counts as true; the figure
  // is converted to uint32_t to fit the int result slot.
  result[0] = uint32_t(getUsedMemory(args[0] != 0));
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "countObjects", "(Z)I", vmCountObjects)
Var* vmCountObjects(Var* result, Var* args) {
  result[0] = uint32_t(countObjects(args[0] != 0));
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "getReferencedObjects", "()[Ljava/lang/Object;", vmGetReferencedObjects)
Var* vmGetReferencedObjects(Var* result, Var*) {
  // The array reference goes straight into the result slot; no conversion is applied.
  result[0] = getReferencedObjects();
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "isLoaded", "(Z)Z", vmIsLoaded)
Var* vmIsLoaded(Var* result, Var* args) {
  // A Z result is written as exactly 1 or 0, so the query's bool is mapped explicitly rather than
  // stored raw.
  result[0] = isPreloadedVmLoaded(args[0] != 0) ? 1 : 0;
  return result;
}

// ---- zub/util/WeakSet (args[0] is the set) ----

ZUB_NATIVE("zub/util/WeakSet", "isEmpty", "()Z", weakSetIsEmptyNative)
Var* weakSetIsEmptyNative(Var* result, Var* args) {
  result[0] = weakSetIsEmpty(args[0]) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/util/WeakSet", "add", "(Ljava/lang/Object;)V", weakSetAddNative)
Var* weakSetAddNative(Var* result, Var* args) {
  // The set is in args[0] and the element in args[1]; each reference takes one slot.
  weakSetAdd(args[0], args[1]);
  result[0] = 0;
  return result;
}

ZUB_NATIVE("zub/util/WeakSet", "remove", "(Ljava/lang/Object;)V", weakSetRemoveNative)
Var* weakSetRemoveNative(Var* result, Var* args) {
  weakSetRemove(args[0], args[1]);
  result[0] = 0;
  return result;
}

ZUB_NATIVE("zub/util/WeakSet", "contains", "(Ljava/lang/Object;)Z", weakSetContainsNative)
Var* weakSetContainsNative(Var* result, Var* args) {
  // As with the other Z natives here, true becomes 1 and false 0.
  result[0] = weakSetContains(args[0], args[1]) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/util/WeakSet", "getRefs", "()[Ljava/lang/Object;", weakSetGetRefsNative)
Var* weakSetGetRefsNative(Var* result, Var* args) {
  result[0] = weakSetGetRefs(args[0]);
  return result;
}

ZUB_NATIVE("zub/util/WeakSet", "find", "(Lzub/util/ObjectFinder;)Ljava/lang/Object;", weakSetFindNative)
Var* weakSetFindNative(Var* result, Var* args) {
  // args[1] is the ObjectFinder; whatever object reference weakSetFind gives is returned unchanged
  // as the result.
  result[0] = weakSetFind(args[0], args[1]);
  return result;
}

ZUB_NATIVE("zub/util/WeakSet", "clear", "()V", weakSetClearNative)
Var* weakSetClearNative(Var* result, Var* args) {
  weakSetClear(args[0]);
  result[0] = 0;
  return result;
}

// ---- java/lang/ClassLoader (args[0] is the loader) ----

ZUB_NATIVE("java/lang/ClassLoader", "nativeCreate", "()V", classLoaderNativeCreateNative)
Var* classLoaderNativeCreateNative(Var* result, Var* args) {
  classLoaderNativeCreate(args[0]);
  result[0] = 0;
  return result;
}

ZUB_NATIVE("java/lang/ClassLoader", "defineClass", "(Ljava/lang/String;[BII)Ljava/lang/Class;",
           classLoaderDefineClassNative)
Var* classLoaderDefineClassNative(Var* result, Var* args) {
  // Slots follow the signature (String, byte[], int, int): loader, name, bytes, then offset and
  // length, which are cast to int32_t so they are passed as signed ints.
  result[0] = classLoaderDefineClass(args[0], args[1], args[2], int32_t(args[3]), int32_t(args[4]));
  return result;
}
