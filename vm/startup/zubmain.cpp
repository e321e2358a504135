// ZubMain: brings the VM up on the calling thread (which becomes the window
// thread), runs the application, pumps window messages until it quits, and
// tears everything down.
#include "vm/startup/zubmain.h"

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/dialog.h"
#include "platform/memory.h"
#include "platform/module.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "platform/window.h"
#include "vm/classes/container.h"
#include "vm/coroutines/scheduler.h"
#include "vm/memory/heap.h"
#include "vm/startup/app_start.h"
#include "vm/startup/cmdline.h"
#include "vm/startup/errors.h"
#include "vm/startup/exit.h"
#include "vm/startup/preload.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

namespace {

constexpr uint32_t kInterpreterStackBytes = 10000;
int g_windowProcNesting = 0;  // how deep window messages are nested

// The directory part of a module's file name, separator included.
void moduleDirectory(PlatModule module, char16_t out[260]) {
  out[0] = 0;
  WString path = platModuleFileName(module);
  size_t cut = path.find_last_of(u"\\/");
  if (cut == WString::npos || cut + 1 >= 260) return;
  std::memcpy(out, path.data(), (cut + 1) * sizeof(char16_t));
  out[cut + 1] = 0;
}

// Every message of the application's windows passes here: a close request
// before the application exists is refused, everything else runs under the
// VM lock.
PlatResult windowProcWrapper(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == PLAT_WM_CLOSE && !startup.appStarted) return 0;
  platLockEnter(startup.vmLock);
  g_windowProcNesting++;
  PlatResult r = applicationWindowProc(window, msg, wParam, lParam);
  g_windowProcNesting--;
  platLockLeave(startup.vmLock);
  return r;
}

// Ends start-up without an application: the text on the terminal (or in a
// box), then exit code 1.
ObjHandle failBeforeStart(const WString& text) {
  platMessageBox(0, text, u"zub", PLAT_MB_ICONEXCLAMATION);
  startup.quitAndExit = true;
  startup.quitCode = 1;
  return 0;
}

bool endsWithNoCase(const WString& text, const char16_t* suffix) {
  size_t n = platWideLen(suffix);
  if (text.size() <= n) return false;
  for (size_t i = 0; i < n; i++) {
    char16_t c = text[text.size() - n + i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    if (c != suffix[i]) return false;
  }
  return true;
}

// A main class written as a file name: what to do instead.
WString fileNameAsClassHint(const WString& name) {
  if (endsWithNoCase(name, u".java"))
    return name + u" is a Java source file: compile it first, for example\n  zubjavac -d out " + name +
           u"\nthen run the class: zubrun -cp out " + name.substr(0, name.size() - 5);
  if (endsWithNoCase(name, u".class"))
    return name + u" names a class file: give the class name without .class, for example\n  zubrun -cp " +
           u"<folder of the class files> " + name.substr(0, name.size() - 6);
  return WString();
}

// Writes text to standard output.
void writeOut(const std::string& text) { platConsoleWrite(1, text.data(), text.size()); }

// Parses the command line and starts the application; 0 when there is no
// application to run (quietFailure tells whether that is an error).
ObjHandle startUp(const std::vector<WString>& args) {
  resetOptions();
  parseCommandLine(args, 0, false);
  if (options.preloadResident) {
    runPreloadedVm();
    return 0;
  }
  if (options.preloadQuit) {
    quitPreloadedVm();
    return 0;
  }
  if (options.showHelp || options.showVersion) {
    writeOut(options.showHelp ? std::string(commandLineHelp())
                              : std::string("zub " ZUB_VERSION_TEXT "\nruns class files up to version 52 (Java 8)\n"));
    startup.quitAndExit = true;
    return 0;
  }
  if (!options.commandLineError.empty()) return failBeforeStart(options.commandLineError);
  WString hint = fileNameAsClassHint(options.mainClass);
  if (!hint.empty()) return failBeforeStart(hint);

  // The class library, then the optional configuration container; neither
  // is ever taken from the working directory.
  findSystemContainer(u"\\Program Files\\zub\\zub.zub", true);
  findSystemContainer(u"ZubConfig.zub", false);

  WString windowClass = options.mainClass;
  for (char16_t& c : windowClass)
    if (c == u'/') c = u'_';

  // Another process already runs this application: bring it forward.
  if (PlatHandle running = platFindWindow(windowClass, nullptr)) {
    platSetForegroundWindow(running);
    platPostMessage(running, 0x040E, 0, 0);
    startup.quietFailure = true;
    return 0;
  }

  if (startup.prevInstance == 0) {
    PlatWindowClass cls;
    cls.name = windowClass;
    cls.proc = windowProcWrapper;
    cls.instance = startup.instance;
    cls.background = platGetStockObject(PLAT_WHITE_BRUSH);  // windows are cleared unless they ask not to be
    platRegisterClass(cls);
  }

  startupLoadExtension(u"zubx_registry");

  if (options.threadStackSize) schedSetThreadStackLimit(options.threadStackSize);
  const uint64_t heapMaximum = options.heapReservation ? options.heapReservation : defaultHeapReservation();
  if (!memoryInit(kInterpreterStackBytes, options.nativeStackSize, options.classMemorySize, options.heapSize,
                  heapMaximum))
    recordVmError(VM_ERR_NO_MEMORY, nullptr, nullptr, 0, nullptr, 0);

  ObjHandle app = startApplication(platToUtf8(options.mainClass));
  startup.inSystemQueue = false;
  if (!app && startup.vmError == 0) recordVmError(VM_ERR_NOT_APPLICATION_CLASS, nullptr, nullptr, 0, nullptr, 0);
  return app;
}

// Pumps the thread's messages until the quit message; its parameter is the
// application's exit code.
int messageLoop() {
  PlatMessage msg;
  for (;;) {
    bool more = platGetMessage(&msg);
    recordMessageTime(msg.time);
    if (!more || msg.message == PLAT_WM_QUIT) return int(msg.wParam);
    if (msg.window == 0) {
      // Timers and callbacks the scheduler posted to this thread before a
      // main window existed.
      platLockEnter(startup.vmLock);
      schedHandleMessage(0, msg.message, msg.wParam, msg.lParam);
      platLockLeave(startup.vmLock);
      continue;
    }
    platTranslateMessage(&msg);
    platDispatchMessage(&msg);
  }
}

}  // namespace

void recordMessageTime(uint32_t time) {
  if (!startup.haveFirstMessageTime) {
    startup.firstMessageTime = time;
    startup.haveFirstMessageTime = true;
  }
  startup.lastMessageTime = time;
}

int windowProcNesting() { return g_windowProcNesting; }

PlatWindowProc startupWindowProc() { return windowProcWrapper; }

namespace {

// ZubMain's sequence over the arguments, already separated.
int runVm(PlatModule instance, PlatModule prevInstance, const std::vector<WString>& args,
          PlatModule launcherModule, PlatModule vmModule) {
  startup.vmFlags = VM_FLAGS_START;
  int colors = platDisplayColors();
  if (colors < 256 && colors != -1) startup.vmFlags |= VM_FLAG_IS_MONOCHROME;

  startup.launcherModule = launcherModule;
  startup.vmModule = vmModule;
  startup.prevInstance = prevInstance;
  if (launcherModule) moduleDirectory(launcherModule, startup.launcherDir);
  moduleDirectory(vmModule, startup.vmDir);
  startup.instance = instance;

  bool preloadCommand = args.size() == 1 && (args[0] == u"--" || args[0] == u"-");
  if (!preloadCommand) platShowWaitCursor(true);

  platArenaInit();
  startup.wakeEvent = platEventCreate(false);
  startup.vmLock = platLockCreate();
  platLockEnter(startup.vmLock);
  schedSetWindowThread();

  ObjHandle app = startUp(args);

  startup.applicationObject = app;
  if (app) startup.appStarted = true;
  uint16_t startError = startup.vmError;
  startup.vmError = 0;
  platLockLeave(startup.vmLock);
  // Start-up was the first delivery into the application: the scheduler
  // looks at what it created.
  platEventSet(startup.wakeEvent);
  if (!preloadCommand) platShowWaitCursor(false);

  if (startup.quitAndExit) return startup.quitCode;
  if ((!app || startError) && !startup.quietFailure) showProgramError(0, startError);

  int exitCode = -1;
  if (app) exitCode = messageLoop();

  platLockEnter(startup.vmLock);
  // The scheduler thread must not run anything once object memory goes.
  startup.exiting = true;
  shutdownVm(startup.applicationObject);
  platLockLeave(startup.vmLock);
  if (socketsStarted()) socketsRelease();
  return exitCode;
}

}  // namespace

int startupZubMain(PlatModule instance, PlatModule prevInstance, const char16_t* commandLine, int,
                   PlatModule launcherModule, PlatModule vmModule) {
  // Nothing parsed later may point into the caller's buffer.
  WString line = commandLine ? WString(commandLine) : WString();
  return runVm(instance, prevInstance, splitCommandLine(line), launcherModule, vmModule);
}

int startupZubMainArgs(PlatModule instance, PlatModule prevInstance, int argc, const char16_t* const* argv, int,
                       PlatModule launcherModule, PlatModule vmModule) {
  std::vector<WString> args;
  for (int i = 0; argv && i < argc; i++) args.push_back(argv[i] ? WString(argv[i]) : WString());
  return runVm(instance, prevInstance, args, launcherModule, vmModule);
}
