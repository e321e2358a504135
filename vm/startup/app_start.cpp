// startApplication: loads the core classes, zub/ui/mApp and the main class,
// creates the application object and runs its onStart.
#include "vm/startup/app_start.h"

#include <string>

#include "platform/text.h"
#include "vm/startup/cmdline.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/errors.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

namespace {

// The exception report decides: when the application goes on (or nothing is
// pending), start-up failed with "Can't create application class".
ObjHandle failStart(const char* note = nullptr) {
  if (startupReportUncaught(note)) recordVmError(VM_ERR_CANT_CREATE_APPLICATION, nullptr, nullptr, 0, nullptr, 0);
  return 0;
}

// The line that says where a main class that was not found was looked for.
std::string classPathNote() {
  buildClassPath();
  std::string text = "class path searched: " + platToUtf8(options.classPathText);
  if (!options.classPathGiven) text += " (the default; give the folder of your classes with -cp)";
  return text;
}

// Runs onStart when the application's class declares or inherits it.
ObjHandle runOnStart(ObjHandle app, ClassRec* appClass) {
  if (startupExceptionPending()) return failStart();
  MethodRec* onStart = startupFindMethod(appClass, "onStart", "()V", true);
  if (onStart) {
    uint32_t args[1] = {app};
    startupRunMethod(onStart, args, 1);
    if (startupExceptionPending()) return failStart();
  }
  clearVmError();
  return app;
}

}  // namespace

ObjHandle startApplication(const std::string& mainClassName) {
  if (!memoryReady()) return 0;
  startupActivateClassPool();

  coreClasses.object = startupLoadClass("java/lang/Object");
  if (!coreClasses.object) {
    recordVmError(VM_ERR_NO_CLASS_LIBRARY, nullptr, nullptr, 0, nullptr, 0);
    return 0;
  }
  coreClasses.string = startupLoadClass("java/lang/String");
  coreClasses.weakReference = startupLoadClass("zub/reflect/WeakReference");
  coreClasses.weakSet = startupLoadClass("zub/util/WeakSet");
  coreClasses.outOfMemoryError = startupLoadClass("java/lang/OutOfMemoryError");
  if (coreClasses.outOfMemoryError) startupSetOutOfMemoryClass(coreClasses.outOfMemoryError);
  coreClasses.soundClip = startupLoadClass("zub/fx/SoundClip");
  if (!coreClasses.string) return 0;

  std::string name = mainClassName;
  for (char& c : name)
    if (c == '.') c = '/';

  coreClasses.mApp = startupLoadClass("zub/ui/mApp");
  if (!coreClasses.mApp) return failStart();
  coreClasses.doPaint = startupFindMethod(coreClasses.mApp, "_doPaint", "(IIII)V", false);
  coreClasses.postEvent = startupFindMethod(coreClasses.mApp, "_postEvent", "(IIIIII)V", false);
  coreClasses.handleNativeMessage = startupFindMethod(coreClasses.mApp, "handleNativeMessage", "(IIII)Z", false);
  coreClasses.onTimerTick = startupFindMethod(coreClasses.mApp, "_onTimerTick", "()V", false);
  coreClasses.control = startupLoadClass("zub/ui/Control");
  if (coreClasses.control)
    coreClasses.controlDoPaint =
        startupFindMethod(coreClasses.control, "doPaint", "(Lzub/fx/Graphics;Lzub/fx/Rect;)V", false);
  if (!coreClasses.doPaint || !coreClasses.postEvent || !coreClasses.onTimerTick) return 0;

  ClassRec* mainClass = startupLoadClass(name.c_str());
  if (!mainClass) {
    if (!startupPendingExceptionIs("java/lang/NoClassDefFoundError")) return failStart();
    return failStart(classPathNote().c_str());
  }
  coreClasses.mainClass = mainClass;

  if (mainClass == coreClasses.mApp || startupIsSubclass(mainClass, coreClasses.mApp)) {
    // The main class is the application: create it and run its constructor.
    ObjHandle app = startupNewObject(mainClass);
    if (!app) {
      recordVmError(VM_ERR_CANT_CREATE_APPLICATION, nullptr, nullptr, 0, nullptr, 0);
      return 0;
    }
    if (!startupPushNativeRef(app)) return 0;
    MethodRec* init = startupFindMethod(mainClass, "<init>", "()V", false);
    if (!init) {
      startupPopNativeRefs(1);
      recordVmError(VM_ERR_CANT_CREATE_APPLICATION, nullptr, nullptr, 0, nullptr, 0);
      return 0;
    }
    uint32_t args[1] = {app};
    startupRunMethod(init, args, 1);
    ObjHandle result = runOnStart(app, mainClass);
    startupPopNativeRefs(1);
    return result;
  }

  // Any other class runs through the application class that takes a Class.
  ObjHandle classObject = startupClassObject(mainClass);
  if (!classObject || !startupPushNativeRef(classObject)) return failStart();
  ObjHandle app = startupNewObject(coreClasses.mApp);
  if (!app || !startupPushNativeRef(app)) {
    startupPopNativeRefs(1);
    return failStart();
  }
  MethodRec* init = startupFindMethod(coreClasses.mApp, "<init>", "(Ljava/lang/Class;)V", false);
  if (!init) {
    startupPopNativeRefs(2);
    return failStart();
  }
  uint32_t args[2] = {app, classObject};
  startupRunMethod(init, args, 2);
  ObjHandle result = runOnStart(app, coreClasses.mApp);
  startupPopNativeRefs(2);
  return result;
}
