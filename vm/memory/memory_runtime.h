// What object memory needs from the subsystems built on top of it: raising
// exceptions, recording stack traces, running finalizers and finder methods,
// finding classes by name, the loader-defined classes, the well-known
// classes, and the roots that other subsystems own. Each of them fills its
// part of `memRuntime` (or registers a root scanner) at start-up; an empty
// entry falls back to a minimal default so that object memory works alone.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Called by a root scanner for every word that may hold a handle.
typedef void (*RootVisitFn)(uint32_t value);
// A root scanner: visits every root word its subsystem owns (the current
// VarStack, static fields of every class, scheduler entries and coroutine
// stacks, the string-constant cache).
typedef void (*RootScannerFn)(RootVisitFn visit);
// Visits one loader-defined class.
typedef void (*LoaderClassVisitFn)(ClassRec* cls, void* context);

struct MemoryRuntime {
  // Creates an exception of the named class with the message (one byte per
  // character) and makes it the pending exception. Null: the class name and
  // message are remembered in `memLastThrow`, which is marked pending.
  ObjHandle (*throwByName)(const char* className, const char* message, int messageLength) = nullptr;
  // Records the current stack trace into a new throwable (pins it itself).
  void (*recordStackTrace)(ObjHandle throwable) = nullptr;
  // Where the interpreter keeps its pending and dispatched exceptions; both
  // are collector roots, and both are cleared after every finalizer. They
  // point at private words until the interpreter sets them.
  ObjHandle* pendingException = nullptr;
  ObjHandle* dispatchingException = nullptr;

  // Looks up finalize "()V" in the object's class and its superclasses and
  // runs it; true when a finalizer was found and run. Null: no finalizers.
  bool (*runFinalizer)(ObjHandle obj) = nullptr;
  // Calls finder.lookingFor(element) "(Ljava/lang/Object;)Z": 1 true,
  // 0 false, -1 when the method does not exist or an exception is pending.
  int (*callLookingFor)(ObjHandle finder, ObjHandle element) = nullptr;
  // Finds (loading it if needed) a class by its internal name; null if absent.
  ClassRec* (*findClassByName)(const char* name, int length) = nullptr;

  // Visits every class in the table of loader-defined classes.
  void (*forEachLoaderClass)(LoaderClassVisitFn visit, void* context) = nullptr;
  // Unloads a loader-defined class whose loader died: unlinks it from its
  // table chain, purges every cache entry that refers to it (resolution
  // caches, cast and interface caches, string constants) and releases its
  // memory. Called after a complete pass, never while objects move.
  void (*unloadClass)(ClassRec* cls) = nullptr;

  // Well-known classes, set by start-up once they are loaded.
  ClassRec* objectClass = nullptr;            // java/lang/Object
  ClassRec* stringClass = nullptr;            // java/lang/String
  ClassRec* outOfMemoryErrorClass = nullptr;  // java/lang/OutOfMemoryError
  ClassRec* weakReferenceClass = nullptr;     // zub/reflect/WeakReference
  ClassRec* weakSetClass = nullptr;           // zub/util/WeakSet
};

extern MemoryRuntime memRuntime;

// What the default throw remembers (tests read it).
struct MemThrowRecord {
  bool pending = false;     // set by every default throw; cleared by the reader
  int count = 0;            // default throws since the last reset
  char className[128] = {};
  char message[256] = {};
};
extern MemThrowRecord memLastThrow;

// Start-up hands over the core classes once they are loaded (any may be
// null): sets the well-known classes and measures the OutOfMemoryError
// instance size that every ordinary allocation keeps in reserve.
void registerCoreClasses(ClassRec* object, ClassRec* string, ClassRec* outOfMemoryError,
                         ClassRec* weakReference, ClassRec* weakSet);

// Raises an exception through memRuntime.throwByName or the default.
void memThrow(const char* className, const char* message);
// Whether an exception is pending (the interpreter's word, or memLastThrow).
bool memExceptionPending();
// Registers a root scanner (ignored when already registered); false when
// the list cannot grow.
bool addRootScanner(RootScannerFn scan);
// Removes a root scanner.
void removeRootScanner(RootScannerFn scan);
// Calls every registered root scanner.
void scanRegisteredRoots(RootVisitFn visit);
// Restores every entry to its default and forgets the root scanners and
// memLastThrow (start-up of a fresh VM, and tests).
void resetMemoryRuntime();
