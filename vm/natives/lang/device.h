// The battery query of zub/sys/Device over the platform's power status.
#pragma once
#include <cstdint>

constexpr int32_t BATTERY_MAIN = 1, BATTERY_BACKUP = 2, BATTERY_AC = 3;
constexpr int32_t BATTERY_OPTION_POWER_LEFT = 256, BATTERY_OPTION_FLAGS = 512;
constexpr int32_t BATTERY_STATE_UNKNOWN = -1;

// What nativeGetBatteryState answers for a selector with options; the
// power-supply directory can be given for tests (null: the system's).
int32_t deviceBatteryState(int32_t selector, const char* powerDirectory);
