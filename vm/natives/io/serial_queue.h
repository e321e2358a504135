// The record of an open zub/io/SerialPort and its writer queue, shared by the
// natives (serial_port.cpp) and the writer thread (serial_writer.cpp).
//
// Locks: the natives run with vmLock held and take the queue's lock only
// briefly; the writer thread takes the queue's lock without vmLock, and
// vmLock only at its end (never while it holds the queue's lock).
#pragma once
#include <cstdint>
#include <string>

#include "platform/serial.h"
#include "platform/thread.h"
#include "vm/classes/class_model.h"

// Bits of SerialQueue::flags.
constexpr uint32_t SERIAL_CLOSE_REQUESTED = 0x1;
constexpr uint32_t SERIAL_BLOCK_QUEUED = 0x2;
constexpr uint32_t SERIAL_WRITE_FAILED = 0x4;
constexpr uint32_t SERIAL_WRITING = 0x10;
constexpr uint32_t SERIAL_KILLED = 0x20;

struct SerialPortRec {
  PlatSerialPort* port = nullptr;  // owned by the writer thread once it runs: it alone closes it
  std::string device;              // the node, to let a reopen wait for this port to let go
  ObjHandle owner = 0;             // the SerialPort object, held by a global reference
  PlatHandle wakeEvent = 0;        // auto-reset: the writer thread waits on it
  PlatHandle releasedEvent = 0;    // set once the device is closed
  PlatLock* lock = nullptr;        // guards the fields below
  uint32_t flags = 0;
  uint8_t* block = nullptr;  // the queued bytes (owned by the queue)
  uint32_t blockLength = 0;
  ObjHandle waiter = 0;  // a held coroutine to wake when the queue changes, or 0
  PlatHandle thread = 0;  // the writer thread (joined once it has ended)
};

// The record behind a native word, null for 0 or a stale word. vmLock held.
SerialPortRec* serialRecordOf(uint32_t word);
// Registers a new record and starts its writer thread: the native word, or
// 0 when the thread could not start (the record is then left to the
// caller). vmLock held.
uint32_t serialStartWriter(SerialPortRec* rec);
// A record that is closing with the same device, or null. vmLock held.
SerialPortRec* serialClosingRecordFor(const std::string& device);
// Frees what a record owns besides the port (events, lock, block).
void serialFreeRecord(SerialPortRec* rec);
