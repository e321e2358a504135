// The process and platform natives of zub/sys/Vm, zub/sys/nativeProcess,
// zub/sys/Device and zub/sys/Console, called directly with argument slots
// over the real class library.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/thread.h"
#include "tests/unit/classlib_fixture.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/device.h"
#include "vm/natives/lang/process.h"
#include "vm/natives/lang/resource_list.h"
#include "vm/natives/lang/tick_counter.h"
#include "vm/startup/cmdline.h"

// Each entry names the class, method and descriptor of a native called below; the descriptor gives
// the argument slots the tests fill, e.g. exec takes two strings, an int and a boolean in four
// slots.
ZUB_NATIVE("zub/sys/Vm", "exec", "(Ljava/lang/String;Ljava/lang/String;IZ)I", vmExec)
ZUB_NATIVE("zub/sys/nativeProcess", "processOperation", "(ILjava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
           nativeProcessOperation)
ZUB_NATIVE("zub/sys/Vm", "getClipboardText", "(Ljava/lang/String;)Ljava/lang/String;", vmGetClipboardText)
ZUB_NATIVE("zub/sys/Vm", "setClipboardText", "(Ljava/lang/String;)V", vmSetClipboardText)
ZUB_NATIVE("zub/sys/Vm", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;", vmGetProperty)
ZUB_NATIVE("zub/sys/Vm", "getProgramArguments", "()[Ljava/lang/String;", vmGetProgramArguments)
ZUB_NATIVE("zub/sys/Vm", "getParameter", "(I)I", vmGetParameter)
ZUB_NATIVE("zub/sys/Vm", "getResource", "(Ljava/lang/String;[I)Z", vmGetResource)
ZUB_NATIVE("zub/sys/Vm", "getResourceData", "(II[BII)Z", vmGetResourceData)
ZUB_NATIVE("zub/sys/Vm", "readResource", "(Ljava/lang/String;Ljava/lang/String;I)I", vmReadResource)
ZUB_NATIVE("zub/sys/Vm", "releaseResource", "(Ljava/lang/String;)I", vmReleaseResource)
ZUB_NATIVE("zub/sys/Vm", "messageBox", "(Ljava/lang/String;Ljava/lang/String;I)I", vmMessageBox)
ZUB_NATIVE("zub/sys/Vm", "nativeGetMemory", "(Lzub/sys/MemoryStatus;)Lzub/sys/MemoryStatus;", vmNativeGetMemory)
ZUB_NATIVE("zub/sys/Vm", "getTimeStampLong", "()J", vmGetTimeStampLong)
ZUB_NATIVE("zub/sys/Vm", "getPlatform", "()Ljava/lang/String;", vmGetPlatform)
ZUB_NATIVE("zub/sys/Vm", "getUserName", "()Ljava/lang/String;", vmGetUserName)
ZUB_NATIVE("zub/sys/Console", "write", "(I[BII)I", consoleWrite)
ZUB_NATIVE("zub/sys/Console", "currentTimeMillis", "()J", consoleCurrentTimeMillis)

namespace {

// The length passed is the byte count of s, and each byte becomes one character of the VM string.
ObjHandle str(const std::string& s) {
  return newStringFromBytes(int32_t(s.size()), reinterpret_cast<const uint8_t*>(s.data()));
}

// Each UTF-16 unit is narrowed to a char, so the result only compares reliably for text whose
// characters fit in one byte.
std::string text(ObjHandle s) {
  std::string out;
  int32_t n = stringLength(s);
  const char16_t* c = stringChars(s);
  for (int32_t i = 0; i < n; i++) out += char(c[i]);
  return out;
}

// Slots follow exec's descriptor: program, arguments, an int left 0, and the wait flag as 1 or 0.
int32_t exec(const std::string& program, const std::string& arguments, bool wait) {
  Var args[4] = {str(program), 0, 0, wait ? 1u : 0u};
  // The first string is kept referenced while the second is allocated, then popped before the
  // call.
  pushNativeRef(args[0]);
  args[1] = str(arguments);
  popNativeRef();
  Var r = 0;
  vmExec(&r, args);
  return int32_t(r);
}

// A String[] {program, arguments}.
ObjHandle command(const std::string& program, const std::string& arguments) {
  // The array is kept referenced while each string is allocated. Its data pointer is looked up
  // again after every allocation, so no pointer taken before an allocation is used after it.
  ObjHandle arr = newObjectArray(coreClasses.string, 2);
  pushNativeRef(arr);
  ObjHandle p = str(program);
  reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[0] = p;
  ObjHandle a = str(arguments);
  reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[1] = a;
  popNativeRef();
  return arr;
}

// Slots are the process object, the operation code, one argument and an unused fourth slot. The
// codes used below are 0 to start, 1 to poll for the exit code, 3 for streams, 5 to finalize and 6
// to destroy.
ObjHandle processOp(ObjHandle process, int op, ObjHandle a) {
  Var args[4] = {process, uint32_t(op), a, 0};
  Var r = 0;
  nativeProcessOperation(&r, args);
  return r;
}

// The 64-bit value sits in words 1 and 2, low word first: an exit code of 254 reads as w[1] = 254
// and w[2] = 0.
int64_t longValue(ObjHandle l) {
  uint32_t* w = handleToPointer(l);
  return int64_t(uint64_t(w[1]) | (uint64_t(w[2]) << 32));
}

// Clearing the resource list after each test keeps slots filled by vmReadResource from carrying
// into the next test, which matters because one test fills every slot.
struct VmNativesTest : ClasslibTest {
  void TearDown() override {
    resourceListClear();
    ClasslibTest::TearDown();
  }
};

}  // namespace

// Whitespace separates arguments and quotes group text without being kept. A backslash escapes
// only a quote, a doubled quote inside a group gives one quote, and an open group runs to the end.
// Shell characters are plain text. Worked case: a\\"b c" gives a and one backslash, then the group
// b c, so the single argument is a\b c.
TEST(ProcessArguments, SplitLikeAProgramsStartUpCode) {
  struct Case {
    std::u16string in;
    std::vector<std::u16string> out;
  } cases[] = {
      {u"", {}},
      {u"  a  b\tc ", {u"a", u"b", u"c"}},
      {u"\"a b\" c", {u"a b", u"c"}},
      {u"x\"y z\"w", {u"xy zw"}},
      {u"a\\\"b", {u"a\"b"}},            // \" is a literal quote
      {u"a\\\\\"b c\"", {u"a\\b c"}},     // \\" is a backslash, then a group
      {u"a\\b\\\\c", {u"a\\b\\\\c"}},     // backslashes before other characters stay
      {u"; | & $HOME `x` > f * ?", {u";", u"|", u"&", u"$HOME", u"`x`", u">", u"f", u"*", u"?"}},
      {u"\"\"", {u""}},
      {u"\"a \"\"q\"\" b\"", {u"a \"q\" b"}},
      {u"\"unterminated text", {u"unterminated text"}},
  };
  for (const Case& c : cases) EXPECT_EQ(processSplitArguments(c.in), c.out);
}

TEST_F(VmNativesTest, ExecWaitsForTheExitCodeAndNeverUsesAShell) {
  // With wait set, the result is the program's exit code. Without it, the call returns 0 at once.
  // The program name goes through the same quote removal as the arguments.
  EXPECT_EQ(exec("/bin/sh", "-c \"exit 3\"", true), 3);
  EXPECT_EQ(exec("\"/bin/sh\"", "-c \"exit 4\"", true), 4);  // a quoted program name
  EXPECT_EQ(exec("/bin/sh", "-c \"exit 3\"", false), 0);
  // Shell characters reach the program as they are: the script sees $1 literally.
  EXPECT_EQ(exec("/bin/sh", "-c \"test \\\"$1\\\" = 'a b;|&$x*' && exit 7\" sh \"a b;|&$x*\"", true), 7);
  // A program text with shell syntax names no program.
  EXPECT_EQ(exec("/bin/true; exit 5", "", true), -1);
  // A program that cannot be started, an empty name and a null name all give -1.
  EXPECT_EQ(exec("/no/such/program", "", true), -1);
  EXPECT_EQ(exec("", "", true), -1);
  Var args[4] = {0, 0, 0, 1};
  Var r = 0;
  vmExec(&r, args);
  EXPECT_EQ(int32_t(r), -1);  // null program name
  // Texts longer than 1023 characters are refused, not cut.
  EXPECT_EQ(exec("/bin/sh", "-c \"exit 3\"" + std::string(1012, ' '), true), 3);
  EXPECT_EQ(exec("/bin/sh", "-c \"exit 3\"" + std::string(1013, ' '), true), -1);
  EXPECT_EQ(exec("/" + std::string(1023, 'x'), "", true), -1);
}

TEST_F(VmNativesTest, ProcessObjectReportsTheEndOnlyAfterIt) {
  ClassRec* cls = startupLoadClass("zub/sys/nativeProcess");
  ClassRec* longCls = startupLoadClass("zub/sys/Long");
  ASSERT_TRUE(cls && longCls);
  ObjHandle process = newObject(cls);
  pushNativeRef(process);
  ObjHandle value = newObject(longCls);
  pushNativeRef(value);
  // Exit code 254 is how Linux reports a program that exits with -2.
  EXPECT_EQ(processOp(process, 0, command("/bin/sh", "-c \"sleep 0.3; exit 254\"")), 0u);
  // Word 1 of the process object is nonzero while a started program is attached and is cleared by
  // finalize.
  EXPECT_NE(handleToPointer(process)[1], 0u);
  EXPECT_EQ(processOp(process, 1, value), 0u);  // still running
  ObjHandle got = 0;
  // Polls up to 300 times 10 ms, about 3 seconds, for op 1 to return the Long it filled.
  for (int i = 0; i < 300 && !got; i++) {
    platSleep(10);
    got = processOp(process, 1, value);
  }
  ASSERT_EQ(got, value);
  EXPECT_EQ(longValue(value), 254);
  EXPECT_EQ(processOp(process, 1, value), value);  // and it stays ended
  EXPECT_EQ(processOp(process, 3, 0), 0u);         // no streams
  EXPECT_EQ(processOp(process, 5, 0), 0u);         // finalize
  EXPECT_EQ(handleToPointer(process)[1], 0u);
  EXPECT_EQ(processOp(process, 1, value), 0u);

  // Destroy ends a running program with exit code 1.
  processOp(process, 0, command("/bin/sh", "-c \"sleep 5\""));
  // Op 6 ends the five-second sleep early. The loop below then sees exit code 1 instead of waiting
  // for the sleep.
  processOp(process, 6, 0);
  got = 0;
  for (int i = 0; i < 300 && !got; i++) {
    platSleep(10);
    got = processOp(process, 1, value);
  }
  ASSERT_EQ(got, value);
  EXPECT_EQ(longValue(value), 1);
  processOp(process, 5, 0);

  // A failed start returns a String message instead of 0 and leaves nothing to poll, so op 1
  // returns 0 afterwards.
  ObjHandle failed = processOp(process, 0, command("/no/such/program", ""));
  ASSERT_NE(failed, 0u);
  EXPECT_EQ(text(failed), "Cannot exec: ");
  EXPECT_EQ(processOp(process, 1, value), 0u);
  // Pops value and process, the reverse of their push order.
  popNativeRef();
  popNativeRef();
}

TEST_F(VmNativesTest, ClipboardDropsCarriageReturnsBeforeLineFeeds) {
  Var r = 0;
  Var none[1] = {0};
  // A null text empties the clipboard. Get then returns its argument handle itself as the default,
  // or null when that argument is null.
  vmSetClipboardText(&r, none);  // empty
  ObjHandle def = str("default");
  Var args[1] = {def};
  vmGetClipboardText(&r, args);
  EXPECT_EQ(r, def);
  vmGetClipboardText(&r, none);
  EXPECT_EQ(r, 0u);

  // Only a CR directly before an LF is dropped: "a\r\nb\rc\r\n\r\n" becomes "a\nb\rc\n\n", keeping
  // the lone CR after b.
  Var set[1] = {str("a\r\nb\rc\r\n\r\n")};
  vmSetClipboardText(&r, set);
  vmGetClipboardText(&r, args);
  EXPECT_EQ(text(r), "a\nb\rc\n\n");

  // The 8-bit copy keeps the low 8 bits; without 16-bit text it is used.
  char16_t wide[] = {u'x', char16_t(0x141), u'\r', u'\n'};
  // Setting this text also stores an 8-bit copy in which 0x141 becomes 0x41 and the CR LF is kept.
  // That copy is read back raw below.
  Var setWide[1] = {newString(4, wide, nullptr)};
  vmSetClipboardText(&r, setWide);
  ASSERT_TRUE(platClipboardOpen(0));
  std::vector<uint8_t> narrow;
  ASSERT_TRUE(platClipboardGet(PLAT_CF_TEXT, &narrow));
  EXPECT_EQ(narrow, (std::vector<uint8_t>{'x', 0x41, '\r', '\n'}));
  // After this the clipboard holds only 8-bit text. Get widens each byte, so 0xE9 becomes U+00E9,
  // and drops the CR, which leaves 4 characters.
  platClipboardEmpty();
  platClipboardSet(PLAT_CF_TEXT, "p\r\nq\xE9", 5);
  platClipboardClose();
  vmGetClipboardText(&r, args);
  ASSERT_EQ(stringLength(r), 4);
  EXPECT_EQ(stringChars(r)[3], char16_t(0xE9));
  EXPECT_EQ(text(r).substr(0, 3), "p\nq");
}

TEST(DeviceBattery, PowerLeftFromTheSupplyDirectory) {
  // A temporary directory stands in for the supply directory passed as deviceBatteryState's second
  // argument.
  char dirTemplate[] = "/tmp/zub_power_XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  std::string dir = dirTemplate;
  auto put = [&](const std::string& file, const std::string& value) {
    std::ofstream(dir + "/" + file) << value << "\n";
  };
  // No supplies at all: nothing known.
  EXPECT_EQ(deviceBatteryState(BATTERY_MAIN | BATTERY_OPTION_POWER_LEFT, dir.c_str()), -1);
  EXPECT_EQ(deviceBatteryState(BATTERY_AC | BATTERY_OPTION_POWER_LEFT, dir.c_str()), -1);
  mkdir((dir + "/BAT0").c_str(), 0700);
  mkdir((dir + "/AC").c_str(), 0700);
  put("BAT0/type", "Battery");
  put("BAT0/capacity_level", "Low");  // percentage unknown: derived from the level
  put("AC/type", "Mains");
  put("AC/online", "1");
  // With no capacity file, the Low level gives 20. Without the POWER_LEFT option, or with FLAGS
  // instead, the result is -1. AC online gives 100, and the absent backup supply gives -1.
  EXPECT_EQ(deviceBatteryState(BATTERY_MAIN | BATTERY_OPTION_POWER_LEFT, dir.c_str()), 20);
  EXPECT_EQ(deviceBatteryState(BATTERY_MAIN, dir.c_str()), -1);
  EXPECT_EQ(deviceBatteryState(BATTERY_MAIN | BATTERY_OPTION_FLAGS, dir.c_str()), -1);
  EXPECT_EQ(deviceBatteryState(BATTERY_AC | BATTERY_OPTION_POWER_LEFT, dir.c_str()), 100);
  EXPECT_EQ(deviceBatteryState(BATTERY_BACKUP | BATTERY_OPTION_POWER_LEFT, dir.c_str()), -1);
  // A capacity file takes precedence over the level, so 63 is reported. AC offline reports 0.
  put("BAT0/capacity", "63");
  put("AC/online", "0");
  EXPECT_EQ(deviceBatteryState(BATTERY_MAIN | BATTERY_OPTION_POWER_LEFT, dir.c_str()), 63);
  EXPECT_EQ(deviceBatteryState(BATTERY_AC | BATTERY_OPTION_POWER_LEFT, dir.c_str()), 0);
  EXPECT_EQ(deviceBatteryState(BATTERY_MAIN | BATTERY_OPTION_POWER_LEFT, "/no/such/dir"), -1);
  // Removes the temporary directory and everything written into it.
  std::system(("rm -rf " + dir).c_str());
}

TEST(TickCounter, NeverGoesBackAcrossAWrap) {
  TickCounter c;
  // The first call sets the base and returns 0. Later calls add the 32-bit difference modulo 2^32.
  // From 0xFFFFFFF0 to 0x10 that difference is 0x20, so 0xF0 + 0x20 = 0x110. Repeating a value
  // adds 0.
  EXPECT_EQ(tickCounterAdvanceTo(&c, 0xFFFFFF00u), 0u);
  EXPECT_EQ(tickCounterAdvanceTo(&c, 0xFFFFFFF0u), 0xF0u);
  EXPECT_EQ(tickCounterAdvanceTo(&c, 0x10u), 0x110u);
  EXPECT_EQ(tickCounterAdvanceTo(&c, 0x10u), 0x110u);
}

TEST_F(VmNativesTest, TimeStampAdvancesWithTheClock) {
  Var r[2] = {0, 0};
  vmGetTimeStampLong(r, nullptr);
  // The 64-bit result is split: the low word is in r[0] and the high word in
  // interp.secondResultWord.
  uint64_t a = r[0] | (uint64_t(interp.secondResultWord) << 32);
  platSleep(50);
  vmGetTimeStampLong(r, nullptr);
  uint64_t b = r[0] | (uint64_t(interp.secondResultWord) << 32);
  // A 50 ms sleep must show as at least 45 and under 1000 units, which fits a millisecond count.
  EXPECT_GE(b - a, 45u);
  EXPECT_LT(b - a, 1000u);
}

TEST_F(VmNativesTest, StartUpDataPropertiesArgumentsParameters) {
  resetOptions();
  options.programArgs = {u"one", u"t\u00e9wo"};
  options.programPath = u"\\tmp\\app.zub";
  Var r = 0;
  // Program arguments become a String[] of UTF-16 text. "téwo" keeps é as one character, giving
  // length 4.
  vmGetProgramArguments(&r, nullptr);
  ASSERT_NE(r, 0u);
  uint32_t* arr = handleToPointer(r);
  ASSERT_EQ(arrayLength(arr), 2);
  ObjHandle second = reinterpret_cast<uint32_t*>(arrayData(arr))[1];
  EXPECT_EQ(stringLength(second), 4);
  EXPECT_EQ(stringChars(second)[1], u'\u00e9');
  Var name[1] = {str("this.zub.path")};
  vmGetProperty(&r, name);
  // The program path comes back exactly as stored, backslashes included. An unknown name or a null
  // name gives null.
  EXPECT_EQ(text(r), "\\tmp\\app.zub");
  name[0] = str("user.home");
  vmGetProperty(&r, name);
  EXPECT_EQ(r, 0u);
  name[0] = 0;
  vmGetProperty(&r, name);
  EXPECT_EQ(r, 0u);
  Var p[1] = {6};
  vmGetParameter(&r, p);
  EXPECT_EQ(r, 47u);
  p[0] = 10;
  vmGetParameter(&r, p);
  // Parameter 10 reports the current native stack depth rather than a fixed figure like parameter
  // 6.
  EXPECT_EQ(r, nativeStackDepth());
  resetOptions();
}

TEST_F(VmNativesTest, ContainerResourcesAreCopiedWithinTheirContainer) {
  ObjHandle info = newArray(TYPE_INT, 2);
  pushNativeRef(info);
  // The class library comes as a preloaded class pool: its pool is an entry.
  Var args[2] = {str("_ClassPool_"), info};
  Var r = 0;
  // On success, info[0] receives the entry's address and info[1] its length, and the call returns
  // 1. An unknown name returns 0.
  vmGetResource(&r, args);
  ASSERT_EQ(r, 1u);
  uint32_t address = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(info)))[0];
  uint32_t length = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(info)))[1];
  ASSERT_GT(length, 16u);
  args[0] = str("no such entry");
  vmGetResource(&r, args);
  EXPECT_EQ(r, 0u);

  ObjHandle dest = newArray(TYPE_BYTE, 8);
  pushNativeRef(dest);
  // Slots are address, offset within the entry, destination array, destination offset and count.
  // The 8 bytes are checked against memory read directly at address + 4.
  Var copy[5] = {address, 4, dest, 0, 8};
  vmGetResourceData(&r, copy);
  EXPECT_EQ(r, 1u);
  EXPECT_EQ(std::memcmp(arrayData(handleToPointer(dest)), reinterpret_cast<const uint8_t*>(uintptr_t(address)) + 4, 8), 0);
  Var outside[5] = {address, 0x7FFFFFF0u, dest, 0, 8};  // past every container
  // A source range outside every container returns 0 without an exception. A destination range
  // past the array (4 + 5 > 8) or a null array raises one.
  vmGetResourceData(&r, outside);
  EXPECT_EQ(r, 0u);
  EXPECT_FALSE(exceptionPending());
  Var tooMany[5] = {address, 0, dest, 4, 5};
  vmGetResourceData(&r, tooMany);
  EXPECT_TRUE(exceptionPending());
  clearPendingException();
  Var noArray[5] = {address, 0, 0, 0, 1};
  vmGetResourceData(&r, noArray);
  EXPECT_TRUE(exceptionPending());
  clearPendingException();
  popNativeRef();
  popNativeRef();
}

TEST_F(VmNativesTest, ResourceListSlotsAndFailures) {
  std::string path = "/tmp/zub_resource_" + std::to_string(getpid());
  std::ofstream(path) << "wave";
  Var r = 0;
  // Slots are the file path, the name to store the data under, and an unused 0. A result of 0
  // means the file's bytes were stored under that name.
  Var args[3] = {str(path), str("snd"), 0};
  vmReadResource(&r, args);
  EXPECT_EQ(r, 0u);
  uint32_t size = 0;
  const uint8_t* data = resourceListFind(u"snd", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "wave");
  Var missing[3] = {str("/no/such/file"), str("x"), 0};
  vmReadResource(&r, missing);
  // A missing file and an over-long path both return 2, and the long path is refused whole rather
  // than cut.
  EXPECT_EQ(r, 2u);
  Var longPath[3] = {str("/" + std::string(300, 'a')), str("x"), 0};
  vmReadResource(&r, longPath);
  EXPECT_EQ(r, 2u);  // refused, not cut
  // One slot is already used, so these calls fill the rest, each storing the same file and name
  // again. The next call then finds no free slot and returns 1.
  for (int i = 1; i < RESOURCE_LIST_SLOTS; i++) {
    vmReadResource(&r, args);
    EXPECT_EQ(r, 0u);
  }
  vmReadResource(&r, args);
  EXPECT_EQ(r, 1u);  // no free slot
  Var name[1] = {str("snd")};
  vmReleaseResource(&r, name);
  EXPECT_EQ(r, 0u);
  name[0] = str("SND");
  vmReleaseResource(&r, name);
  // Releasing the stored name returns 0. A name differing only in case returns 1.
  EXPECT_EQ(r, 1u);  // names are compared exactly
  std::remove(path.c_str());
}

TEST_F(VmNativesTest, PlatformFigures) {
  Var r = 0;
  Var box[3] = {str("Title"), str("Question?"), 4};  // Yes/No: the default is Yes
  vmMessageBox(&r, box);
  EXPECT_EQ(r, 6u);
  vmGetPlatform(&r, nullptr);
  EXPECT_EQ(text(r), "WinCE");
  vmGetUserName(&r, nullptr);
  EXPECT_GT(stringLength(r), 0);
  ObjHandle status = newObject(startupLoadClass("zub/sys/MemoryStatus"));
  Var m[1] = {status};
  vmNativeGetMemory(&r, m);
  // The status object is filled in place and returned. Its word 1 is at most 100 and word 3 does
  // not exceed word 2. A null argument returns null.
  ASSERT_EQ(r, status);
  uint32_t* w = handleToPointer(status);
  EXPECT_LE(w[1], 100u);
  EXPECT_GT(w[2], 0u);
  EXPECT_LE(w[3], w[2]);
  m[0] = 0;
  vmNativeGetMemory(&r, m);
  EXPECT_EQ(r, 0u);
}

TEST_F(VmNativesTest, ConsoleWritesToAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int saved = dup(2);
  // Stderr is pointed at the pipe so the bytes consoleWrite sends to fd 2 can be read back. Slots
  // are fd, array, offset and count: offset 1, count 3 writes "ell".
  dup2(fds[1], 2);
  ObjHandle arr = newArray(TYPE_BYTE, 5);
  std::memcpy(arrayData(handleToPointer(arr)), "hello", 5);
  Var args[4] = {2, arr, 1, 3};
  Var r = 0;
  consoleWrite(&r, args);
  dup2(saved, 2);
  close(saved);
  // Stderr is restored and the write end closed before reading, so read returns end of file
  // instead of blocking if nothing had been written.
  close(fds[1]);
  char buf[16] = {0};
  EXPECT_EQ(read(fds[0], buf, sizeof buf), 3);
  close(fds[0]);
  EXPECT_EQ(r, 3u);
  EXPECT_STREQ(buf, "ell");
  // Offset 3 plus count 3 passes the array's 5 bytes and raises an exception. File descriptor 5 is
  // refused with -1.
  Var bad[4] = {2, arr, 3, 3};  // past the end
  consoleWrite(&r, bad);
  EXPECT_TRUE(exceptionPending());
  clearPendingException();
  Var otherFd[4] = {5, arr, 0, 1};
  consoleWrite(&r, otherFd);
  EXPECT_EQ(int32_t(r), -1);
  Var t[2] = {0, 0};
  consoleCurrentTimeMillis(t, nullptr);
  // The milliseconds come back as low and high words like the time stamp and are checked only
  // against a lower bound.
  int64_t ms = int64_t(t[0] | (uint64_t(interp.secondResultWord) << 32));
  EXPECT_GT(ms, int64_t(1600000000000));
}
