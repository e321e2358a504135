// The platform layer's base services: events and the recursive lock, files
// and arena views, modules and their resources, text conversion.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/file.h"
#include "platform/memory.h"
#include "platform/module.h"
#include "platform/text.h"
#include "platform/thread.h"

namespace {

// The event is auto-reset: one set is taken by exactly one successful wait, after which the event
// is unsignalled again, and a wait on an unsignalled event returns false once its timeout runs
// out.
TEST(PlatformEvents, AutoResetWakesOneWaiterAndTimesOut) {
  PlatHandle ev = platEventCreate(false);
  EXPECT_FALSE(platEventWait(ev, 10));
  platEventSet(ev);
  EXPECT_TRUE(platEventWait(ev, 0));
  EXPECT_FALSE(platEventWait(ev, 0)) << "the signal is taken by the first wait";

  std::atomic<bool> woke{false};
  struct Arg {
    PlatHandle ev;
    std::atomic<bool>* woke;
  } arg{ev, &woke};
  // The thread waits up to 5000 ms; arg and woke live on this stack frame, so the join below must
  // come before the test returns.
  PlatHandle t = platThreadCreate(
      [](void* p) {
        auto* a = static_cast<Arg*>(p);
        if (platEventWait(a->ev, 5000)) a->woke->store(true);
      },
      &arg);
  ASSERT_NE(t, 0u);
  // The 20 ms sleep gives the thread time to block in its wait before the set; even if the set
  // came first, the auto-reset signal would stay pending until taken.
  platSleep(20);
  platEventSet(ev);
  platThreadJoin(t);
  EXPECT_TRUE(woke.load());
  platEventClose(ev);
}

TEST(PlatformLock, IsRecursiveAndKnowsItsOwner) {
  PlatLock* lock = platLockCreate();
  EXPECT_FALSE(platLockHeldByMe(lock));
  platLockEnter(lock);
  platLockEnter(lock);
  // The depth counts entries by the owning thread, so two enters give 2 and only the second leave
  // releases the lock.
  EXPECT_EQ(platLockDepth(lock), 2);
  bool heldElsewhere = true;
  PlatHandle t = platThreadCreate([](void* p) { *static_cast<bool*>(p) = false; }, &heldElsewhere);
  platThreadJoin(t);
  platLockLeave(lock);
  EXPECT_TRUE(platLockHeldByMe(lock));
  platLockLeave(lock);
  EXPECT_FALSE(platLockHeldByMe(lock));
  platLockDestroy(lock);
}

TEST(PlatformClock, TickCountIsMonotonic) {
  uint64_t a = platTickCount64();
  platSleep(15);
  uint64_t b = platTickCount64();
  // The expectation is 14 rather than 15, one millisecond of slack against the sleep.
  EXPECT_GE(b - a, 14u);
}

TEST(PlatformFiles, ViewCopiesTheWholeFileIntoTheArena) {
  std::string path = testing::TempDir() + "zub_view_test.bin";
  {
    std::ofstream out(path, std::ios::binary);
    // Byte i holds i * 7 cut to 8 bits, e.g. byte 69999 is 489993 mod 256 = 9; 70000 bytes is more
    // than 65536, so the size does not fit in 16 bits.
    for (int i = 0; i < 70000; i++) out.put(char(i * 7));
  }
  // The VM's separators work as well as the host's.
  WString vmPath = platFromUtf8(path);
  // Every '/' becomes a backslash, so the open must map the VM's separators back to the host's.
  for (char16_t& c : vmPath)
    if (c == u'/') c = u'\\';
  PlatHandle f = platFileOpenRead(vmPath);
  ASSERT_NE(f, PLAT_INVALID_FILE);
  EXPECT_EQ(platFileSize(f), 70000);
  PlatFileView view;
  ASSERT_TRUE(platMapFileView(f, &view));
  EXPECT_TRUE(platInArena(view.base));
  EXPECT_EQ(view.size, 70000u);
  EXPECT_EQ(view.base[69999], uint8_t(69999 * 7));
  platFileClose(f);
  // The bytes outlive the file.
  std::remove(path.c_str());
  // The file is already removed, so this read only succeeds because the view holds its own copy in
  // the arena.
  EXPECT_EQ(view.base[12345], uint8_t(12345 * 7));
  platUnmapFileView(&view);
  EXPECT_EQ(platFileOpenRead(vmPath), PLAT_INVALID_FILE);
  // An empty path opens nothing.
  EXPECT_EQ(platFileOpenRead(u""), PLAT_INVALID_FILE);
}

// Only regular files open for reading; a FIFO without a writer is refused at
// once instead of waiting, and a path with a NUL names no file at all.
TEST(PlatformFiles, OpenReadTakesOnlyRegularFilesAndWholePaths) {
  std::string dir = testing::TempDir() + "zub_open_test";
  std::string fifo = dir + "/fifo", target = dir + "/target.txt";
  // The mkdir result is ignored so that a directory left from an earlier run is reused, and a
  // stale FIFO is removed first because mkfifo fails when the path exists.
  mkdir(dir.c_str(), 0700);
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  { std::ofstream(target) << "x"; }
  EXPECT_EQ(platFileOpenRead(platFromUtf8(fifo)), PLAT_INVALID_FILE);
  EXPECT_EQ(platFileOpenRead(platFromUtf8(dir)), PLAT_INVALID_FILE);
  // /dev/null is a character device, not a regular file, so it is refused too.
  EXPECT_EQ(platFileOpenRead(u"/dev/null"), PLAT_INVALID_FILE);
  PlatHandle f = platFileOpenRead(platFromUtf8(target));
  ASSERT_NE(f, PLAT_INVALID_FILE);
  char c = 0;
  EXPECT_EQ(platFileRead(f, &c, 1), 1) << "reads block again once open";
  platFileClose(f);
  // The path is the target's full name followed by a NUL and ".safe"; an empty host path shows it
  // is not cut at the NUL into the target's name.
  WString withNul = platFromUtf8(target) + WString(1, char16_t(0)) + u".safe";
  EXPECT_EQ(platHostPath(withNul), "");
  EXPECT_EQ(platFileOpenRead(withNul), PLAT_INVALID_FILE);
  EXPECT_FALSE(platFileExists(withNul));
  std::remove(fifo.c_str());
  std::remove(target.c_str());
  rmdir(dir.c_str());
}

TEST(PlatformModules, FileNamesResourcesAndLibraries) {
  // The module holding platModuleOf's own code is this test binary, whose file name contains
  // zub_unit_tests.
  PlatModule self = platModuleOf(reinterpret_cast<const void*>(&platModuleOf));
  ASSERT_NE(self, 0u);
  std::string name = platToUtf8(platModuleFileName(self));
  EXPECT_NE(name.find("zub_unit_tests"), std::string::npos) << name;

  static const uint8_t bytes[] = {1, 2, 3};
  static const PlatResource table[] = {{"zub", "ZubFile", bytes, 3}};
  platSetModuleResources(self, table, 1);
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  EXPECT_TRUE(platFindResource(self, "ZUB", "zubfile", &data, &size)) << "names compare without case";
  // The lookup hands back the registered pointer itself, not a copy.
  EXPECT_EQ(data, bytes);
  EXPECT_EQ(size, 3u);
  EXPECT_FALSE(platFindResource(self, "zub", "Other", &data, &size));
  // self + 1 is another module handle, which has no table, so nothing is found.
  EXPECT_FALSE(platFindResource(self + 1, "zub", "ZubFile", &data, &size));

  PlatModule lib = platLoadLibrary(platFromUtf8(std::string(ZUB_LIB_DIR) + "/libzub.so"));
  ASSERT_NE(lib, 0u);
  EXPECT_NE(platGetProcAddress(lib, "ZubMain"), nullptr);
  // The library exports only ZubMain, so another of its functions is not found by name.
  EXPECT_EQ(platGetProcAddress(lib, "startupZubMain"), nullptr) << "only ZubMain is exported";
  EXPECT_NE(platToUtf8(platModuleFileName(lib)).find("libzub.so"), std::string::npos);
  platFreeLibrary(lib);
  EXPECT_EQ(platLoadLibrary(u"no_such_library_anywhere"), 0u);
}

TEST(PlatformText, Utf16AndUtf8RoundTrip) {
  struct Case {
    std::u16string wide;
    std::string utf8;
  } cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"\u00e9\u20ac", "\xC3\xA9\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platToUtf8(c.wide), c.utf8);
    EXPECT_EQ(platFromUtf8(c.utf8), c.wide);
  }
  // The two bytes are the start of a three-byte sequence cut short; each stray byte becomes one
  // U+FFFD.
  EXPECT_EQ(platFromUtf8(std::string("\xE2\x82")), u"\uFFFD\uFFFD") << "a cut sequence";
  // A high surrogate with no low one after it becomes the three UTF-8 bytes of U+FFFD.
  EXPECT_EQ(platToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "a lone surrogate";
  EXPECT_EQ(platHostPath(u"\\tmp\\x"), "/tmp/x");
}

}  // namespace
