// What the scheduler relies on: a method started on a coroutine's own stack
// suspends at the frame exit after a native asked to yield, resumes with the
// next instruction, and its stack grows by steps up to the main stack's size.
#include "tests/unit/exec_world.h"
#include "vm/classes/class_lookup.h"

namespace {

// Installed in SetUp as the code of exec/Coro.pause()V. It only raises interp.yieldRequested and
// writes 0 to the result slot, so any suspension has to come from the interpreter acting on the
// flag once the native returns.
Var* pauseNative(Var* result, Var*) {
  interp.yieldRequested = true;
  *result = 0;
  return result;
}

class ExecCoroutine : public ExecWorld {
 public:
  void SetUp() override {
    ExecWorld::SetUp();
    if (IsSkipped()) return;
    cls = load("exec/Coro");
    ASSERT_NE(cls, nullptr);
    // The native is bound by overwriting the method's code pointer with the function's address.
    lookupMethod(cls, "pause", "()V", false, nullptr)->code = reinterpret_cast<const uint8_t*>(pauseNative);
    steps = lookupMethod(cls, "steps", "(I)I", false, nullptr);
    ASSERT_NE(steps, nullptr);
    // The coroutine starts with 100 zeroed slots; the growth checks below measure from this
    // capacity.
    co.stack.capacity = 100;
    co.stack.slots = new Var[100]();
  }
  void TearDown() override {
    delete[] co.stack.slots;
    ExecWorld::TearDown();
  }
  ClassRec* cls = nullptr;
  MethodRec* steps = nullptr;
  CoroutineRec co;
};

TEST_F(ExecCoroutine, SuspendsAtFrameExitsAndResumesWhereItStopped) {
  Var result = 0xFFFF;
  Var arg = 150;
  // Passing a class and method starts steps(150) on co's stack. The later calls pass nulls and
  // resume where it stopped; it needs two resumes, so it yields twice.
  runMethod(cls, steps, &arg, 1, &result, &co);
  EXPECT_TRUE(co.suspended);
  EXPECT_FALSE(co.finished);
  EXPECT_EQ(interp.currentCoroutine, nullptr) << "the caller's stack is current again";
  EXPECT_GT(co.stack.count, 0u);
  runMethod(nullptr, nullptr, nullptr, 0, &result, &co);
  EXPECT_TRUE(co.suspended);
  runMethod(nullptr, nullptr, nullptr, 0, &result, &co);
  EXPECT_FALSE(co.suspended);
  EXPECT_TRUE(co.finished);
  EXPECT_EQ(result, 111u + 150u);
  EXPECT_EQ(co.stack.count, 0u);
  EXPECT_GT(co.stack.capacity, 100u) << "the recursion grew the stack";
  EXPECT_LE(co.stack.capacity, exec.maxSlots);
  // The capacity is either 100 plus a whole number of COROUTINE_GROWTH_SLOTS steps, or it was
  // clamped to exec.maxSlots.
  EXPECT_EQ((co.stack.capacity - 100) % COROUTINE_GROWTH_SLOTS == 0 || co.stack.capacity == exec.maxSlots, true);
  EXPECT_EQ(exec.mainStack.count, 0u);
}

TEST_F(ExecCoroutine, GrowthStopsAtTheMainStacksSize) {
  Var arg = 5000;
  Var result = 0;
  // An argument of 5000 recurses deep enough that growth reaches exec.maxSlots. The method then
  // ends with StackOverflowError instead of growing further.
  runMethod(cls, steps, &arg, 1, &result, &co);
  runMethod(nullptr, nullptr, nullptr, 0, &result, &co);
  runMethod(nullptr, nullptr, nullptr, 0, &result, &co);
  EXPECT_TRUE(co.finished);
  EXPECT_EQ(takeException(), "java/lang/StackOverflowError");
  EXPECT_EQ(co.stack.capacity, exec.maxSlots);
}

TEST_F(ExecCoroutine, YieldOnTheMainStackIsIgnored) {
  Var arg = 3;
  // On the main stack the pause does not suspend, and the call runs to the end. 114 for 3 fits the
  // same 111 plus the argument as 261 for 150.
  EXPECT_EQ(call("exec/Coro", "steps", "(I)I", {arg}), 114u);
  // pauseNative left the flag set, so it is cleared to keep it from reaching later tests.
  interp.yieldRequested = false;
}

}  // namespace
