// The class-library fixture itself: core classes load, strings can be made.
#include "tests/unit/classlib_fixture.h"

#include <vector>

#include "vm/memory/strings.h"

TEST_F(ClasslibTest, CoreClassesLoadAndStringsAreMade) {
  EXPECT_NE(coreClasses.weakReference, nullptr);
  EXPECT_NE(startupLoadClass("zub/ui/mApp"), nullptr);
  ObjHandle s = newStringFromBytes(5, reinterpret_cast<const uint8_t*>("hello"));
  ASSERT_NE(s, 0u);
  EXPECT_EQ(classOf(handleToPointer(s)), coreClasses.string);
}

TEST_F(ClasslibTest, CanBeBroughtUpTwice) {
  ASSERT_TRUE(classlibFixtureUp());
  EXPECT_NE(startupLoadClass("java/lang/Integer"), nullptr);
}

// A full heap: the OutOfMemoryError is raised even when its message no longer
// fits (then without one), instead of raising it again and again.
TEST(ClasslibHeap, OutOfMemoryWhenEvenTheMessageDoesNotFit) {
  ASSERT_TRUE(classlibFixtureUp(256 << 10, 1 << 20));
  std::vector<ObjHandle> kept;
  auto keep = [&](ObjHandle h) {
    if (h) kept.push_back(h), pushNativeRef(h);
    return h != 0;
  };
  while (keep(newArray(10, 16 << 10))) {
  }
  ASSERT_NE(interp.pendingException, 0u);
  interp.pendingException = 0;
  while (keep(newArray(10, 0))) {
  }
  ObjHandle ex = interp.pendingException;
  ASSERT_NE(ex, 0u);
  EXPECT_EQ(classOf(handleToPointer(ex)), coreClasses.outOfMemoryError);
  releaseNativeRefs(0);
  classlibFixtureDown();
}
