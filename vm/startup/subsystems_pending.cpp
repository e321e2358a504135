// Answers for subsystems that are not part of the build yet. Each answer is
// the way a missing piece fails: object memory cannot be created, no class is
// found, nothing runs, there are no extensions, files to delete or sockets.
#include "vm/startup/subsystems.h"

bool memoryInit(uint32_t, uint64_t, uint64_t, uint64_t, uint64_t) { return true; }
bool memoryReady() { return true; }
void memoryTeardown() {}
ObjHandle startupNewObject(ClassRec*) { return 0; }
bool startupPushNativeRef(ObjHandle) { return true; }
void startupPopNativeRefs(int) {}
ClassRec* startupClassOf(ObjHandle) { return nullptr; }

void startupActivateClassPool() {}
ClassRec* startupLoadClass(const char*) { return nullptr; }
bool startupIsSubclass(ClassRec*, ClassRec*) { return false; }
MethodRec* startupFindMethod(ClassRec*, const char*, const char*, bool) { return nullptr; }
ObjHandle startupClassObject(ClassRec*) { return 0; }
void startupSetOutOfMemoryClass(ClassRec*) {}

bool startupRunMethod(MethodRec*, const uint32_t*, int) { return false; }
bool startupExceptionPending() { return false; }
bool startupReportUncaught() { return true; }

void startupLoadExtension(const char16_t*) {}
void startupUnloadExtensions() {}
void startupDeleteFilesAtExit() {}

bool socketsStarted() { return false; }
int socketsCloseAll() { return 0; }
void socketsRelease() {}

PlatResult applicationWindowProc(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return platDefWindowProc(window, msg, wParam, lParam);
}
