// Arbitrary line rates through the kernel's second terminal-settings record,
// which carries the rate as a number instead of a rate constant. Kept apart
// because its header cannot be combined with <termios.h>.
#include <asm/ioctls.h>
#include <asm/termbits.h>

#include <cstdint>

#include "platform/linux/serial_rate.h"

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

bool serialSetArbitraryRate(int fd, uint32_t baud) {
  struct termios2 t;
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ospeed = baud;
  t.c_ispeed = baud;
  if (ioctl(fd, TCSETS2, &t) != 0) return false;
  // A driver that cannot make the rate keeps another one: refuse rather than
  // run at a rate nobody asked for (within 2 %, what a UART's divisor gives).
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  uint64_t got = t.c_ospeed, want = baud;
  return got * 100 >= want * 98 && got * 100 <= want * 102;
}

uint32_t serialRateOf(int fd) {
  struct termios2 t;
  if (ioctl(fd, TCGETS2, &t) != 0) return 0;
  return t.c_ospeed;
}
