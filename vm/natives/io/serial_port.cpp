// Natives of zub/io/SerialPort. The object's one extra native word holds the
// port's slot in the writer's table (0 when closed). Reads are polled on the
// interpreter's thread; writes are copied into the port's queue and written
// by its writer thread (serial_writer.cpp), so a coroutine never blocks on
// the line: it pauses and is woken when the queue changes.
#include "vm/natives/io/serial_port.h"

#include <cstdlib>
#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/coroutines/scheduler.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/exec/native_table.h"
#include "vm/memory/gc.h"
#include "vm/natives/io/io_support.h"
#include "vm/natives/io/serial_queue.h"

namespace {

// Object word of the native word; found once, from the class's instance size.
uint32_t nativeWordIndex = 0;

uint32_t nativeWordIndexOfClass() {
  if (!nativeWordIndex) {
    static const char kName[] = "zub/io/SerialPort";
    ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(kName), sizeof kName - 1, 0);
    if (cls) nativeWordIndex = firstExtraWord(cls);
    if (!nativeWordIndex) return 0;
  }
  return nativeWordIndex;
}

uint32_t& nativeWord(ObjHandle self, uint32_t index) { return handleToPointer(self)[index]; }

// The open port of a SerialPort object, or null.
SerialPortRec* openPort(ObjHandle self) {
  if (!self) return nullptr;
  uint32_t index = nativeWordIndexOfClass();
  return index ? serialRecordOf(nativeWord(self, index)) : nullptr;
}

// Detaches the port from its object (the native word becomes 0).
void detach(ObjHandle self) {
  if (uint32_t index = nativeWordIndexOfClass()) nativeWord(self, index) = 0;
}

// How long a new open waits for a port of this VM that is still closing the
// same device (finishing its last block) before giving up.
constexpr uint32_t REOPEN_WAIT_MS = 2000;

// Opens the device a port name maps to; waits for a closing port of ours
// that still holds it. Null on failure.
PlatSerialPort* openMapped(ObjHandle name, std::string* device) {
  WString text;
  if (!ioStringToPath(name, nullptr, &text) || !platSerialDeviceFor(text, device)) return nullptr;
  int error = 0;
  PlatSerialPort* port = platSerialOpen(*device, &error);
  if (!port) {
    SerialPortRec* closing = serialClosingRecordFor(*device);
    if (closing && platEventWait(closing->releasedEvent, REOPEN_WAIT_MS)) port = platSerialOpen(*device, &error);
  }
  return port;
}

// Takes the waiting coroutine off a port that is closing and wakes it (its
// pause is over: the object is closed). Afterwards no coroutine is recorded
// again, so the writer never needs vmLock before it has let go of the device,
// which a reopen may be waiting for with vmLock held.
void wakeWaiter(SerialPortRec* rec) {
  platLockEnter(rec->lock);
  ObjHandle waiter = rec->waiter;
  rec->waiter = 0;
  platLockLeave(rec->lock);
  if (waiter) coroutineRef(waiter);
}

// Asks the writer thread to write what is queued and then close the port.
void requestClose(SerialPortRec* rec) {
  platLockEnter(rec->lock);
  rec->flags |= SERIAL_CLOSE_REQUESTED;
  platLockLeave(rec->lock);
  platEventSet(rec->wakeEvent);
}

// A buffer argument and its range: the bytes, or null when the range is bad.
uint8_t* bufferRange(ObjHandle buffer, int32_t offset, int32_t count) {
  if (!ioIsByteArray(buffer)) return nullptr;
  uint32_t* arr = handleToPointer(buffer);
  if (!ioRangeFits(offset, count, arrayLength(arr))) return nullptr;
  return arrayData(arr) + offset;
}

}  // namespace

ZUB_NATIVE("zub/io/SerialPort", "_nativeCreate", "(Ljava/lang/String;IIII)V", serialPortCreate)
Var* serialPortCreate(Var* result, Var* args) {
  ObjHandle self = args[0], name = args[1];
  *result = 0;
  uint32_t index = nativeWordIndexOfClass();
  // An object opened a second time lets its first port go the way close does
  // rather than leaving it open with nothing pointing at it.
  if (SerialPortRec* earlier = openPort(self)) {
    requestClose(earlier);
    wakeWaiter(earlier);
  }
  if (index) nativeWord(self, index) = 0;
  if (!name) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  if (!index) return result;
  std::string device;
  PlatSerialPort* port = openMapped(name, &device);
  if (!port) return result;
  PlatSerialLine line;
  line.baud = args[2] == 0 ? 9600 : uint32_t(args[2]);
  line.dataBits = int32_t(args[3]);
  int32_t parity = int32_t(args[4]);
  line.parity = parity >= 1 && parity <= 4 ? parity : PLAT_PARITY_NONE;
  line.stopBits = int32_t(args[5]);
  if (!platSerialSetLine(port, line)) {
    platSerialClose(port);
    return result;
  }
  auto* rec = new SerialPortRec;
  rec->port = port;
  rec->device = device;
  rec->owner = self;
  rec->wakeEvent = platEventCreate(false);
  rec->releasedEvent = platEventCreate(false);
  rec->lock = platLockCreate();
  uint32_t word = rec->wakeEvent && rec->releasedEvent && rec->lock ? serialStartWriter(rec) : 0;
  if (!word) {
    platSerialClose(port);
    serialFreeRecord(rec);
    delete rec;
    return result;
  }
  addGlobalRef(self);
  nativeWord(self, index) = word;
  return result;
}

ZUB_NATIVE("zub/io/SerialPort", "canOpen", "(Ljava/lang/String;)Z", serialPortCanOpen)
Var* serialPortCanOpen(Var* result, Var* args) {
  WString text;
  std::string device;
  *result = 0;
  if (!ioStringToPath(args[0], nullptr, &text) || !platSerialDeviceFor(text, &device)) return result;
  PlatSerialPort* port = platSerialOpen(device, nullptr);
  if (!port) return result;
  platSerialClose(port);
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/io/SerialPort", "isOpen", "()Z", serialPortIsOpen)
Var* serialPortIsOpen(Var* result, Var* args) {
  *result = openPort(args[0]) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/io/SerialPort", "close", "()Z", serialPortClose)
Var* serialPortClose(Var* result, Var* args) {
  if (SerialPortRec* rec = openPort(args[0])) {
    requestClose(rec);
    wakeWaiter(rec);
  }
  detach(args[0]);
  *result = 1;
  return result;
}

// The flag, the discarding and the cancel happen under the queue's lock: the
// writer thread, which alone closes and frees the port, sees the flag only
// after the port is no longer used here.
ZUB_NATIVE("zub/io/SerialPort", "nativeKill", "()Ljava/lang/Object;", serialPortKill)
Var* serialPortKill(Var* result, Var* args) {
  if (SerialPortRec* rec = openPort(args[0])) {
    platLockEnter(rec->lock);
    rec->flags |= SERIAL_KILLED;
    platSerialDiscard(rec->port);
    platSerialCancel(rec->port);
    platLockLeave(rec->lock);
    platEventSet(rec->wakeEvent);
    wakeWaiter(rec);
  }
  detach(args[0]);
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/io/SerialPort", "setFlowControl", "(I)Z", serialPortSetFlowControl)
Var* serialPortSetFlowControl(Var* result, Var* args) {
  SerialPortRec* rec = openPort(args[0]);
  int32_t f = int32_t(args[1]);
  *result = rec && platSerialSetFlowControl(rec->port, f & SERIAL_HARDWARE_FLOW_CONTROL,
                                            f & SERIAL_SOFTWARE_FLOW_CONTROL)
                ? 1
                : 0;
  return result;
}

ZUB_NATIVE("zub/io/SerialPort", "nonBlockingRead", "([BII)I", serialPortNonBlockingRead)
Var* serialPortNonBlockingRead(Var* result, Var* args) {
  SerialPortRec* rec = openPort(args[0]);
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  uint8_t* at = rec ? bufferRange(args[1], offset, count) : nullptr;
  if (!at) {
    *result = Var(-1);
    return result;
  }
  int64_t n = platSerialRead(rec->port, at, size_t(count));
  *result = n < 0 ? Var(-2) : Var(int32_t(n));
  return result;
}

// Queues one block: 0 while another block waits for the writer (the caller
// pauses and tries again), -1 once the port is closing or killed, -2 after a
// failed write, else the count, copied at once.
ZUB_NATIVE("zub/io/SerialPort", "nonBlockingWrite", "([BII)I", serialPortNonBlockingWrite)
Var* serialPortNonBlockingWrite(Var* result, Var* args) {
  SerialPortRec* rec = openPort(args[0]);
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  uint8_t* at = rec ? bufferRange(args[1], offset, count) : nullptr;
  if (!at) {
    *result = Var(-1);
    return result;
  }
  platLockEnter(rec->lock);
  uint32_t flags = rec->flags;
  platLockLeave(rec->lock);
  *result = 0;
  if (flags & SERIAL_BLOCK_QUEUED) return result;
  if (flags & (SERIAL_CLOSE_REQUESTED | SERIAL_KILLED)) *result = Var(-1);
  else if (flags & SERIAL_WRITE_FAILED) *result = Var(-2);
  if (*result != 0 || count == 0) return result;
  // Copied outside the queue's lock: only this thread queues blocks, and
  // under vmLock, so the state read above still holds.
  auto* block = static_cast<uint8_t*>(std::malloc(size_t(count)));
  if (!block) {
    throwByName("java/lang/OutOfMemoryError", nullptr);
    return result;
  }
  std::memcpy(block, at, size_t(count));
  platLockEnter(rec->lock);
  rec->block = block;
  rec->blockLength = uint32_t(count);
  rec->flags |= SERIAL_BLOCK_QUEUED;
  platLockLeave(rec->lock);
  platEventSet(rec->wakeEvent);
  *result = Var(count);
  return result;
}

// 0 when the port is ready for the kind of pause (or closed); otherwise the
// current coroutine is recorded to be woken when the queue changes and the
// result is the time to sleep at most.
ZUB_NATIVE("zub/io/SerialPort", "pauseUntilReady", "(II)I", serialPortPauseUntilReady)
Var* serialPortPauseUntilReady(Var* result, Var* args) {
  SerialPortRec* rec = openPort(args[0]);
  int32_t kind = int32_t(args[1]), time = int32_t(args[2]);
  *result = 0;
  if (!rec) return result;
  if (kind == SERIAL_PAUSE_UNTIL_CAN_READ) {
    *result = 100;
    return result;
  }
  ObjHandle me = coroutineRef(0);
  platLockEnter(rec->lock);
  uint32_t flags = rec->flags;
  // Flushed means nothing left to write: neither a block being written nor
  // one still waiting for the writer.
  uint32_t busy = kind == SERIAL_PAUSE_UNTIL_FLUSHED ? (SERIAL_WRITING | SERIAL_BLOCK_QUEUED) : SERIAL_BLOCK_QUEUED;
  bool ready = (flags & (SERIAL_CLOSE_REQUESTED | SERIAL_KILLED)) || !(flags & busy);
  ObjHandle released = me;
  if (!ready && me) {
    released = rec->waiter;  // one waiter at a time; an earlier one wakes at its time-out
    rec->waiter = me;
  }
  platLockLeave(rec->lock);
  if (released) removeGlobalRef(released);
  *result = ready ? 0 : Var(time);
  return result;
}

ZUB_NATIVE("zub/io/SerialPort", "flushStream", "()Z", serialPortFlushStream)
Var* serialPortFlushStream(Var* result, Var* args) {
  SerialPortRec* rec = openPort(args[0]);
  *result = 1;
  if (!rec) return result;
  platLockEnter(rec->lock);
  *result = rec->flags & (SERIAL_BLOCK_QUEUED | SERIAL_WRITING) ? 0 : 1;
  platLockLeave(rec->lock);
  return result;
}

// Runs inside a collection, so it only asks for the close. An open port's
// object is held until its writer ends; in practice the hook finds the port
// already closed.
void serialPortDestroyHook(ObjHandle obj, int32_t) {
  if (!nativeWordIndex) return;  // no port was ever opened
  if (SerialPortRec* rec = serialRecordOf(nativeWord(obj, nativeWordIndex))) requestClose(rec);
  nativeWord(obj, nativeWordIndex) = 0;
}
