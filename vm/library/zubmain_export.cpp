// The exported entries of libzub.so. It declares the library's embedded
// resources (the class-library container) and hands over to start-up.
#include "platform/module.h"
#include "vm/startup/zubmain.h"

extern "C" const uint8_t zubEmbeddedContainer[];
extern "C" const uint8_t zubEmbeddedContainerEnd[];

namespace {

// Declares the embedded class library as this module's resource; the module.
PlatModule declareResources() {
  static const PlatResource resources[] = {
      {"zub", "ZubFile", zubEmbeddedContainer,
       uint32_t(zubEmbeddedContainerEnd - zubEmbeddedContainer)},
  };
  PlatModule self = platModuleOf(reinterpret_cast<const void*>(&declareResources));
  platSetModuleResources(self, resources, 1);
  return self;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZubMain(
    PlatModule instance, PlatModule prevInstance, const char16_t* commandLine, int showCommand,
    PlatModule launcherModule, PlatModule vmModule) {
  PlatModule self = declareResources();
  if (vmModule == 0) vmModule = self;
  return startupZubMain(instance, prevInstance, commandLine, showCommand, launcherModule, vmModule);
}

// The launcher's entry: the arguments one by one, as the launcher got them.
extern "C" __attribute__((visibility("default"))) int ZubMainArgs(
    PlatModule instance, PlatModule prevInstance, int argc, const char16_t* const* argv, int showCommand,
    PlatModule launcherModule, PlatModule vmModule) {
  PlatModule self = declareResources();
  if (vmModule == 0) vmModule = self;
  return startupZubMainArgs(instance, prevInstance, argc, argv, showCommand, launcherModule, vmModule);
}
