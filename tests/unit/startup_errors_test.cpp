// The fatal-error record (first error wins, context lengths) and the
// "Program Error" text (never over 255 characters).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text.h"
#include "vm/startup/errors.h"
#include "vm/startup/vm_state.h"

namespace {

// The fake running-method hook reads these three strings; while the class is null it reports no
// running method, so recorded errors carry no class or method context.
const char* g_runningClass = nullptr;
const char* g_runningMethod = nullptr;
const char* g_runningDesc = nullptr;

// Stands in for the VM's running-method query: it hands back each string with its strlen as the
// length, or returns false when no class has been set.
bool fakeRunningMethod(const char** cls, int* clsLength, const char** name, int* nameLength, const char** desc,
                       int* descLength) {
  if (!g_runningClass) return false;
  *cls = g_runningClass, *clsLength = int(std::strlen(g_runningClass));
  *name = g_runningMethod, *nameLength = int(std::strlen(g_runningMethod));
  *desc = g_runningDesc, *descLength = int(std::strlen(g_runningDesc));
  return true;
}

// Lets a test pass a C string cast to ClassRec* as the class, and get that same string back as its
// name.
bool fakeClassName(const ClassRec* cls, const char** name, int* length) {
  *name = reinterpret_cast<const char*>(cls);  // tests pass the name itself
  *length = int(std::strlen(*name));
  return true;
}

struct ErrorRecordTest : ::testing::Test {
  // Clears any earlier record and installs both fakes before each test, so an error left by a
  // previous test can never win under the first-error rule.
  void SetUp() override {
    clearVmError();
    g_runningClass = nullptr;
    runningMethodForErrors = fakeRunningMethod;
    classNameForErrors = fakeClassName;
  }
  // Resets the hooks to null so that code run after this fixture never reaches fakes that read
  // this file's globals.
  void TearDown() override {
    clearVmError();
    runningMethodForErrors = nullptr;
    classNameForErrors = nullptr;
  }
};

// The second record is dropped whole: both the code and the detail stay from the first call.
TEST_F(ErrorRecordTest, FirstErrorWins) {
  recordVmError(VM_ERR_BAD_CLASS, nullptr, "first", 5, nullptr, 0);
  recordVmError(VM_ERR_NO_MEMORY, nullptr, "second", 6, nullptr, 0);
  EXPECT_EQ(startup.vmError, VM_ERR_BAD_CLASS);
  EXPECT_STREQ(startup.errDetail, "first");
}

// Every source overruns its field. The 300-character class and target are cut to 127; the
// 60-character method plus "()V" is cut to 39. The two 100-byte detail pieces are joined and cut
// to 127: all 100 'a' then 27 'b'.
TEST_F(ErrorRecordTest, ContextIsCutToItsFieldLengths) {
  std::string longName(300, 'c');
  std::string method(60, 'm');
  g_runningClass = longName.c_str();
  g_runningMethod = method.c_str();
  g_runningDesc = "()V";
  std::string detailA(100, 'a'), detailB(100, 'b');
  recordVmError(VM_ERR_STACK_OVERFLOW, reinterpret_cast<const ClassRec*>(longName.c_str()), detailA.data(), 100,
                detailB.data(), 100);
  EXPECT_EQ(std::strlen(startup.errClass), 127u);
  EXPECT_EQ(std::strlen(startup.errMethod), 39u);
  EXPECT_EQ(std::strlen(startup.errTarget), 127u);
  EXPECT_EQ(std::strlen(startup.errDetail), 127u);
  EXPECT_EQ(std::string(startup.errDetail), detailA + std::string(27, 'b'));
}

// With a null class argument the target stays empty. Class and method come from the hook, and the
// descriptor follows the name with no separator.
TEST_F(ErrorRecordTest, MethodNameIsFollowedByItsDescriptor) {
  g_runningClass = "app/Main";
  g_runningMethod = "run";
  g_runningDesc = "(I)V";
  recordVmError(VM_ERR_DIVIDE_BY_ZERO, nullptr, nullptr, 0, nullptr, 0);
  EXPECT_STREQ(startup.errClass, "app/Main");
  EXPECT_STREQ(startup.errMethod, "run(I)V");
  EXPECT_STREQ(startup.errTarget, "");
}

TEST_F(ErrorRecordTest, ProgramErrorTextPieces) {
  struct Case {
    uint16_t code;
    const char* target;
    const char* detail;
    const char* cls;
    const char* method;
    const char* expectedTail;
  } cases[] = {
      {29, "", "", "", "", "Can't find class library "},
      {0, "", "", "", "", "Can't create application class "},
      {11, "app/Bad", "no magic", "", "", "bad class app/Bad no magic "},
      {10, "", "", "app/Main", "run()V", "stack overflow in\napp/Main.run()V"},
      {10, "", "", "app/Main", "", "stack overflow in\napp/Main"},
  };
  // Each case clears the record and writes the four text fields directly, so programErrorText is
  // checked on its own, apart from recordVmError.
  for (const Case& c : cases) {
    clearVmError();
    std::strcpy(startup.errTarget, c.target);
    std::strcpy(startup.errDetail, c.detail);
    std::strcpy(startup.errClass, c.cls);
    std::strcpy(startup.errMethod, c.method);
    // programErrorText gives a platform wide string; converting it to UTF-8 lets it be compared
    // with the byte-string head and tail.
    std::string text = platToUtf8(programErrorText(c.code));
    std::string head = "An error was found in the program being\nrun by the ZubVM.\n\nError: ";
    EXPECT_EQ(text, head + c.expectedTail) << "code " << c.code;
  }
}

// All fields are filled to their limits, so the joined text would run past 255 characters; it must
// come back cut to exactly 255.
TEST_F(ErrorRecordTest, ProgramErrorTextNeverExceeds255Characters) {
  std::string longName(300, 'x');
  std::string method(60, 'm');
  g_runningClass = longName.c_str();
  g_runningMethod = method.c_str();
  g_runningDesc = "(Ljava/lang/String;)V";
  recordVmError(VM_ERR_BAD_CLASS, reinterpret_cast<const ClassRec*>(longName.c_str()), longName.data(), 300,
                longName.data(), 300);
  WString text = programErrorText(startup.vmError);
  EXPECT_EQ(text.size(), 255u);
}

}  // namespace
