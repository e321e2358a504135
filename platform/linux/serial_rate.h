// Arbitrary line rates (see serial_rate.cpp).
#pragma once
#include <cstdint>

// Sets input and output rate of a terminal to baud; false when the driver
// refuses it or settles on a rate more than 2 % away.
bool serialSetArbitraryRate(int fd, uint32_t baud);
// The output rate of a terminal in bits per second, 0 on failure.
uint32_t serialRateOf(int fd);
