// Start-up's view of object memory and class loading, and the links between
// the two: class memory gets its size, loader-defined classes live in the
// freeable arena heap, the collector finds classes, unloads dead loaders'
// classes and scans the class subsystem's roots.
#include <cstring>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/classes/class_unload.h"
#include "vm/exec/frames.h"
#include "vm/memory/arena_heap.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/locale_text.h"
#include "vm/natives/lang/object.h"
#include "vm/natives/lang/security.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/exec_wiring.h"
#include "vm/startup/subsystems.h"

namespace {

ClassRec* findClassForMemory(const char* name, int length) {
  return findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(length), 0);
}

}  // namespace

bool memoryInit(uint32_t interpreterStackBytes, uint64_t nativeStackBytes, uint64_t classMemoryBytes,
                uint64_t heapBytes, uint64_t heapReservation) {
  setClassMemorySize(classMemoryBytes);
  classWireStorage();
  classRuntime.heapAlloc = arenaHeapAlloc;
  classRuntime.heapFree = arenaHeapFree;
  langWireClassRuntime();
  langBindArrayMethods();
  wireNativeCallers();
  memRuntime.findClassByName = findClassForMemory;
  memRuntime.forEachLoaderClass = forEachLoaderClass;
  memRuntime.unloadClass = unloadLoaderClass;
  addRootScanner(classScanRoots);
  uint32_t nativeStack = nativeStackBytes > 0x7FFFFFFF ? 0x7FFFFFFF : uint32_t(nativeStackBytes);
  if (!initMemory(interpreterStackBytes, nativeStack, heapBytes, heapReservation)) return false;
  return wireExecution(interpreterStackBytes);
}

bool memoryReady() { return heap.memoryInitialised; }

void memoryTeardown() {
  if (heap.memoryInitialised) teardownMemory();
  execTeardown();
}

ObjHandle startupNewObject(ClassRec* cls) { return newObject(cls); }

bool startupPushNativeRef(ObjHandle h) { return pushNativeRef(h) == 0; }

void startupPopNativeRefs(int count) {
  uint32_t depth = nativeStackDepth();
  releaseNativeRefs(depth >= uint32_t(count) ? depth - uint32_t(count) : 0);
}

ClassRec* startupClassOf(ObjHandle h) { return isHandle(h) ? classOf(handleToPointer(h)) : nullptr; }

void startupActivateClassPool() { activateClassPool(); }

ClassRec* startupLoadClass(const char* name) { return loadClassOrThrow(name); }

bool startupIsSubclass(ClassRec* cls, ClassRec* of) { return cls && of && cls != of && isAssignable(cls, of); }

MethodRec* startupFindMethod(ClassRec* cls, const char* name, const char* desc, bool virtualLookup) {
  if (!cls) return nullptr;
  ClassRec* declaring = nullptr;
  return lookupMethod(cls, name, desc, virtualLookup, &declaring);
}

ObjHandle startupClassObject(ClassRec* cls) {
  return classRuntime.classObjectOf ? classRuntime.classObjectOf(cls) : 0;
}

void startupSetOutOfMemoryClass(ClassRec*) {
  registerCoreClasses(coreClasses.object, coreClasses.string, coreClasses.outOfMemoryError,
                      coreClasses.weakReference, coreClasses.weakSet);
}

void startupForgetClasses() {
  // Natives that keep class records or objects for the whole run let go first.
  localeForgetClasses();
  securityForget();
  fxForgetClasses();
  resetClassPool();
  resetClassTables();
  resetStringCache();  // the literals and interned texts belonged to the old object memory
}
