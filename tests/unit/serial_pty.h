// A pseudo-terminal pair for the serial-port tests: the test holds the
// master side and one descriptor of the slave (so the line never hangs up
// while the port under test is closed), and opens the slave's node as the
// "serial port".
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>

struct PtyPair {
  int master = -1;
  int slaveHold = -1;
  std::string slavePath;

  bool open() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0) return false;
    slavePath = name;
    slaveHold = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    return slaveHold >= 0;
  }
  void close() {
    if (master >= 0) ::close(master);
    if (slaveHold >= 0) ::close(slaveHold);
    master = slaveHold = -1;
  }
  ~PtyPair() { close(); }

  termios masterView() const {
    termios t{};
    tcgetattr(master, &t);
    return t;
  }
  void send(const std::string& s) const {
    size_t done = 0;
    while (done < s.size()) {
      ssize_t n = ::write(master, s.data() + done, s.size() - done);
      if (n <= 0) return;
      done += size_t(n);
    }
  }
  // Reads what arrives on the master side until want bytes came or nothing
  // came for quietMs.
  std::string receive(size_t want, int quietMs = 300) const {
    std::string got;
    char buf[65536];
    while (got.size() < want) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, quietMs) <= 0) break;
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, size_t(n));
    }
    return got;
  }
};
