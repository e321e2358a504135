// Serial ports over Linux terminal devices: the "COMn:" mapping, opening with
// an exclusive claim, raw termios settings, and reads and writes on a
// non-blocking descriptor. A write waits for room with poll() next to an
// eventfd, so that another thread can end the wait at once (cancel).
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/linux/serial_rate.h"
#include "platform/registry.h"
#include "platform/serial.h"
#include "platform/text.h"

struct PlatSerialPort {
  int fd = -1;
  int cancel = -1;  // eventfd, readable once the port is cancelled
};

namespace {

// The number n of "COMn:" (1..255, no leading zero), 0 when the name is not one.
int portNumberOf(const WString& name) {
  if (name.size() < 5 || name.size() > 7 || name.back() != u':') return 0;
  static const char16_t upper[] = u"COM";
  for (int i = 0; i < 3; i++)
    if (name[i] != upper[i] && name[i] != upper[i] + (u'a' - u'A')) return 0;
  if (name[3] == u'0') return 0;
  int n = 0;
  for (size_t i = 3; i + 1 < name.size(); i++) {
    if (name[i] < u'0' || name[i] > u'9') return 0;
    n = n * 10 + (name[i] - u'0');
  }
  return n <= 255 ? n : 0;
}

// The registry's node for port n, empty when none is configured.
std::string registryNodeFor(int n) {
  PlatHandle key = 0;
  if (platRegOpenKey(PLAT_HKEY_LOCAL_MACHINE, u"Software\\zub\\SerialPorts", &key) != PLAT_REG_OK) return {};
  WString text;
  int r = platRegGetString(key, u"COM" + platFromUtf8(std::to_string(n)), &text);
  platRegCloseKey(key);
  return r == PLAT_REG_OK ? platToUtf8(text) : std::string();
}

// The termios rate constant of a standard rate, B0 when there is none.
speed_t standardRate(uint32_t baud) {
  static const struct {
    uint32_t baud;
    speed_t code;
  } rates[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
               {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
               {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
               {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
               {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
               {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
               {3500000, B3500000}, {4000000, B4000000}};
  for (const auto& r : rates)
    if (r.baud == baud) return r.code;
  return B0;
}

// Raises or drops modem lines; pseudo-terminals have none, so failure is not
// an error.
void setModemLine(int fd, int line, bool on) { ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line); }

bool applySettings(int fd, const termios& t) {
  if (tcsetattr(fd, TCSANOW, &t) != 0) return false;
  termios check;
  return tcgetattr(fd, &check) == 0;
}

}  // namespace

bool platSerialDeviceFor(const WString& name, std::string* device) {
  device->clear();
  int n = portNumberOf(name);
  if (n == 0) return false;
  std::string variable = "ZUB_SERIAL_" + std::to_string(n);
  if (const char* env = std::getenv(variable.c_str()); env && *env) {
    *device = env;
  } else {
    *device = registryNodeFor(n);
    if (device->empty()) *device = "/dev/ttyS" + std::to_string(n - 1);
  }
  return true;
}

PlatSerialPort* platSerialOpen(const std::string& device, int* error) {
  auto fail = [error](int code) -> PlatSerialPort* {
    if (error) *error = code;
    return nullptr;
  };
  // Only character devices are opened at all; after opening, only terminals
  // are kept. A mapping that names a file, a pipe or a directory is refused.
  struct stat st;
  if (device.empty() || stat(device.c_str(), &st) != 0) return fail(device.empty() ? ENOENT : errno);
  if (!S_ISCHR(st.st_mode)) return fail(ENOTTY);
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  auto closeAndFail = [&](int code) {
    close(fd);
    return fail(code);
  };
  termios t;
  if (!isatty(fd) || tcgetattr(fd, &t) != 0) return closeAndFail(ENOTTY);
  // TIOCEXCL keeps out later opens by others except privileged ones; the lock
  // keeps out every open that claims the port the same way, root's included.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return closeAndFail(errno == EWOULDBLOCK ? EBUSY : errno);
  if (ioctl(fd, TIOCEXCL) != 0) return closeAndFail(errno);
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (!applySettings(fd, t)) return closeAndFail(errno);
  int cancel = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (cancel < 0) return closeAndFail(errno);
  auto* port = new PlatSerialPort;
  port->fd = fd;
  port->cancel = cancel;
  if (error) *error = 0;
  return port;
}

bool platSerialSetLine(PlatSerialPort* port, const PlatSerialLine& line) {
  termios t;
  if (tcgetattr(port->fd, &t) != 0) return false;
  static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  if (line.dataBits < 5 || line.dataBits > 8 || line.baud == 0) return false;
  t.c_cflag = (t.c_cflag & ~CSIZE) | sizes[line.dataBits - 5];
  t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
  switch (line.parity) {
    case PLAT_PARITY_ODD: t.c_cflag |= PARENB | PARODD; break;
    case PLAT_PARITY_EVEN: t.c_cflag |= PARENB; break;
    case PLAT_PARITY_MARK: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case PLAT_PARITY_SPACE: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (line.stopBits == 1) t.c_cflag &= ~CSTOPB;
  else if (line.stopBits == 2) t.c_cflag |= CSTOPB;
  t.c_cflag &= ~CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  speed_t code = standardRate(line.baud);
  if (code != B0) {
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
  }
  if (!applySettings(port->fd, t)) return false;
  if (code == B0 && !serialSetArbitraryRate(port->fd, line.baud)) return false;
  setModemLine(port->fd, TIOCM_DTR, false);
  setModemLine(port->fd, TIOCM_RTS, true);
  return true;
}

bool platSerialSetFlowControl(PlatSerialPort* port, bool hardware, bool software) {
  termios t;
  if (tcgetattr(port->fd, &t) != 0) return false;
  if (hardware) t.c_cflag |= CRTSCTS;
  else t.c_cflag &= ~CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (software) {
    t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
  }
  if (!applySettings(port->fd, t)) return false;
  if (!hardware) setModemLine(port->fd, TIOCM_RTS, true);
  return true;
}

int64_t platSerialRead(PlatSerialPort* port, void* buf, size_t n) {
  if (n == 0) return 0;
  for (;;) {
    ssize_t got = read(port->fd, buf, n);
    if (got > 0) return got;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    // A terminal without data answers EAGAIN here; 0 is the end a hung-up
    // line reports.
    pollfd p{port->fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) ? -1 : 0;
  }
}

int64_t platSerialWrite(PlatSerialPort* port, const void* buf, size_t n, uint32_t waitMs) {
  pollfd fds[2] = {{port->fd, POLLOUT, 0}, {port->cancel, POLLIN, 0}};
  for (;;) {
    int ready = poll(fds, 2, waitMs > 0x7FFFFFFFu ? -1 : int(waitMs));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || fds[1].revents) return -1;
    if (ready == 0) return 0;
    if (fds[0].revents & (POLLERR | POLLNVAL)) return -1;
    ssize_t put = write(port->fd, buf, n);
    if (put >= 0) return put;
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
      if (errno != EINTR && waitMs == 0) return 0;
      continue;
    }
    return -1;
  }
}

bool platSerialDrain(PlatSerialPort* port) {
  for (;;) {
    if (tcdrain(port->fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void platSerialDiscard(PlatSerialPort* port) { tcflush(port->fd, TCIOFLUSH); }

void platSerialCancel(PlatSerialPort* port) {
  uint64_t one = 1;
  ssize_t r = write(port->cancel, &one, sizeof one);
  (void)r;
}

void platSerialClose(PlatSerialPort* port) {
  if (!port) return;
  close(port->fd);
  close(port->cancel);
  delete port;
}

int platSerialDescriptor(PlatSerialPort* port) { return port ? port->fd : -1; }

uint32_t platSerialRateOf(int descriptor) { return serialRateOf(descriptor); }
