// The writer thread of each open serial port and the table of port records.
// The thread takes one queued block at a time and writes it without vmLock,
// so that a coroutine never waits on a slow line. It alone closes the device
// and frees the record, after close or kill asked it to: nothing else frees a
// port that the thread may be using.
#include <cstdlib>
#include <vector>

#include "vm/coroutines/scheduler.h"
#include "vm/memory/gc.h"
#include "vm/natives/io/serial_port.h"
#include "vm/natives/io/serial_queue.h"
#include "vm/startup/vm_state.h"

namespace {

// Records by native word - 1 (a free slot is null). Guarded by vmLock.
std::vector<SerialPortRec*>& portTable() {
  static auto* table = new std::vector<SerialPortRec*>;
  return *table;
}

// Writer threads that have ended (or are leaving the last lock), to be joined.
std::vector<PlatHandle>& endedWriters() {
  static auto* ended = new std::vector<PlatHandle>;
  return *ended;
}

// Joins the writer threads that have ended. vmLock held: each of them has
// left it for good, so none waits for the caller.
void joinEndedWriters() {
  auto& ended = endedWriters();
  for (PlatHandle t : ended) platThreadJoin(t);
  ended.clear();
}

// How long one platform write may wait for room before the thread looks at
// the queue's flags again.
constexpr uint32_t WRITE_WAIT_MS = 250;

// Writes a whole block; false when the device fails or the port is killed.
bool writeBlock(SerialPortRec* rec, const uint8_t* data, uint32_t length) {
  uint32_t done = 0;
  while (done < length) {
    int64_t n = platSerialWrite(rec->port, data + done, length - done, WRITE_WAIT_MS);
    if (n < 0) return false;
    done += uint32_t(n);
    if (n == 0) {
      platLockEnter(rec->lock);
      bool killed = rec->flags & SERIAL_KILLED;
      platLockLeave(rec->lock);
      if (killed) return false;
    }
  }
  return true;
}

// Wakes a held coroutine (coroutineRef takes vmLock itself).
void wake(ObjHandle waiter) {
  if (waiter) coroutineRef(waiter);
}

// The end of a port: the device is closed first, without vmLock (a reopen
// that waits for it holds vmLock); then, under vmLock, the record leaves the
// table, a waiting coroutine is woken and the owner is let go.
void finish(SerialPortRec* rec, uint32_t word, bool killed) {
  platLockEnter(rec->lock);
  bool failed = rec->flags & SERIAL_WRITE_FAILED;
  platLockLeave(rec->lock);
  // A closed port's last bytes leave the line before the device is closed;
  // a killed or failed one has nothing worth waiting for.
  if (killed) platSerialDiscard(rec->port);
  else if (!failed) platSerialDrain(rec->port);
  platSerialClose(rec->port);
  rec->port = nullptr;
  platEventSet(rec->releasedEvent);
  platLockEnter(startup.vmLock);
  portTable()[word - 1] = nullptr;
  endedWriters().push_back(rec->thread);
  platLockEnter(rec->lock);
  ObjHandle waiter = rec->waiter;
  rec->waiter = 0;
  platLockLeave(rec->lock);
  wake(waiter);
  if (!startup.exiting) removeGlobalRef(rec->owner);
  serialFreeRecord(rec);
  delete rec;
  platLockLeave(startup.vmLock);
}

struct WriterStart {
  SerialPortRec* rec;
  uint32_t word;
};

void writerThread(void* arg) {
  auto* start = static_cast<WriterStart*>(arg);
  SerialPortRec* rec = start->rec;
  uint32_t word = start->word;
  delete start;
  for (;;) {
    platEventWait(rec->wakeEvent, PLAT_INFINITE);
    platLockEnter(rec->lock);
    if (rec->flags & SERIAL_KILLED) {
      platLockLeave(rec->lock);
      return finish(rec, word, true);
    }
    if (!(rec->flags & SERIAL_BLOCK_QUEUED)) {
      bool closing = rec->flags & SERIAL_CLOSE_REQUESTED;
      platLockLeave(rec->lock);
      if (closing) return finish(rec, word, false);
      continue;
    }
    uint8_t* block = rec->block;
    uint32_t length = rec->blockLength;
    rec->block = nullptr;
    rec->blockLength = 0;
    rec->flags = (rec->flags & ~SERIAL_BLOCK_QUEUED) | SERIAL_WRITING;
    ObjHandle waiter = rec->waiter;
    rec->waiter = 0;
    platLockLeave(rec->lock);
    wake(waiter);  // there is room in the queue again

    bool written = writeBlock(rec, block, length);
    std::free(block);

    platLockEnter(rec->lock);
    rec->flags &= ~SERIAL_WRITING;
    if (!written) rec->flags |= SERIAL_WRITE_FAILED;
    waiter = rec->waiter;
    rec->waiter = 0;
    uint32_t flags = rec->flags;
    platLockLeave(rec->lock);
    wake(waiter);
    if (flags & SERIAL_KILLED) return finish(rec, word, true);
    if ((flags & SERIAL_CLOSE_REQUESTED) && !(flags & SERIAL_BLOCK_QUEUED)) return finish(rec, word, false);
    // A block queued meanwhile has signalled the event: the next wait ends at once.
  }
}

}  // namespace

SerialPortRec* serialRecordOf(uint32_t word) {
  auto& table = portTable();
  return word >= 1 && word <= table.size() ? table[word - 1] : nullptr;
}

uint32_t serialStartWriter(SerialPortRec* rec) {
  joinEndedWriters();
  auto& table = portTable();
  uint32_t word = 0;
  for (uint32_t i = 0; i < table.size(); i++)
    if (!table[i]) {
      word = i + 1;
      break;
    }
  if (!word) {
    if (table.size() >= 65535) return 0;  // words stay far below any object handle
    table.push_back(nullptr);
    word = uint32_t(table.size());
  }
  table[word - 1] = rec;
  auto* start = new WriterStart{rec, word};
  rec->thread = platThreadCreate(writerThread, start);
  if (!rec->thread) {
    delete start;
    table[word - 1] = nullptr;
    return 0;
  }
  return word;
}

SerialPortRec* serialClosingRecordFor(const std::string& device) {
  for (SerialPortRec* rec : portTable()) {
    if (!rec || rec->device != device) continue;
    platLockEnter(rec->lock);
    bool closing = rec->flags & (SERIAL_CLOSE_REQUESTED | SERIAL_KILLED);
    platLockLeave(rec->lock);
    if (closing) return rec;
  }
  return nullptr;
}

void serialFreeRecord(SerialPortRec* rec) {
  std::free(rec->block);
  rec->block = nullptr;
  if (rec->wakeEvent) platEventClose(rec->wakeEvent);
  if (rec->releasedEvent) platEventClose(rec->releasedEvent);
  if (rec->lock) platLockDestroy(rec->lock);
  rec->wakeEvent = rec->releasedEvent = 0;
  rec->lock = nullptr;
}

int serialPortsInUse() {
  joinEndedWriters();
  int n = 0;
  for (SerialPortRec* rec : portTable()) n += rec != nullptr;
  return n;
}
