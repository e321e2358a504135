// What other parts of the VM need of zub/io/SerialPort: its constants, the
// destroy hook of the class-hook table, and (for tests) how many ports still
// have a writer thread.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Flow control (constants of the class).
constexpr int SERIAL_NO_FLOW_CONTROL = 0, SERIAL_HARDWARE_FLOW_CONTROL = 1, SERIAL_SOFTWARE_FLOW_CONTROL = 2;
// Pause kinds of zub/io/StreamCanPause.
constexpr int SERIAL_PAUSE_UNTIL_CAN_WRITE = 0, SERIAL_PAUSE_UNTIL_CAN_READ = 1, SERIAL_PAUSE_UNTIL_FLUSHED = 2,
              SERIAL_PAUSE_UNTIL_CLOSED = 3;

// Destroy hook (class-hook table): a port collected while open is closed as
// close() does: what is queued is still written, then the device is closed.
void serialPortDestroyHook(ObjHandle obj, int32_t isFinalize);

// Ports whose writer thread has not ended yet (open ones and those still
// closing). Called with vmLock held.
int serialPortsInUse();
