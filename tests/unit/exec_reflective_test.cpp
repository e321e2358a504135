// Reflective starts: a native hands the interpreter a target, which runs
// in the same loop above the native's frame; on return the result goes to
// the invoke's wrapper, or the constructed object becomes the result.
#include <cstdlib>

#include "tests/unit/exec_world.h"
#include "vm/classes/class_lookup.h"

namespace {

// Shared between the fixture's use() and the natives below: use() picks the target method, its
// class and its argument words, and startTarget() copies them into the engine's reflective
// request.
MethodRec* targetMethod = nullptr;
ClassRec* targetClass = nullptr;
std::vector<Var> targetSlots;
// Words handed to storeWrapper by the engine; SetUp clears it, so an empty vector means the hook
// was never called.
std::vector<uint32_t> stored;

// Fills exec.reflective with the kind, method, class and a malloc'd copy of the slot words. The
// block is one Var longer than the slot count, so the empty list used for the constructor still
// asks malloc for a non-zero size. The return value is not used by the callers.
Var* startTarget(uint32_t kind) {
  exec.reflective.kind = kind;
  exec.reflective.method = targetMethod;
  exec.reflective.cls = targetClass;
  exec.reflective.slotCount = int(targetSlots.size());
  exec.reflective.slots = static_cast<Var*>(std::malloc(sizeof(Var) * (targetSlots.size() + 1)));
  for (size_t i = 0; i < targetSlots.size(); i++) exec.reflective.slots[i] = targetSlots[i];
  return nullptr;
}

// Stands in for Reflective.invoke: it only records the request and returns 0. The tests show the
// engine then running the target, with its result going to exec.storeResult.
Var* invokeNative(Var* result, Var*) {
  startTarget(CALLER_TOP_INVOKE);
  *result = 0;
  return result;
}

// Stands in for Reflective.construct: it allocates an exec/Rect and records the constructor call
// with the new object as receiver followed by the two int arguments. The object is pushed as a
// native reference before startTarget, and the test expects the native stack depth to be back
// where it was once the call returns.
Var* constructNative(Var* result, Var*) {
  // 9 is the byte length of "exec/Rect".
  ClassRec* rect = findClass(reinterpret_cast<const uint8_t*>("exec/Rect"), 9, 0);
  ObjHandle obj = newObject(rect);
  pushNativeRef(obj);
  targetSlots = {obj, 2, 3};
  startTarget(CALLER_TOP_NEW_INSTANCE);
  *result = 0;
  return result;
}

// Copies exactly count words, replacing whatever an earlier call left.
void storeWrapper(ObjHandle, const uint32_t* words, int count) { stored.assign(words, words + count); }

class ExecReflective : public ExecWorld {
 public:
  void SetUp() override {
    ExecWorld::SetUp();
    if (IsSkipped()) return;
    ClassRec* c = load("exec/Reflective");
    ASSERT_NE(c, nullptr);
    // Replacing the code pointers makes every call to these two methods land in the C++ natives
    // above.
    lookupMethod(c, "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", false,
                 nullptr)
        ->code = reinterpret_cast<const uint8_t*>(invokeNative);
    lookupMethod(c, "construct", "([Ljava/lang/Object;)Ljava/lang/Object;", false, nullptr)->code =
        reinterpret_cast<const uint8_t*>(constructNative);
    // Every stored result is routed into `stored`, so the tests can see what reached the wrapper.
    exec.storeResult = storeWrapper;
    stored.clear();
  }
  // The slot words are passed as raw Vars, with a long taking two words, low word first.
  void use(const char* cls, const char* name, const char* desc, std::vector<Var> slots) {
    targetClass = load(cls);
    targetMethod = lookupMethod(targetClass, name, desc, false, nullptr);
    ASSERT_NE(targetMethod, nullptr);
    targetSlots = std::move(slots);
  }
};

TEST_F(ExecReflective, InvokedResultGoesToTheWrapperWhichTheNativeReturns) {
  // Two longs as low/high pairs: (5, 0) is 5 and (0, 1) is 1 << 32. 5 is smaller, so lcmp gives
  // -1, which is what the wrapper must receive.
  use("exec/Ops", "lcmp", "(JJ)I", {5, 0, 0, 1});
  EXPECT_EQ(call("exec/Reflective", "callInvoke", "()I"), 1u);
  EXPECT_EQ(takeException(), "");
  EXPECT_EQ(stored, std::vector<uint32_t>{uint32_t(-1)});
  // Zero means every frame pushed for the target was popped again.
  EXPECT_EQ(exec.mainStack.count, 0u);
}

TEST_F(ExecReflective, ExceptionOfTheTargetPropagatesOutOfTheNative) {
  // The target throws, so the hook never runs and `stored` stays empty while the caller still
  // returns normally.
  use("exec/Traces", "throwsFromCallback", "(I)I", {1});
  EXPECT_EQ(call("exec/Reflective", "callInvokeThatThrows", "()I"), 2u);
  EXPECT_TRUE(stored.empty());
}

TEST_F(ExecReflective, ConstructedObjectIsTheResultAndTheNativeStackIsBalanced) {
  use("exec/Rect", "<init>", "(II)V", {});
  uint32_t depth = nativeStackDepth();
  EXPECT_EQ(call("exec/Reflective", "callConstruct", "()I"), 6u);
  EXPECT_EQ(takeException(), "");
  EXPECT_EQ(nativeStackDepth(), depth);
}

TEST_F(ExecReflective, NativeStartedFromNativeCodeRunsItsTargetNested) {
  // Reversed operands: (0, 1) is 1 << 32 and (5, 0) is 5, so lcmp gives 1.
  use("exec/Ops", "lcmp", "(JJ)I", {0, 1, 5, 0});
  ObjHandle wrapper = newObject(load("java/lang/Object"));
  ASSERT_NE(wrapper, 0u);
  // The wrapper is kept on the native reference stack for the duration of the call and popped
  // straight after.
  ASSERT_EQ(pushNativeRef(wrapper), 0);
  // invoke is called from C++ with the wrapper as third argument. Although invokeNative writes 0,
  // the call yields the wrapper, and the target's result reaches storeResult.
  uint32_t r = call("exec/Reflective", "invoke",
                    "(Ljava/lang/Object;[Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", {0, 0, wrapper});
  popNativeRef();
  EXPECT_EQ(r, wrapper);
  EXPECT_EQ(stored, std::vector<uint32_t>{1});
  // The request kind is back to 0 once the engine has consumed it.
  EXPECT_EQ(exec.reflective.kind, 0u);
  EXPECT_EQ(exec.mainStack.count, 0u);
}

}  // namespace
