// A VM brought up far enough to use the real class library: the class-library
// container mapped, object memory and class memory created, the class pool
// activated and the core classes loaded. For tests of natives and of
// anything that works on class-library objects. Tear down with
// classlibFixtureDown() (also called by the next classlibFixtureUp()).
#pragma once
#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/text.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/container.h"
#include "vm/exec/interp_state.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/subsystems.h"

inline void classlibFixtureDown() {
  if (memoryReady()) memoryTeardown();
  startupForgetClasses();
  closeAllContainers();
  resetMemoryRuntime();
  interp = InterpreterState();
}

// heapBytes: initial object heap; reservation: the most it may grow to.
inline bool classlibFixtureUp(uint64_t heapBytes = 1 << 20, uint64_t reservation = 64u << 20) {
  classlibFixtureDown();
  platArenaInit();
  std::string path = std::string(ZUB_LIB_DIR) + "/zub.zub";
  if (!mapContainerFile(platFromUtf8(path), false)) return false;
  if (!memoryInit(10000, 400, 500000, heapBytes, reservation)) return false;
  startupActivateClassPool();
  coreClasses = CoreClasses();
  coreClasses.object = startupLoadClass("java/lang/Object");
  coreClasses.string = startupLoadClass("java/lang/String");
  coreClasses.weakReference = startupLoadClass("zub/reflect/WeakReference");
  coreClasses.weakSet = startupLoadClass("zub/util/WeakSet");
  coreClasses.outOfMemoryError = startupLoadClass("java/lang/OutOfMemoryError");
  startupSetOutOfMemoryClass(coreClasses.outOfMemoryError);
  return coreClasses.object && coreClasses.string;
}

// A test base: the class library up before each test, down after it.
struct ClasslibTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(classlibFixtureUp()) << "the class library could not be brought up"; }
  void TearDown() override { classlibFixtureDown(); }
};
