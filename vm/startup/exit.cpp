// The orderly exit path and the teardown.
#include "vm/startup/exit.h"

#include <cstdlib>

#include "platform/audio.h"
#include "platform/thread.h"
#include "platform/window.h"
#include "vm/classes/container.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

void exitVm(int code) {
  if (socketsStarted()) {
    int closed = socketsCloseAll();
    if (closed > 0) {
      // Give the peers a moment; other threads may run meanwhile.
      int depth = startup.vmLock ? platLockDepth(startup.vmLock) : 0;
      for (int i = 0; i < depth; i++) platLockLeave(startup.vmLock);
      platSleep(1000);
      for (int i = 0; i < depth; i++) platLockEnter(startup.vmLock);
    }
    socketsRelease();
  }
  startup.exiting = true;

  // The quit message carries the exit code where the message loop reads it.
  if (startup.mainWindow) {
    for (int attempt = 0; attempt < 10; attempt++) {
      if (platPostMessage(startup.mainWindow, PLAT_WM_QUIT, uintptr_t(code), 0)) break;
      if (platLastError() != 87) break;
      platSleep(100);
    }
  }

  if (startup.applicationObject) {
    shutdownVm(startup.applicationObject);
    startup.applicationObject = 0;
  }
  std::exit(code);
}

void shutdownVm(uint32_t applicationObject) {
  if (startup.shutdownDone) return;
  bool locked = startup.vmLock != nullptr;
  if (locked) platLockEnter(startup.vmLock);
  if (memoryReady() && applicationObject) {
    if (MethodRec* onExit = startupFindMethod(startupClassOf(applicationObject), "onExit", "()V", true)) {
      uint32_t args[1] = {applicationObject};
      startupRunMethod(onExit, args, 1);
    }
  }
  platAudioShutdown();  // nothing plays on past the end, nor from container bytes about to go
  memoryTeardown();
  startupForgetClasses();
  closeAllContainers();
  startupUnloadExtensions();
  startupDeleteFilesAtExit();
  startup.shutdownDone = true;
  if (locked) platLockLeave(startup.vmLock);
}
