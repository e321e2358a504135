// The exported entry of libzub.so. It declares the library's embedded
// resources (the class-library container) and hands over to start-up.
#include "platform/module.h"
#include "vm/startup/zubmain.h"

extern "C" const uint8_t zubEmbeddedContainer[];
extern "C" const uint8_t zubEmbeddedContainerEnd[];

extern "C" __attribute__((visibility("default"))) int ZubMain(
    PlatModule instance, PlatModule prevInstance, const char16_t* commandLine, int showCommand,
    PlatModule launcherModule, PlatModule vmModule) {
  static const PlatResource resources[] = {
      {"zub", "ZubFile", zubEmbeddedContainer,
       uint32_t(zubEmbeddedContainerEnd - zubEmbeddedContainer)},
  };
  PlatModule self = platModuleOf(reinterpret_cast<const void*>(&ZubMain));
  platSetModuleResources(self, resources, 1);
  if (vmModule == 0) vmModule = self;
  return startupZubMain(instance, prevInstance, commandLine, showCommand, launcherModule, vmModule);
}
