// What start-up and shutdown ask of the other subsystems, in one place. Each
// function is implemented by the subsystem it names; while a subsystem is not
// part of the build, vm/startup/subsystems_pending.cpp answers for it the way
// a missing piece fails (no object memory, no class found, nothing to run).
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Object memory.
bool memoryInit(uint32_t interpreterStackBytes, uint64_t nativeStackBytes, uint64_t classMemoryBytes,
                uint64_t heapBytes, uint64_t heapReservation);
bool memoryReady();
void memoryTeardown();
ObjHandle startupNewObject(ClassRec* cls);
bool startupPushNativeRef(ObjHandle h);
void startupPopNativeRefs(int count);
// The class of an object.
ClassRec* startupClassOf(ObjHandle h);

// Class loading.
void startupActivateClassPool();
// Loads (resolves by name) a class; null when it cannot be found.
ClassRec* startupLoadClass(const char* name);
bool startupIsSubclass(ClassRec* cls, ClassRec* of);
// A method the class declares itself (virtual = false) or can call (true).
MethodRec* startupFindMethod(ClassRec* cls, const char* name, const char* desc, bool virtualLookup);
ObjHandle startupClassObject(ClassRec* cls);
// Hands the instance size of java/lang/OutOfMemoryError to object memory.
void startupSetOutOfMemoryClass(ClassRec* cls);
// Forgets every loaded class and the class pool (before the containers that
// hold them are closed).
void startupForgetClasses();

// Execution.
// Runs a method with the given argument words (receiver first); false when an
// exception is left pending.
bool startupRunMethod(MethodRec* m, const uint32_t* args, int argCount);
bool startupExceptionPending();
// The uncaught-exception report (a note adds a line); true when the
// application goes on.
bool startupReportUncaught(const char* note = nullptr);
// Whether the pending exception's class is the named one (internal form).
bool startupPendingExceptionIs(const char* className);

// Installs the interpreter's caller for natives that call bytecode.
void wireNativeCallers();

// Native-extension libraries (vm/extensions/): loading one by name from the
// VM's own directory (start-up asks for the registry extension), and
// releasing every library opened, most recent first (shutdown).
void startupLoadExtension(const char16_t* name);
void startupUnloadExtensions();

// Files registered for deletion at exit.
void startupDeleteFilesAtExit();

// Sockets: whether the layer was started; closing every open socket (count
// closed); releasing the layer.
bool socketsStarted();
int socketsCloseAll();
void socketsRelease();

// Windowing: the application windows' procedure (called with vmLock held).
#include "platform/window.h"
PlatResult applicationWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
