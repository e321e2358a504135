// zubrun: finds the VM library and calls its ZubMain (to be completed).
#include <cstdio>
#include "platform/module.h"
#include "platform/text.h"
#include "vm/startup/zubmain.h"

int main(int, char**) {
  PlatModule lib = platLoadLibrary(u"libzub.so");
  if (!lib) return 1;
  auto fn = reinterpret_cast<ZubMainFn>(platGetProcAddress(lib, "ZubMain"));
  if (!fn) return 1;
  PlatModule self = platModuleOf(reinterpret_cast<const void*>(&main));
  return fn(self, 0, u"", 0, self, lib);
}
