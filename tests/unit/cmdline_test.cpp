// The command line: splitting, every option's effect, the walk's stopping
// rules, program containers with their ".run" entries, the class path and the
// property and parameter answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/module.h"
#include "tests/unit/container_fixtures.h"
#include "vm/classes/container.h"
#include "vm/memory/heap.h"
#include "vm/startup/cmdline.h"
#include "vm/startup/vm_state.h"

namespace {

// Each test starts and ends with no containers mapped, a fresh StartupState and the default
// options, so nothing one parse writes into these globals reaches the next test. The TempFolder
// gives the test a directory for container files.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Also called between cases inside a test, because every parse writes into the same global
  // options and startup state.
  static void reset() {
    closeAllContainers();
    startup = StartupState();
    resetOptions();
  }
  // Splits the line just as the Splitting test checks, then walks the pieces as a real command
  // line.
  static void parse(const WString& line) { parseCommandLine(splitCommandLine(line), 0, false); }
  TempFolder dir;
};

// Lets expected argument lists be written inline. An empty list gives an empty vector, which is
// what rows without program arguments compare against.
std::vector<WString> Args(std::initializer_list<const char16_t*> list) {
  std::vector<WString> v;
  for (const char16_t* s : list) v.push_back(s);
  return v;
}

// The table fixes these rules. Runs of spaces separate words and trailing spaces drop. Single or
// double quotes group a word and are removed, but a quote inside a word stays ("a\"b"). An
// unclosed quote runs to the end ("\"q" gives q), and '' gives one empty argument. The line ends
// at the first \n or \r, so "\ra b" yields nothing.
TEST_F(CommandLine, Splitting) {
  const struct {
    const char16_t* line;
    std::vector<WString> args;
  } cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"a  b ", Args({u"a", u"b"})},
      {u"'a b' c", Args({u"a b", u"c"})},
      {u"\"x y\"z w", Args({u"x y", u"z", u"w"})},
      {u"it's \"q", Args({u"it's", u"q"})},
      {u"a\"b c", Args({u"a\"b", u"c"})},
      {u"''", Args({u""})},
      {u"one\ntwo", Args({u"one"})},
      {u"one two\r\nthree", Args({u"one", u"two"})},
      {u"\ra b", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.args) << platToUtf8(c.line);
}

// A K or M suffix multiplies by 1024 or 1048576: "64K" is 65536 and "3M" is 3145728. Reading stops
// at the first other character, so "12x34" is 12 and "5Kb" is 5120. Text without leading digits
// gives 0. Results are capped at 0x7FFFFFFF: "4096M" (2^32) caps, while "2047M" still fits.
TEST_F(CommandLine, Numbers) {
  const struct {
    const char16_t* text;
    uint64_t value;
  } cases[] = {
      {u"100", 100},       {u"64K", 65536},         {u"64k", 65536},     {u"3M", 3145728},
      {u"2m", 2097152},    {u"12x34", 12},          {u"5Kb", 5120},      {u"", 0},
      {u"abc", 0},         {u"K", 0},               {u"2147483647", 0x7FFFFFFF},
      {u"2147483648", 0x7FFFFFFF}, {u"99999999999999999999999", 0x7FFFFFFF},
      {u"4096M", 0x7FFFFFFF},     {u"2047M", 2047ull * 1048576},
  };
  for (const auto& c : cases) EXPECT_EQ(optionNumber(c.text), c.value) << platToUtf8(c.text);
}

// One command line per row: what it runs, with which arguments, and what the
// options did (fields left at their "unchecked" value are not compared).
TEST_F(CommandLine, OptionsAndTheWalk) {
  // Rows rely on default member values. Trailing fields a row leaves out stay X and check skips
  // them. Because fields fill in order, setting a later field means spelling out every earlier
  // one: the "-k" row gives six X before its flags of 0.
  constexpr int64_t X = -1;  // not checked
  const struct {
    const char16_t* line;
    const char16_t* mainClass;
    std::vector<WString> args;
    int64_t width = X, height = X, heap = X, reservation = X, classMemory = X, nativeStack = X;
    // vmFlags is zeroed before each parse, so this is exactly the set of bits the options turned
    // on.
    int64_t flags = X;  // vmFlags, starting from 0
    // The rows show that options count only before the main class ("Hello -w 100" passes -w on as
    // an argument). An option lacking its value becomes an argument. Heap sizes below 1024 rise to
    // 1024, class memory below 500000 rises to 500000, and -t below 100 rises to 100. Once -w or
    // -h is given, -p and -s leave both sizes alone, so the other stays 0.
    int64_t compact = X;
  } cases[] = {
      {u"", u"zub/ui/Welcome", {}},
      {u"Hello a b", u"Hello", Args({u"a", u"b"})},
      {u"Hello -- x", u"Hello", Args({u"x"})},
      {u"Hello x -- y", u"Hello", Args({u"x", u"--", u"y"})},
      {u"Hello --", u"Hello", {}},
      {u"-- x y", u"zub/ui/Welcome", Args({u"x", u"y"})},
      {u"Hello -w 100", u"Hello", Args({u"-w", u"100"}), 0},
      {u"-w 100 Hello", u"Hello", {}, 100},
      {u"/w 7 Hello", u"Hello", {}, 7},
      {u"-h 9 Hello", u"Hello", {}, 0, 9},
      {u"-w", u"zub/ui/Welcome", Args({u"-w"}), 0},
      {u"-k", u"zub/ui/Welcome", Args({u"-k"}), X, X, X, X, X, X, 0},
      {u"-Xms", u"zub/ui/Welcome", Args({u"-Xms"}), X, X, 32000},
      {u"-p", u"zub/ui/Welcome", {}, 240, 320, X, X, X, X, 0x30, 1},
      {u"-p Hello", u"Hello", {}, 240, 320, X, X, X, X, 0x30, 1},
      {u"-h 5 -p Hello", u"Hello", {}, 0, 5, X, X, X, X, 0x30, 1},
      {u"-s A", u"A", {}, 176, 220, X, X, X, X, 0x1C0B0},
      {u"-w 10 -s A", u"A", {}, 10, 0, X, X, X, X, 0x1C0B0},
      {u"-k A", u"A", {}, X, X, X, X, X, X, 0x30},
      {u"-m -n -o -O -r -z A", u"A", {}, X, X, X, X, X, X, 0x1000 | 0x80 | 0x400 | 0x2000 | 0x2 | 0x8},
      {u"-z", u"zub/ui/Welcome", {}, X, X, X, X, X, X, 0x8},
      {u"-Xms 100 A", u"A", {}, X, X, 1024},
      {u"-Xms 64K A", u"A", {}, X, X, 65536},
      {u"-Xms abc A", u"A", {}, X, X, 1024},
      {u"-Xms 99999999999999999999 A", u"A", {}, X, X, 0x7FFFFFFF},
      {u"-Xms 9999999M A", u"A", {}, X, X, 0x7FFFFFFF},
      {u"-Xmx 2M A", u"A", {}, X, X, 32000, 2097152},
      {u"-Xmx 5 A", u"A", {}, X, X, X, 1024},
      {u"-Xfoo 300 A", u"A", {}, 300, X, 32000, 0},
      {u"-Xss 2M A", u"A", {}, 0, X, 32000, 0},
      {u"-c 100000 A", u"A", {}, X, X, X, X, 500000},
      {u"-c 600000 A", u"A", {}, X, X, X, X, 600000},
      {u"-cx 1M A", u"A", {}, X, X, X, X, 1048576},
      {u"-t 50 A", u"A", {}, X, X, X, X, X, 100},
      {u"-t 4k A", u"A", {}, X, X, X, X, X, 4096},
      {u"-q 5 A", u"A", {}},
      {u"- 5 A", u"A", {}},
      {u"'a b' c\"d e", u"a b", Args({u"c\"d", u"e"})},
      {u"A x\ny z", u"A", Args({u"x"})},
      {u"A x\r\ny", u"A", Args({u"x"})},
      {u"A -x", u"A", Args({u"-x"})},
  };
  for (const auto& c : cases) {
    reset();
    startup.vmFlags = 0;
    parse(c.line);
    std::string line = platToUtf8(c.line);
    EXPECT_EQ(options.mainClass, c.mainClass) << line;
    EXPECT_EQ(options.programArgs, c.args) << line;
    auto check = [&](int64_t want, int64_t got, const char* what) {
      if (want != X) {
        EXPECT_EQ(got, want) << line << ": " << what;
      }
    };
    check(c.width, options.windowWidth, "width");
    check(c.height, options.windowHeight, "height");
    check(c.heap, int64_t(options.heapSize), "heap size");
    check(c.reservation, int64_t(options.heapReservation), "heap reservation");
    check(c.classMemory, int64_t(options.classMemorySize), "class memory");
    check(c.nativeStack, int64_t(options.nativeStackSize), "native stack");
    check(c.flags, startup.vmFlags, "vmFlags");
    check(c.compact, options.compactDevice, "compact device");
    // No row may turn these on; only a lone "--" or "-" does, as PreloadCommands shows.
    EXPECT_FALSE(options.preloadResident || options.preloadQuit) << line;
  }
}

// -Xss sets every thread's stack limit (at least 16 KiB); without -Xmx the
// heap's maximum is left to the machine's size (0 here).
TEST_F(CommandLine, ThreadStackAndScaledHeap) {
  // "-Xss 1" is raised to the 16384-byte floor. Without -Xmx the reservation stays 0, even when
  // -Xss is given.
  struct Case {
    const char16_t* line;
    uint64_t stack, reservation;
  } cases[] = {{u"A", 0, 0}, {u"-Xss 2M A", 2097152, 0}, {u"-Xss 1 A", 16384, 0}, {u"-Xmx 64M -Xss 512K A", 524288, 67108864}};
  for (const Case& c : cases) {
    reset();
    parse(c.line);
    EXPECT_EQ(options.threadStackSize, c.stack) << platToUtf8(c.line);
    EXPECT_EQ(options.heapReservation, c.reservation) << platToUtf8(c.line);
  }
}

// A quarter of physical memory, at most half the arena, at least 4 MiB,
// whole megabytes; 256 MiB (capped likewise) when the size is unknown.
TEST(HeapDefaults, MaximumHeapScalesWithTheMachine) {
  // For example, 24 GiB physical gives a quarter of 6 GiB, capped at half the 2 GiB arena, so 1
  // GiB. 8 MiB gives 2 MiB, raised to 4 MiB. Unknown size gives 256 MiB, cut to 128 MiB by a 256
  // MiB arena. 1000 MiB + 5 bytes quarters to just over 250 MiB, rounded down to whole megabytes
  // as 250 MiB.
  constexpr uint64_t M = 1024 * 1024, G = 1024 * M;
  struct Case {
    uint64_t physical, arena, want;
  } cases[] = {{24 * G, 2 * G, 1 * G}, {2 * G, 2 * G, 512 * M}, {8 * M, 2 * G, 4 * M}, {0, 2 * G, 256 * M},
               {0, 256 * M, 128 * M}, {1000 * M + 5, 2 * G, 250 * M}};
  for (const Case& c : cases) EXPECT_EQ(scaledHeapReservation(c.physical, c.arena), c.want) << c.physical;
  // The real machine's memory varies, so only the 4 MiB floor can be checked.
  EXPECT_GE(defaultHeapReservation(), 4 * M);
}

// Only a line that is exactly "--" or exactly "-" sets a preload flag; "- -" does not set quit.
TEST_F(CommandLine, PreloadCommands) {
  parse(u"--");
  EXPECT_TRUE(options.preloadResident);
  reset();
  parse(u"-");
  EXPECT_TRUE(options.preloadQuit);
  reset();
  parse(u"- -");
  EXPECT_FALSE(options.preloadQuit);
}

// The split vector dies at the end of this block, before any check, so the options must hold their
// own copies. The -cp text is split at each ';'.
TEST_F(CommandLine, ValuesAreCopiedOutOfTheParsedText) {
  {
    std::vector<WString> args = splitCommandLine(u"-cp \"/a b/c;/d e\" -l de Hello x y");
    parseCommandLine(args, 0, false);
  }  // the argument list is gone
  EXPECT_EQ(options.classPathText, u"/a b/c;/d e");
  EXPECT_EQ(options.language, u"de");
  EXPECT_EQ(options.mainClass, u"Hello");
  EXPECT_EQ(options.programArgs, Args({u"x", u"y"}));
  EXPECT_EQ(buildClassPath(), Args({u"/a b/c", u"/d e"}));
}

// -d sets the program directory, and the class path gains "<dir>/classes" ahead of "/" and "./",
// with classPathText rewritten to match. With -x, its value is taken but ignored, and the program
// directory comes from launcherDir instead.
TEST_F(CommandLine, ProgramDirectoryOptions) {
  parse(u"-d /opt/app A");
  EXPECT_EQ(WString(startup.programDir), u"/opt/app");
  EXPECT_EQ(buildClassPath(), Args({u"/opt/app/classes", u"/", u"./"}));
  EXPECT_EQ(options.classPathText, u"/opt/app/classes;/;./");

  reset();
  const WString launcher = u"/usr/lib/zub/";
  launcher.copy(startup.launcherDir, launcher.size());
  parse(u"-x ignored A");
  EXPECT_EQ(WString(startup.programDir), launcher);
  EXPECT_EQ(options.mainClass, u"A");

  reset();
  parse(u"-d " + WString(300, u'd') + u" A");
  EXPECT_EQ(WString(startup.programDir), u"") << "a directory that does not fit is refused, not cut";
  EXPECT_EQ(buildClassPath(), Args({u"/", u"./"}));
}

// The default class path is "/" then "./", and building it sets exactly VM_FLAGS_START |
// VM_FLAG_USING_CLASSES. The same vector comes back on later calls, so changing classPathText
// afterwards has no effect. Empty entries are dropped, and of 25 entries only the first 20 are
// kept.
TEST_F(CommandLine, ClassPath) {
  const std::vector<WString>& cp = buildClassPath();
  EXPECT_EQ(cp, Args({u"/", u"./"}));
  EXPECT_EQ(options.classPathText, u"/;./");
  EXPECT_EQ(startup.vmFlags, VM_FLAGS_START | VM_FLAG_USING_CLASSES);
  options.classPathText = u"changed";
  EXPECT_EQ(&buildClassPath(), &cp) << "built once";
  EXPECT_EQ(buildClassPath(), Args({u"/", u"./"}));

  reset();
  parse(u"-cp ;a;;b; A");
  EXPECT_EQ(buildClassPath(), Args({u"a", u"b"}));

  reset();
  WString many;
  for (int i = 0; i < 25; i++) many += u"d" + platFromUtf8(std::to_string(i)) + u";";
  parse(u"-cp " + many + u" A");
  const std::vector<WString>& twenty = buildClassPath();
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(twenty.front(), u"d0");
  EXPECT_EQ(twenty.back(), u"d19");
}

// Without a container argument this.zub.path has no answer. user.dir and the mixed-case
// "Classpath" are not answered. The three accepted spellings answer with the built class path and
// so set VM_FLAG_USING_CLASSES.
TEST_F(CommandLine, PropertiesAndParameters) {
  WString v;
  EXPECT_FALSE(propertyValue(u"this.zub.path", &v)) << "no container argument";
  EXPECT_FALSE(propertyValue(u"user.dir", &v));
  EXPECT_FALSE(propertyValue(u"Classpath", &v));
  EXPECT_FALSE(propertyValue(u"this.exe.path", &v)) << "neither module known";
  for (const char16_t* name : {u"java.class.path", u"classpath", u"CLASSPATH"}) {
    ASSERT_TRUE(propertyValue(name, &v));
    EXPECT_EQ(v, u"/;./");
  }
  EXPECT_TRUE(startup.vmFlags & VM_FLAG_USING_CLASSES);

  // The module holding propertyValue is this test binary, so this.exe.path names the test
  // executable.
  startup.vmModule = platModuleOf(reinterpret_cast<const void*>(&propertyValue));
  ASSERT_TRUE(propertyValue(u"this.exe.path", &v));
  EXPECT_NE(platToUtf8(v).find("zub_unit_tests"), std::string::npos) << platToUtf8(v);

  // After -p, index 2 answers 1, index 4 the current vmFlags, 6 the directory separator and 7 the
  // path separator. Unused indexes such as 10 and 99 answer 0.
  parse(u"-p A");
  EXPECT_EQ(parameterValue(2), 1);
  EXPECT_EQ(parameterValue(4), int32_t(startup.vmFlags));
  EXPECT_EQ(parameterValue(6), '/');
  EXPECT_EQ(parameterValue(7), ';');
  EXPECT_EQ(parameterValue(10), 0);
  EXPECT_EQ(parameterValue(99), 0);
}

// Program containers on the command line and their ".run" entries.
class ProgramContainers : public CommandLine {
 protected:
  // app.zub carries a run entry named after its file; plain.zub has none.
  void SetUp() override {
    CommandLine::SetUp();
    app = dir.file("app.zub");
    writeBytes(app, packEntries({{"app.run", bytesOf("-w 123 RunMain r1 r2")}, {"data", bytesOf("d")}}));
    plain = dir.file("plain.zub");
    writeBytes(plain, packEntries({{"x", bytesOf("x")}}));
  }
  std::string app, plain;
};

// The run entry of the container's own name supplies the main class, options and arguments.
// programName is the file name without ".zub", and the program directory is the container's
// folder.
TEST_F(ProgramContainers, RunEntryOfTheLastContainer) {
  parse(W(app));
  EXPECT_EQ(containers.count, 1);
  EXPECT_EQ(options.mainClass, u"RunMain");
  EXPECT_EQ(options.windowWidth, 123);
  EXPECT_EQ(options.programArgs, Args({u"r1", u"r2"})) << "the .run text's own arguments";
  EXPECT_EQ(options.programPath, W(app));
  EXPECT_EQ(options.programName, u"app");
  EXPECT_EQ(WString(startup.programDir), W(dir.path));
  WString v;
  ASSERT_TRUE(propertyValue(u"this.zub.path", &v));
  EXPECT_EQ(v, W(app));
}

// When words follow the container, the run text's options and class still apply, but its arguments
// give way to the ones on the line.
TEST_F(ProgramContainers, RunArgumentsDroppedWhenTheContainerIsNotLast) {
  parse(W(app) + u" outer");
  EXPECT_EQ(options.mainClass, u"RunMain");
  EXPECT_EQ(options.windowWidth, 123);
  EXPECT_EQ(options.programArgs, Args({u"outer"}));
}

// Once a class has been named, a later container is mapped but its run entry is not read.
TEST_F(ProgramContainers, ClassGivenFirstMeansNoRunEntry) {
  parse(u"Given " + W(app));
  EXPECT_EQ(containers.count, 1) << "the container is still mapped";
  EXPECT_EQ(options.mainClass, u"Given");
  EXPECT_EQ(options.windowWidth, 0);
  EXPECT_TRUE(options.programArgs.empty());
}

// After the last container an option is still an option, but "-w" without a value turns into a
// program argument.
TEST_F(ProgramContainers, OptionAfterTheLastContainer) {
  parse(W(plain) + u" -p");
  EXPECT_EQ(options.compactDevice, 1);
  EXPECT_TRUE(options.programArgs.empty());
  reset();
  parse(W(plain) + u" -w");
  EXPECT_EQ(options.windowWidth, 0);
  EXPECT_EQ(options.programArgs, Args({u"-w"}));
}

// File names are compared without regard to case, so PLAIN.ZUB maps nothing new. programName
// follows the last container, and programPath the first.
TEST_F(ProgramContainers, SameProgramNamedTwiceIsMappedOnce) {
  parse(W(plain) + u" " + W(dir.file("PLAIN.ZUB")) + u" A");
  EXPECT_EQ(containers.count, 1);
  EXPECT_EQ(options.mainClass, u"A");
  reset();
  // "xplain.zub" is not "plain.zub": the whole file name must match.
  writeBytes(dir.file("xplain.zub"), packEntries({}));
  parse(W(plain) + u" " + W(dir.file("xplain.zub")));
  EXPECT_EQ(containers.count, 2);
  EXPECT_EQ(options.programName, u"xplain");
  EXPECT_EQ(options.programPath, W(plain)) << "the first container is the program path";
}

// A file that cannot be mapped is skipped, and the walk continues with the next word.
TEST_F(ProgramContainers, MissingContainerIsReportedAndSkipped) {
  parse(W(dir.file("nope.zub")) + u" A b");
  EXPECT_EQ(containers.count, 0);
  EXPECT_EQ(options.mainClass, u"A");
  EXPECT_EQ(options.programArgs, Args({u"b"}));
  EXPECT_TRUE(options.programPath.empty());
  EXPECT_EQ(WString(startup.programDir), u"");
}

// The working directory is switched only around the parse. A bare relative name yields ".\\" as
// the program directory.
TEST_F(ProgramContainers, ProgramDirectoryFromTheArgument) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  parse(u"plain.zub A");
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(containers.count, 1);
  EXPECT_EQ(WString(startup.programDir), u".\\");
  EXPECT_EQ(options.programName, u"plain");
}

// An explicit -d wins over the container's own directory.
TEST_F(ProgramContainers, DirectoryOptionKeepsItsDirectory) {
  parse(u"-d /mine " + W(plain) + u" A");
  EXPECT_EQ(WString(startup.programDir), u"/mine");
}

// A container named in the run text is mapped but does not become the program. The run text's -h,
// class and arguments still apply.
TEST_F(ProgramContainers, ContainerInsideRunTextIsOnlyMapped) {
  std::string outer = dir.file("outer.zub");
  writeBytes(outer, packEntries({{"outer.run", bytesOf(plain + " -h 7 Inner z")}}));
  parse(W(outer));
  EXPECT_EQ(containers.count, 2);
  EXPECT_EQ(options.programName, u"outer");
  EXPECT_EQ(options.mainClass, u"Inner");
  EXPECT_EQ(options.windowHeight, 7);
  EXPECT_EQ(options.programArgs, Args({u"z"}));
}

}  // namespace
