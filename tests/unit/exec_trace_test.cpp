// Exceptions across frames and across a native that calls back into
// bytecode, the stack-trace text, fillInStackTrace's skip count and the
// uncaught-exception report.
#include "tests/unit/exec_world.h"
#include "vm/classes/class_lookup.h"

namespace {

// Traces.callBack(I)I: runs Traces.throwsFromCallback(x) through runMethod
// and returns its result; an exception it leaves stays pending.
Var* callBackNative(Var* result, Var* args) {
  // 11 is the byte length of "exec/Traces".
  ClassRec* c = findClass(reinterpret_cast<const uint8_t*>("exec/Traces"), 11, 0);
  MethodRec* m = lookupMethod(c, "throwsFromCallback", "(I)I", false, nullptr);
  Var r = 0;
  // Passes one argument word. Any exception the callee raises stays in interp.pendingException for
  // the interpreter to find when this native returns.
  runMethod(c, m, args, 1, &r, nullptr);
  *result = r;
  return result;
}

class ExecTraces : public ExecWorld {
 public:
  // callBack's code pointer is replaced so that bytecode calling it enters callBackNative.
  void SetUp() override {
    ExecWorld::SetUp();
    if (IsSkipped()) return;
    ClassRec* c = load("exec/Traces");
    ASSERT_NE(c, nullptr);
    MethodRec* m = lookupMethod(c, "callBack", "(I)I", false, nullptr);
    ASSERT_NE(m, nullptr);
    m->code = reinterpret_cast<const uint8_t*>(callBackNative);
  }
};

TEST_F(ExecTraces, TraceNamesEveryFrameWithFileAndLine) {
  call("exec/Traces", "run", "()I");
  std::string message, trace;
  // takeException also clears the pending exception, so later calls start clean.
  EXPECT_EQ(takeException(&message, &trace), "java/lang/IllegalArgumentException");
  EXPECT_EQ(message, "bad");
  // Each frame is "\n\tat " followed by the dotted class name, the method name and (file:line),
  // innermost frame first.
  EXPECT_EQ(trace,
            "\n\tat exec.Traces.inner(Traces.java:6)"
            "\n\tat exec.Traces.outer(Traces.java:10)"
            "\n\tat exec.Traces.run(Traces.java:14)");
  EXPECT_EQ(exec.mainStack.count, 0u);
}

TEST_F(ExecTraces, ExceptionCrossesANativeThatCalledBackIntoBytecode) {
  // Both methods catch what the callback threw, so a value comes back and nothing is left pending.
  EXPECT_EQ(call("exec/Traces", "throughNative", "()I"), 42u);
  EXPECT_EQ(takeException(), "");
  EXPECT_EQ(call("exec/Traces", "plainThroughNative", "()I"), 5u);
  EXPECT_EQ(takeException(), "");
  // Called from C++ with no handler anywhere: the trace shows the native frame.
  call("exec/Traces", "callBack", "(I)I", {1});
  std::string trace;
  EXPECT_EQ(takeException(nullptr, &trace), "java/lang/IllegalStateException");
  // With no handler, the trace ends at the native frame, which shows "<native method>" in place of
  // a line number.
  EXPECT_EQ(trace,
            "\n\tat exec.Traces.throwsFromCallback(Traces.java:21)"
            "\n\tat exec.Traces.callBack(Traces.java:<native method>)");
}

TEST_F(ExecTraces, ExceptionPassesAFrameWithoutOperandSlots) {
  // The exception must unwind through a frame that has no operand slots and still be caught
  // further out; the second call leaves it uncaught.
  EXPECT_EQ(call("exec/Traces", "unwindsThroughAFrameWithoutOperandSlots", "()I"), 3u);
  EXPECT_EQ(takeException(), "");
  call("exec/Traces", "noOperands", "()V");
  EXPECT_EQ(takeException(), "java/lang/IllegalArgumentException");
  EXPECT_EQ(exec.mainStack.count, 0u);
}

TEST_F(ExecTraces, FillInStackTraceSkipsInnermostFrames) {
  // Before any bytecode runs, the trace text is empty.
  EXPECT_EQ(stackTraceText(0), "");
  call("exec/Traces", "run", "()I");
  ObjHandle ex = interp.pendingException;
  // The exception is taken out of the pending slot so the calls below run with nothing pending.
  interp.pendingException = 0;
  ASSERT_NE(ex, 0u);
  // Pinning the object keeps it reachable while fillInStackTrace allocates, which matters when GC
  // stress is on.
  ASSERT_EQ(pushNativeRef(ex), 0);
  fillInStackTrace(ex, 2);  // no frames at all from here
  EXPECT_EQ(text(throwableTraceText(ex)), "");
  popNativeRef();
}

TEST_F(ExecTraces, UncaughtReportShowsClassAndMessageAndClears) {
  // With nothing pending, there is nothing to report and the answer is to go on.
  EXPECT_TRUE(reportUncaught()) << "nothing pending";
  call("exec/Traces", "run", "()I");
  ASSERT_NE(interp.pendingException, 0u);
  // gtest's internal helpers capture everything written to stderr between these two calls.
  testing::internal::CaptureStderr();
  bool goOn = reportUncaught();
  std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(goOn) << "the default answer stops the application";
  // Reporting also clears the pending exception.
  EXPECT_EQ(interp.pendingException, 0u);
  EXPECT_NE(shown.find("Exception Occured"), std::string::npos) << shown;
  // The dotted class name, the message and the prompt are separated by CRLF line breaks, with a
  // blank line before the question.
  EXPECT_NE(shown.find("java.lang.IllegalArgumentException\r\nbad\r\n\r\nStop the application?"), std::string::npos)
      << shown;
}

}  // namespace
