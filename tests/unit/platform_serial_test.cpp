// The platform's serial ports over a pseudo-terminal pair: the "COMn:"
// mapping, what opening refuses, the line settings as the other side sees
// them, data both ways, waiting for room, cancelling and discarding.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "platform/registry.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "tests/unit/serial_pty.h"

namespace {

struct SerialPlatformTest : ::testing::Test {
  PtyPair pty;
  PlatSerialPort* port = nullptr;
  void SetUp() override {
    ASSERT_TRUE(pty.open());
    int error = -1;
    port = platSerialOpen(pty.slavePath, &error);
    ASSERT_NE(port, nullptr) << "error " << error;
    EXPECT_EQ(error, 0);
  }
  void TearDown() override { platSerialClose(port); }

  // Writes until the line has no room left (the other side reads nothing).
  size_t fillLine() {
    static const char chunk[4096] = {};
    size_t total = 0;
    for (;;) {
      int64_t n = platSerialWrite(port, chunk, sizeof chunk, 50);
      if (n <= 0) return total;
      total += size_t(n);
    }
  }
};

TEST(SerialMapping, OnlyComNamesMapAndSettingsChooseTheNode) {
  char home[] = "/tmp/zub_serial_home_XXXXXX";
  ASSERT_NE(mkdtemp(home), nullptr);
  setenv("ZUB_HOME", home, 1);
  platRegistryClose();
  PlatHandle key = 0;
  ASSERT_EQ(platRegCreateKey(PLAT_HKEY_LOCAL_MACHINE, u"Software\\zub\\SerialPorts", &key, nullptr), PLAT_REG_OK);
  ASSERT_EQ(platRegSetString(key, u"COM4", u"/dev/ttyUSB0"), PLAT_REG_OK);
  ASSERT_EQ(platRegSetString(key, u"COM5", u"/dev/ttyACM0"), PLAT_REG_OK);
  platRegCloseKey(key);
  setenv("ZUB_SERIAL_5", "/dev/pts/77", 1);
  setenv("ZUB_SERIAL_6", "", 1);  // empty: as if unset

  struct Case {
    const char16_t* name;
    const char* device;  // null: refused
  } cases[] = {
      {u"COM1:", "/dev/ttyS0"},     {u"com2:", "/dev/ttyS1"},        {u"COM10:", "/dev/ttyS9"},
      {u"COM255:", "/dev/ttyS254"}, {u"COM4:", "/dev/ttyUSB0"},      {u"COM5:", "/dev/pts/77"},
      {u"COM6:", "/dev/ttyS5"},     {u"COM0:", nullptr},             {u"COM256:", nullptr},
      {u"COM01:", nullptr},         {u"COM1", nullptr},              {u"COM:", nullptr},
      {u"COM1:x", nullptr},         {u"LPT1:", nullptr},             {u"/dev/ttyS0", nullptr},
      {u"COM-1:", nullptr},         {u"", nullptr},                  {u"COM1:/../x", nullptr},
  };
  for (const Case& c : cases) {
    std::string device = "junk";
    bool mapped = platSerialDeviceFor(c.name, &device);
    EXPECT_EQ(mapped, c.device != nullptr) << platToUtf8(c.name);
    EXPECT_EQ(device, c.device ? c.device : "") << platToUtf8(c.name);
  }
  unsetenv("ZUB_SERIAL_5");
  unsetenv("ZUB_SERIAL_6");
  platRegistryClose();
  unsetenv("ZUB_HOME");
  std::string rm = std::string("rm -rf ") + home;
  ASSERT_EQ(system(rm.c_str()), 0);
}

TEST(SerialOpen, RefusesWhatIsNotAFreeTerminal) {
  char dir[] = "/tmp/zub_serial_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/plain";
  std::ofstream(file) << "x";
  struct Case {
    std::string device;
    int error;
  } cases[] = {
      {"/dev/zub-no-such-tty", ENOENT},
      {"", ENOENT},
      {file, ENOTTY},      // a regular file
      {dir, ENOTTY},       // a directory
      {"/dev/null", ENOTTY},  // a character device that is no terminal
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_EQ(platSerialOpen(c.device, &error), nullptr) << c.device;
    EXPECT_EQ(error, c.error) << c.device;
  }
  unlink(file.c_str());
  rmdir(dir);
}

TEST_F(SerialPlatformTest, AnOpenPortIsExclusiveUntilClosed) {
  int error = 0;
  EXPECT_EQ(platSerialOpen(pty.slavePath, &error), nullptr);
  EXPECT_EQ(error, EBUSY);
  platSerialClose(port);
  port = platSerialOpen(pty.slavePath, &error);
  EXPECT_NE(port, nullptr) << "reopen after close, error " << error;
}

TEST_F(SerialPlatformTest, OpeningMakesTheLineRaw) {
  termios t = pty.masterView();
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  EXPECT_NE(t.c_cflag & CLOCAL, 0u);
  EXPECT_NE(t.c_cflag & CREAD, 0u);
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

// A pseudo-terminal keeps the rate, the stop bits and the parity kind (odd,
// mark or space) but always carries 8 data bits with the parity bit off: its
// driver forces CS8 and clears PARENB whatever is asked. What it keeps is
// checked here.
TEST_F(SerialPlatformTest, LineSettingsReachTheOtherSide) {
  struct Case {
    PlatSerialLine line;
    speed_t speed;
    tcflag_t parityKind;
    bool twoStops;
  } cases[] = {
      {{9600, 8, PLAT_PARITY_NONE, 1}, B9600, 0, false},
      {{19200, 7, PLAT_PARITY_EVEN, 2}, B19200, 0, true},
      {{115200, 5, PLAT_PARITY_ODD, 1}, B115200, PARODD, false},
      {{300, 6, PLAT_PARITY_MARK, 2}, B300, CMSPAR | PARODD, true},
      {{57600, 8, PLAT_PARITY_SPACE, 3}, B57600, CMSPAR, true},  // 3 keeps two stop bits
      {{38400, 8, 9, 1}, B38400, 0, false},                       // unknown parity: none
      {{1200, 8, PLAT_PARITY_ODD, 1}, B1200, PARODD, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(platSerialSetLine(port, c.line)) << c.line.baud;
    termios t = pty.masterView();
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.line.baud;
    EXPECT_EQ(cfgetispeed(&t), c.speed) << c.line.baud;
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parityKind) << c.line.baud;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.line.baud;
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "still raw";
    EXPECT_EQ(platSerialRateOf(pty.master), c.line.baud);
  }
  // A rate without a constant goes through the arbitrary-rate request.
  ASSERT_TRUE(platSerialSetLine(port, {250000, 8, PLAT_PARITY_NONE, 1}));
  EXPECT_EQ(platSerialRateOf(pty.master), 250000u);
  // Character sizes the line cannot carry are refused.
  EXPECT_FALSE(platSerialSetLine(port, {9600, 9, PLAT_PARITY_NONE, 1}));
  EXPECT_FALSE(platSerialSetLine(port, {9600, 4, PLAT_PARITY_NONE, 1}));
}

TEST_F(SerialPlatformTest, FlowControlReachesTheOtherSide) {
  struct Case {
    bool hardware, software;
  } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(platSerialSetFlowControl(port, c.hardware, c.software));
    termios t = pty.masterView();
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.hardware);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.software);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.software);
    if (c.software) {
      EXPECT_EQ(t.c_cc[VSTART], 0x11);
      EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    }
  }
}

TEST_F(SerialPlatformTest, DataFlowsBothWays) {
  char buf[64];
  EXPECT_EQ(platSerialRead(port, buf, sizeof buf), 0) << "nothing has arrived";
  pty.send("from the other side\n");
  platSleep(20);
  int64_t n = platSerialRead(port, buf, sizeof buf);
  ASSERT_EQ(n, 20);
  EXPECT_EQ(std::string(buf, 20), "from the other side\n");
  EXPECT_EQ(platSerialWrite(port, "to it\r\n", 7, 1000), 7);
  EXPECT_EQ(pty.receive(7), "to it\r\n") << "raw: no newline translation";
}

TEST_F(SerialPlatformTest, AWriteWaitsForRoomAndCancelEndsTheWait) {
  size_t filled = fillLine();
  EXPECT_GT(filled, 0u);
  char byte = 'x';
  EXPECT_EQ(platSerialWrite(port, &byte, 1, 30), 0) << "no room: the wait times out";
  // The other side reads: room comes back.
  pty.receive(filled, 100);
  EXPECT_EQ(platSerialWrite(port, &byte, 1, 1000), 1);
  pty.receive(1, 100);
  // Full again; a cancel from another thread ends a long wait at once.
  fillLine();
  PlatHandle t = platThreadCreate([](void* p) {
    platSleep(50);
    platSerialCancel(static_cast<PlatSerialPort*>(p));
  }, port);
  uint32_t start = platTickCount();
  EXPECT_EQ(platSerialWrite(port, &byte, 1, 10000), -1);
  EXPECT_LT(platTickCount() - start, 5000u);
  platThreadJoin(t);
  EXPECT_EQ(platSerialWrite(port, &byte, 1, 10000), -1) << "a cancel lasts";
}

TEST_F(SerialPlatformTest, DiscardDropsWhatHasArrived) {
  pty.send("stale input");
  platSleep(20);
  platSerialDiscard(port);
  char buf[32];
  EXPECT_EQ(platSerialRead(port, buf, sizeof buf), 0);
  EXPECT_TRUE(platSerialDrain(port));
}

TEST_F(SerialPlatformTest, AHungUpLineFailsReadsAndWrites) {
  pty.close();  // master and the held slave gone: the line hangs up
  char buf[8];
  EXPECT_EQ(platSerialRead(port, buf, sizeof buf), -1);
  EXPECT_EQ(platSerialWrite(port, "x", 1, 100), -1);
}

}  // namespace
