// zub/io/SerialPort natives over a pseudo-terminal pair, called directly
// with vmLock held as the interpreter would: opening through the "COMn:"
// mapping, the line settings on the other side, the writer queue (one block
// at a time, flush, kill, close while writing, reopen), reads and failures.
// Waking a paused coroutine is covered by the Java programs of
// tests/e2e/serial.sh.
#include <cstdlib>

#include "tests/unit/io_fixture.h"
#include "tests/unit/serial_pty.h"
#include "platform/thread.h"
#include "vm/exec/native_table.h"
#include "vm/natives/io/serial_port.h"
#include "vm/startup/vm_state.h"

// Each native takes a result slot and an argument array whose first entry is the port object;
// serialPortCanOpen is the exception the tests show, taking the port name string in that first
// slot.
Var* serialPortCreate(Var*, Var*);
Var* serialPortCanOpen(Var*, Var*);
Var* serialPortIsOpen(Var*, Var*);
Var* serialPortClose(Var*, Var*);
Var* serialPortKill(Var*, Var*);
Var* serialPortSetFlowControl(Var*, Var*);
Var* serialPortNonBlockingRead(Var*, Var*);
Var* serialPortNonBlockingWrite(Var*, Var*);
Var* serialPortPauseUntilReady(Var*, Var*);
Var* serialPortFlushStream(Var*, Var*);

namespace {

// Each test gets a fresh pseudo-terminal pair and a vmLock of its own, held for the whole test
// body. Helpers that need writer threads or a drain thread to make progress leave the lock only
// around their sleeps or joins.
struct SerialPortTest : IoTest {
  PtyPair pty;
  PlatLock* savedLock = nullptr;

  void SetUp() override {
    IoTest::SetUp();
    ASSERT_TRUE(pty.open());
    // "COM1:" is mapped through ZUB_SERIAL_1 to the slave side of the pair, and ZUB_SERIAL_2 names
    // a node that does not exist, so opening "COM2:" fails. The overwrite flag replaces any values
    // already set in the environment.
    setenv("ZUB_SERIAL_1", pty.slavePath.c_str(), 1);
    setenv("ZUB_SERIAL_2", "/dev/zub-no-such-tty", 1);
    // The startup lock is saved so TearDown can put it back; the new lock is entered at once, so
    // every native below is called with vmLock held.
    savedLock = startup.vmLock;
    startup.vmLock = platLockCreate();
    platLockEnter(startup.vmLock);
  }
  void TearDown() override {
    // Every writer thread ends before object memory goes.
    waitForWriters(5000);
    // Every test must close or kill each port it opened; a port still counted after the wait fails
    // here.
    EXPECT_EQ(serialPortsInUse(), 0);
    platLockLeave(startup.vmLock);
    platLockDestroy(startup.vmLock);
    startup.vmLock = savedLock;
    unsetenv("ZUB_SERIAL_1");
    unsetenv("ZUB_SERIAL_2");
    IoTest::TearDown();
  }

  // Lets the writer threads run (vmLock left) until none is left or the time is up.
  bool waitForWriters(uint32_t ms) {
    // Unsigned subtraction keeps the elapsed time right even if the tick counter wraps between the
    // two reads.
    uint32_t start = platTickCount();
    // serialPortsInUse is only ever read with the lock held again; a timeout returns false without
    // failing, so callers decide whether to assert.
    while (serialPortsInUse() > 0) {
      if (platTickCount() - start > ms) return false;
      platLockLeave(startup.vmLock);
      platSleep(5);
      platLockEnter(startup.vmLock);
    }
    return true;
  }
  // Polls a native (vmLock left between calls) until it gives want.
  bool waitFor(ObjHandle port, Var* (*fn)(Var*, Var*), int32_t want, uint32_t ms = 3000) {
    uint32_t start = platTickCount();
    // The native is called with no extra arguments; for example, waitFor(port,
    // serialPortFlushStream, 1) polls until flush reports the queue fully written.
    while (call(port, fn, {}) != want) {
      if (platTickCount() - start > ms) return false;
      platLockLeave(startup.vmLock);
      platSleep(5);
      platLockEnter(startup.vmLock);
    }
    return true;
  }

  // args[0] is self and the rest follow it, so at most seven extra values fit. The result slot is
  // pre-filled with a marker, so a native that never writes it gives a value no test expects.
  static int32_t call(ObjHandle self, Var* (*fn)(Var*, Var*), std::initializer_list<Var> rest) {
    Var args[8] = {self};
    int i = 1;
    for (Var v : rest) args[i++] = v;
    Var r = 0xDEADBEEF;
    fn(&r, args);
    return int32_t(r);
  }
  // Defaults are 9600 baud, 8 data bits, no parity, 1 stop bit. The create result is ignored;
  // callers check success through isOpen, and the object is returned even when opening failed.
  ObjHandle open(const char* name, int32_t baud = 9600, int32_t bits = 8, int32_t parity = 0, int32_t stops = 1) {
    ObjHandle port = instance("zub/io/SerialPort");
    call(port, serialPortCreate, {str(name), Var(baud), Var(bits), Var(parity), Var(stops)});
    return port;
  }
  bool isOpen(ObjHandle port) { return call(port, serialPortIsOpen, {}) == 1; }
  // The result is the count accepted. The tests show 0 while a block is still queued, -1 when
  // closed or on bad arguments, and -2 after an earlier write failed.
  int32_t write(ObjHandle port, const std::string& data) {
    return call(port, serialPortNonBlockingWrite, {bytes(data), 0, Var(data.size())});
  }
  // Fills the line so that the writer thread is stuck in its block: returns
  // the bytes of that block (the other side must read them all).
  std::string jamWriter(ObjHandle port) {
    // Half a megabyte is more than the line holds while nobody reads the other side, so the writer
    // thread blocks inside this block.
    std::string block(512 * 1024, 'a');
    EXPECT_EQ(write(port, block), int32_t(block.size()));
    // The writer takes the block (the queue has room again) and fills the line.
    uint32_t start = platTickCount();
    // Mode 0 waits for room in the queue and returns 0 once there is room, which means the writer
    // has taken the block. Here it is polled with a 1 ms timeout for up to 3 seconds.
    while (call(port, serialPortPauseUntilReady, {0, 1}) != 0 && platTickCount() - start < 3000) {
      platLockLeave(startup.vmLock);
      platSleep(5);
      platLockEnter(startup.vmLock);
    }
    // The extra 100 ms gives the writer time to fill the line before flush is checked.
    platLockLeave(startup.vmLock);
    platSleep(100);
    platLockEnter(startup.vmLock);
    EXPECT_EQ(call(port, serialPortFlushStream, {}), 0) << "the line is full";
    return block;
  }
  // Reads the other side on a thread of its own (the test keeps vmLock).
  struct Drain {
    PtyPair* pty;
    size_t want;
    std::string got;
    PlatHandle thread = 0;
  };
  static void startDrain(Drain* d) {
    // The lambda captures nothing, so it converts to the plain function pointer the thread API
    // takes.
    d->thread = platThreadCreate([](void* p) {
      auto* d = static_cast<Drain*>(p);
      d->got = d->pty->receive(d->want, 1000);
    }, d);
  }
  // The lock is left while joining so the writer thread can keep feeding the line that the drain
  // thread is reading.
  void finishDrain(Drain* d) {
    platLockLeave(startup.vmLock);
    platThreadJoin(d->thread);
    platLockEnter(startup.vmLock);
  }
};

TEST_F(SerialPortTest, TheNativeWordFollowsTheFieldsAndTheHookIsSet) {
  ClassRec* c = cls("zub/io/SerialPort");
  ASSERT_NE(c, nullptr);
  // The native word is the first word after the declared instance fields.
  EXPECT_EQ(firstExtraWord(c), uint32_t(c->instanceWords));
  EXPECT_EQ(c->hook, serialPortDestroyHook);
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  // The word is nonzero while the port is open and close sets it back to 0.
  uint32_t word = handleToPointer(port)[c->instanceWords];
  EXPECT_GT(word, 0u);
  EXPECT_LE(word, 100000u) << "never mistaken for an object handle";
  call(port, serialPortClose, {});
  EXPECT_EQ(handleToPointer(port)[c->instanceWords], 0u);
}

TEST_F(SerialPortTest, OpeningConfiguresTheLineAsTheOtherSideSeesIt) {
  // (A pseudo-terminal keeps rate, stop bits and the parity kind; it always
  // carries 8 data bits with the parity bit off.)
  ObjHandle port = open("COM1:", 0, 7, 1, 2);  // baud 0 means 9600
  ASSERT_TRUE(isOpen(port));
  // The settings are read from the master side, as a device on the far end of the line would see
  // them.
  termios t = pty.masterView();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  // PARODD set with CMSPAR clear means parity 1 gave odd parity.
  EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), tcflag_t(PARODD));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  call(port, serialPortClose, {});
  ASSERT_TRUE(waitForWriters(3000));

  port = open("COM1:", 115200, 8, 7, 3);  // unknown parity: none; 3 stop bits keep two
  ASSERT_TRUE(isOpen(port));
  t = pty.masterView();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B115200));
  EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), 0u);
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  // Flow 1 is RTS/CTS, 2 is XON/XOFF and 3 is both; the last case, 0, turns both off again.
  struct Case {
    int32_t flow;
    bool crtscts, ixon;
  } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {0, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(call(port, serialPortSetFlowControl, {Var(c.flow)}), 1);
    t = pty.masterView();
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.crtscts) << c.flow;
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.ixon) << c.flow;
  }
  call(port, serialPortClose, {});
  EXPECT_EQ(call(port, serialPortSetFlowControl, {Var(1)}), 0) << "closed";
}

TEST_F(SerialPortTest, FailedOpensLeaveThePortClosed) {
  ObjHandle port = instance("zub/io/SerialPort");
  // Only a null name raises an exception; the names in the cases below fail quietly and leave the
  // port closed.
  call(port, serialPortCreate, {0, 9600, 8, 0, 1});
  EXPECT_TRUE(takeException("java/lang/NullPointerException"));
  EXPECT_FALSE(isOpen(port));
  struct Case {
    const char* name;
    int32_t bits;
  } cases[] = {
      {"COM2:", 8},                 // mapped to a node that does not exist
      {"COM0:", 8},                 // not a port name
      {pty.slavePath.c_str(), 8},   // a device path is not a port name
      {"COM1", 8},                  // no colon
      {"COM1:", 9},                 // the line refuses 9 data bits
  };
  for (const Case& c : cases) {
    port = open(c.name, 9600, c.bits);
    EXPECT_FALSE(isOpen(port)) << c.name;
    EXPECT_EQ(interp.pendingException, 0u) << c.name;
  }
  // A name that cannot be mapped and a null name both answer 0.
  EXPECT_EQ(call(str("COM2:"), serialPortCanOpen, {}), 0);
  EXPECT_EQ(call(0, serialPortCanOpen, {}), 0);
}

TEST_F(SerialPortTest, APortAlreadyOpenCannotBeOpenedAgain) {
  EXPECT_EQ(call(str("COM1:"), serialPortCanOpen, {}), 1);
  ObjHandle first = open("COM1:");
  ASSERT_TRUE(isOpen(first));
  // While one object holds the device, canOpen answers 0 and a second open fails.
  EXPECT_EQ(call(str("COM1:"), serialPortCanOpen, {}), 0);
  ObjHandle second = open("COM1:");
  EXPECT_FALSE(isOpen(second));
  call(first, serialPortClose, {});
  ObjHandle third = open("COM1:");
  EXPECT_TRUE(isOpen(third)) << "reopen right after close";
  call(third, serialPortClose, {});
}

TEST_F(SerialPortTest, OpeningAnOpenObjectAgainClosesItsFirstPort) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  // Calling create on an open object closes its first port before opening again, so the same
  // device can be taken.
  call(port, serialPortCreate, {str("COM1:"), 9600, 8, 0, 1});
  EXPECT_TRUE(isOpen(port)) << "the first port let go of the device";
  platLockLeave(startup.vmLock);
  platSleep(50);
  platLockEnter(startup.vmLock);
  EXPECT_EQ(serialPortsInUse(), 1) << "the first port's writer has ended";
  call(port, serialPortClose, {});
}

TEST_F(SerialPortTest, DataFlowsBothWaysAndReadsCheckTheirRange) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  ObjHandle buf = bytes(16);
  // With no data waiting, a read returns 0 rather than -1.
  EXPECT_EQ(call(port, serialPortNonBlockingRead, {buf, 0, 16}), 0) << "nothing yet";
  pty.send("ping");
  platSleep(20);
  // The four bytes land at offsets 2 to 5; a count of 10 is only an upper bound.
  EXPECT_EQ(call(port, serialPortNonBlockingRead, {buf, 2, 10}), 4);
  EXPECT_EQ(arrayText(buf, 2, 4), "ping");
  struct Case {
    ObjHandle buffer;
    int32_t offset, count;
  } bad[] = {{0, 0, 1}, {buf, -1, 1}, {buf, 0, -1}, {buf, 10, 7}, {str("x"), 0, 1}};
  for (const Case& c : bad) {
    EXPECT_EQ(call(port, serialPortNonBlockingRead, {c.buffer, Var(c.offset), Var(c.count)}), -1);
    EXPECT_EQ(call(port, serialPortNonBlockingWrite, {c.buffer, Var(c.offset), Var(c.count)}), -1);
  }
  EXPECT_EQ(write(port, "pong\n"), 5);
  EXPECT_TRUE(waitFor(port, serialPortFlushStream, 1));
  EXPECT_EQ(pty.receive(5), "pong\n");
  // Mode 1 returns a fixed 100 rather than waiting out the 5000 ms, while modes 0 and 2 return 0
  // at once when the queue is empty.
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {1, 5000}), 100) << "reading is polled";
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {0, 5000}), 0);
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {2, 5000}), 0);
  call(port, serialPortClose, {});
  EXPECT_EQ(call(port, serialPortNonBlockingRead, {buf, 0, 16}), -1) << "closed";
  EXPECT_EQ(write(port, "x"), -1) << "closed";
  // A closed port never makes a caller wait, and flush reports it as done.
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {0, 5000}), 0) << "closed";
  EXPECT_EQ(call(port, serialPortFlushStream, {}), 1) << "closed";
}

TEST_F(SerialPortTest, OneBlockIsQueuedAtATimeAndFlushWaitsForIt) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  std::string first = jamWriter(port);
  EXPECT_EQ(call(port, serialPortFlushStream, {}), 0) << "a block is being written";
  // Mode 2 waits for a full flush and mode 0 for queue room; each returns the whole timeout, 700,
  // when its condition is not met in time.
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {2, 700}), 700) << "not flushed";
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {0, 700}), 0) << "the queue has room";
  EXPECT_EQ(write(port, "second"), 6);
  // The queue holds one block: "second" waits behind the jammed block, so "third" is refused with
  // 0.
  EXPECT_EQ(write(port, "third"), 0) << "a block is still queued";
  EXPECT_EQ(call(port, serialPortPauseUntilReady, {0, 700}), 700);
  // The drain expects the jammed block followed by "second" (6 bytes) and "third" (5 bytes).
  Drain d{&pty, first.size() + 11, {}, 0};
  startDrain(&d);
  // Flush reaching 1 means both the jammed block and "second" went out, so the queue has room for
  // "third".
  EXPECT_TRUE(waitFor(port, serialPortFlushStream, 1, 5000));
  EXPECT_EQ(write(port, "third"), 5);
  EXPECT_TRUE(waitFor(port, serialPortFlushStream, 1, 5000));
  finishDrain(&d);
  EXPECT_EQ(d.got.size(), first.size() + 11);
  EXPECT_EQ(d.got.substr(first.size()), "secondthird") << "in order, nothing lost";
  call(port, serialPortClose, {});
}

TEST_F(SerialPortTest, KillDiscardsWhatIsQueuedAndEndsTheWriter) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  std::string first = jamWriter(port);
  // This block waits in the queue behind the jammed one.
  EXPECT_EQ(write(port, std::string(1000, 'Z')), 1000);
  uint32_t start = platTickCount();
  // Kill returns null, which the helper reads as 0.
  EXPECT_EQ(call(port, serialPortKill, {}), 0) << "the result is null";
  EXPECT_FALSE(isOpen(port));
  EXPECT_EQ(write(port, "x"), -1);
  EXPECT_TRUE(waitForWriters(3000)) << "a killed port lets go without the other side reading";
  EXPECT_LT(platTickCount() - start, 3000u);
  platLockLeave(startup.vmLock);
  // The drain runs with the lock left, and its 200 ms timeout ends the read on whatever arrived.
  // Less than a full block arriving shows the writer stopped partway through.
  std::string got = pty.receive(first.size() + 1000, 200);
  platLockEnter(startup.vmLock);
  EXPECT_LT(got.size(), first.size());
  EXPECT_EQ(got.find('Z'), std::string::npos) << "the queued block never went out";
  ObjHandle again = open("COM1:");
  EXPECT_TRUE(isOpen(again)) << "reopen after kill";
  call(again, serialPortKill, {});
}

TEST_F(SerialPortTest, CloseWhileWritingStillWritesEverythingThenLetsGo) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  std::string first = jamWriter(port);
  // This block is queued behind the jammed one; close still returns 1 at once.
  EXPECT_EQ(write(port, "last words"), 10);
  EXPECT_EQ(call(port, serialPortClose, {}), 1);
  EXPECT_FALSE(isOpen(port)) << "closed at once";
  EXPECT_EQ(write(port, "x"), -1);
  // The drain starts before the reopen so the closing writer can finish its two blocks and release
  // the device.
  Drain d{&pty, first.size() + 10, {}, 0};
  startDrain(&d);
  // A new open waits for the closing port to let go of the device.
  ObjHandle again = open("COM1:");
  EXPECT_TRUE(isOpen(again));
  finishDrain(&d);
  EXPECT_EQ(d.got.size(), first.size() + 10);
  EXPECT_EQ(d.got.substr(first.size()), "last words");
  call(again, serialPortClose, {});
}

TEST_F(SerialPortTest, AFailedWriteIsReportedByTheNextOne) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  // The write is still accepted with 4 because the failure only shows once the writer thread has
  // tried. Flush then reports 1, and the next write and read both give -2.
  pty.close();  // the line hangs up
  EXPECT_EQ(write(port, "lost"), 4);
  EXPECT_TRUE(waitFor(port, serialPortFlushStream, 1));
  EXPECT_EQ(write(port, "more"), -2);
  ObjHandle buf = bytes(8);
  EXPECT_EQ(call(port, serialPortNonBlockingRead, {buf, 0, 8}), -2);
  call(port, serialPortClose, {});
}

TEST_F(SerialPortTest, TheDestroyHookClosesAnOpenPort) {
  ObjHandle port = open("COM1:");
  ASSERT_TRUE(isOpen(port));
  EXPECT_EQ(write(port, "bye"), 3);
  // The hook is called directly with 0 as its second argument. It closes the port the way close
  // does, so the queued bytes are still written before the writer ends.
  serialPortDestroyHook(port, 0);
  EXPECT_FALSE(isOpen(port));
  EXPECT_TRUE(waitForWriters(3000));
  EXPECT_EQ(pty.receive(3), "bye") << "what was queued is still written";
}

}  // namespace
