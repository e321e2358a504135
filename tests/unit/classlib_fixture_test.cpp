// The class-library fixture itself: core classes load, strings can be made.
#include "tests/unit/classlib_fixture.h"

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
