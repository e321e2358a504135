// The window natives a program needs before any window exists: creating the
// Java-side window objects (nothing to do natively until a window is shown),
// the main window's exit, and its timer interval (kept by the scheduler).
#include "vm/classes/class_finder.h"
#include "vm/exec/native.h"
#include "vm/exec/native_table.h"
#include "vm/memory/heap.h"
#include "vm/startup/exit.h"

// Object word of the main window's native word, once a main window was made.
uint32_t mainWindowNativeWord = 0;

ZUB_NATIVE("zub/ui/Window", "_nativeCreate", "()V", windowNativeCreate)
Var* windowNativeCreate(Var* result, Var*) {
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/ui/MainWindow", "_nativeCreate", "()V", mainWindowNativeCreate)
Var* mainWindowNativeCreate(Var* result, Var*) {
  if (!mainWindowNativeWord) {
    static const char kName[] = "zub/ui/MainWindow";
    ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
    if (cls) mainWindowNativeWord = firstExtraWord(cls);
  }
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/ui/MainWindow", "nativeExit", "(I)V", mainWindowNativeExit)
Var* mainWindowNativeExit(Var*, Var* args) { exitVm(int32_t(args[1])); }

ZUB_NATIVE("zub/ui/MainWindow", "_setTimerInterval", "(I)V", mainWindowSetTimerInterval)
Var* mainWindowSetTimerInterval(Var* result, Var*) {
  *result = 0;
  return result;
}
