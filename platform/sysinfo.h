// Figures about the machine and the session: memory, the user's name, the
// power supply, the idle timer.
#pragma once
#include "platform/types.h"

// Memory figures in bytes (load in percent).
struct PlatMemoryStatus {
  uint32_t load = 0;            // physical memory in use, percent
  uint64_t totalPhysical = 0;
  uint64_t availablePhysical = 0;
  uint64_t totalVirtual = 0;    // the process's address-space limit
  uint64_t availableVirtual = 0;
};
// Reads /proc/meminfo and the process's address-space limit and size;
// false when the figures cannot be read.
bool platMemoryStatus(PlatMemoryStatus* out);

// The name of the user the process runs as; false when it cannot be told.
bool platUserName(WString* name);

// The power supply as the VM reports it.
constexpr int PLAT_POWER_UNKNOWN = 255;  // percent or AC state not known
constexpr int PLAT_BATTERY_HIGH = 1, PLAT_BATTERY_LOW = 2, PLAT_BATTERY_CRITICAL = 4,
              PLAT_BATTERY_CHARGING = 8, PLAT_BATTERY_NONE = 128;
struct PlatPowerStatus {
  int acLine = PLAT_POWER_UNKNOWN;           // 0 off, 1 on external power
  int batteryFlags = PLAT_BATTERY_NONE;      // PLAT_BATTERY_* bits of the main battery
  int batteryPercent = PLAT_POWER_UNKNOWN;   // 0-100
  int backupFlags = PLAT_BATTERY_NONE;       // there is no backup battery on this host
  int backupPercent = PLAT_POWER_UNKNOWN;
};
// Reads the power-supply class directory (/sys/class/power_supply); false
// when it cannot be read. The directory can be given for tests.
bool platPowerStatus(PlatPowerStatus* out, const char* directory = nullptr);

// Resets the idle timer that dims or suspends the device; true (a host
// without one has nothing to reset).
bool platIdleTimerReset();
