// zubrun, the launcher: registers the .zub file type when started without
// arguments, loads the VM library libzub.so and hands it the arguments: one
// by one to its ZubMainArgs, or joined into one command line for the ZubMain
// of a library that has only that entry.
//
// Failures end with exit code 1 so that callers of the program can see them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/command_line.h"
#include "launcher/find_library.h"
#include "launcher/register_filetype.h"
#include "platform/dialog.h"
#include "platform/module.h"
#include "platform/text.h"
#include "vm/startup/zubmain.h"

namespace {

// Start-up trace points, shown on standard error when ZUB_TRACE is set.
void trace(const char* text) {
  if (std::getenv("ZUB_TRACE")) std::fprintf(stderr, "%s\n", text);
}

// An object of the launcher's own module, to find the module by.
const char launcherAnchor = 0;

}  // namespace

int main(int argc, char** argv) {
  PlatModule self = platModuleOf(&launcherAnchor);
  WString launcherPath = platModuleFileName(self);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  WString commandLine = launchCommandLine(args);

  if (launchIsBlankCommandLine(commandLine)) {
    trace("Registering Zub Info");
    launchRegisterFileType(launcherPath);
  }

  trace("Going to load Zub.dll");
  PlatModule library = launchLoadLibrary(launcherPath);
  if (!library) {
    platMessageBox(0, u"Could not find DLL: Zub.DLL", u"Error Loading DLL", 0);
    return 1;
  }
  if (auto zubMainArgs = reinterpret_cast<ZubMainArgsFn>(platGetProcAddress(library, "ZubMainArgs"))) {
    std::vector<WString> wide;
    std::vector<const char16_t*> texts;
    for (const std::string& a : args) wide.push_back(platFromUtf8(a));
    for (const WString& a : wide) texts.push_back(a.c_str());
    trace("Now running ZubMain() in dll");
    return zubMainArgs(self, 0, int(texts.size()), texts.data(), 0, self, library);
  }
  auto zubMain = reinterpret_cast<ZubMainFn>(platGetProcAddress(library, "ZubMain"));
  if (!zubMain) {
    platMessageBox(0, u"Could not find DLL entry routine \"ZubMain\"", u"Error Starting DLL", 0);
    return 1;
  }
  trace("Now running ZubMain() in dll");
  return zubMain(self, 0, commandLine.c_str(), 0, self, library);
}
