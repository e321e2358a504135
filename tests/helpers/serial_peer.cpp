// The far end of a serial line for the end-to-end tests: makes a
// pseudo-terminal pair, names its slave as port COM1 (ZUB_SERIAL_1) for a
// program it starts, and plays the other side on the master.
//
//   serial_peer echo PROGRAM ARGS...   sends lines and expects each echoed back
//   serial_peer tour PROGRAM ARGS...   answers the commands of a test program:
//     CFG?               the line settings it sees: "<baud> stop=<n> [odd|mark|space] raw|cooked flow=..."
//     PING               "PONG hello from the peer"
//     BIG <n> <ms>       waits ms, reads n bytes of the pattern i % 251, "BIG got <n> ok|bad"
//     HOLD <ms>          "HOLD ready" at once; then waits ms and reads until the line "COUNT?" comes
//                        (sent on the reopened port), "HOLD got <bytes before it>"
//     BYE                "BYE", and the tour ends
// Exits with the program's exit code, or 99 (reason on standard error) when
// the other side misbehaved.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int master = -1;
pid_t child = -1;
std::string pending;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "serial_peer: %s\n", why.c_str());
  if (child > 0) kill(child, SIGKILL);
  exit(99);
}

void sendAll(const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(master, s.data() + done, s.size() - done);
    if (n <= 0) fail("cannot write to the line");
    done += size_t(n);
  }
}

// Reads some bytes into pending; false after timeoutMs without any.
bool readSome(int timeoutMs) {
  pollfd p{master, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[65536];
  ssize_t n = read(master, buf, sizeof buf);
  if (n <= 0) return false;
  pending.append(buf, size_t(n));
  return true;
}

bool readLine(std::string* line, int timeoutMs) {
  for (;;) {
    size_t nl = pending.find('\n');
    if (nl != std::string::npos) {
      *line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      return true;
    }
    if (!readSome(timeoutMs)) return false;
  }
}

// What the line looks like from here. A pseudo-terminal keeps the rate, the
// stop bits and the parity kind (odd, mark, space) but always carries 8 data
// bits with the parity bit off, so those two are not shown.
std::string describeLine() {
  termios t{};
  tcgetattr(master, &t);
  static const struct {
    speed_t code;
    const char* text;
  } speeds[] = {{B300, "300"}, {B1200, "1200"}, {B9600, "9600"}, {B19200, "19200"}, {B38400, "38400"},
                {B57600, "57600"}, {B115200, "115200"}};
  std::string s = "?";
  for (const auto& sp : speeds)
    if (cfgetospeed(&t) == sp.code) s = sp.text;
  s += t.c_cflag & CSTOPB ? " stop=2" : " stop=1";
  if (t.c_cflag & CMSPAR) s += t.c_cflag & PARODD ? " mark" : " space";
  else if (t.c_cflag & PARODD) s += " odd";
  s += (t.c_lflag & (ICANON | ECHO)) || (t.c_oflag & OPOST) ? " cooked" : " raw";
  bool hw = t.c_cflag & CRTSCTS, sw = (t.c_iflag & IXON) && (t.c_iflag & IXOFF);
  s += hw && sw ? " flow=rtscts+xonxoff" : hw ? " flow=rtscts" : sw ? " flow=xonxoff" : " flow=none";
  return s;
}

void echoMode() {
  const char* lines[] = {"hello", "zub on a serial line", "quit"};
  for (const char* l : lines) {
    sendAll(std::string(l) + "\n");
    std::string got;
    if (!readLine(&got, 10000)) fail(std::string("no echo of ") + l);
    if (got != l) fail("echo of " + std::string(l) + " was " + got);
  }
}

void tourMode() {
  for (;;) {
    std::string cmd;
    if (!readLine(&cmd, 20000)) fail("no command came (leftover " + std::to_string(pending.size()) + " bytes)");
    if (cmd == "CFG?") {
      sendAll(describeLine() + "\n");
    } else if (cmd == "PING") {
      sendAll("PONG hello from the peer\n");
    } else if (cmd.rfind("BIG ", 0) == 0) {
      size_t n = 0;
      int ms = 0;
      std::sscanf(cmd.c_str() + 4, "%zu %d", &n, &ms);
      usleep(useconds_t(ms) * 1000);
      while (pending.size() < n)
        if (!readSome(5000)) break;
      bool ok = pending.size() >= n;
      for (size_t i = 0; ok && i < n; i++) ok = uint8_t(pending[i]) == i % 251;
      size_t got = pending.size() < n ? pending.size() : n;
      pending.erase(0, got);
      sendAll("BIG got " + std::to_string(got) + (ok ? " ok\n" : " bad\n"));
    } else if (cmd.rfind("HOLD ", 0) == 0) {
      // The program kills its port only after this answer: a kill discards
      // what the line still holds, which could be this command itself. The
      // count is asked for on the reopened port, so that no discard of the
      // killed one can drop the answer either.
      sendAll("HOLD ready\n");
      usleep(useconds_t(std::atoi(cmd.c_str() + 5)) * 1000);
      static const std::string ask = "COUNT?\n";
      while (pending.find(ask) == std::string::npos)
        if (!readSome(20000)) fail("no COUNT? after HOLD (" + std::to_string(pending.size()) + " bytes came)");
      size_t got = pending.find(ask);
      pending.erase(0, got + ask.size());
      sendAll("HOLD got " + std::to_string(got) + "\n");
    } else if (cmd == "BYE") {
      sendAll("BYE\n");
      return;
    } else {
      fail("unknown command: " + cmd);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) fail("usage: serial_peer echo|tour PROGRAM ARGS...");
  std::string mode = argv[1];
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) fail("no pseudo-terminal");
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) fail("no slave name");
  // Held for the whole run, so that the line never hangs up while the
  // program has its port closed.
  int hold = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (hold < 0) fail("cannot open the slave");
  // A line does not echo: raw from the start, so that what is sent before
  // the program has opened its port is not answered by the terminal itself.
  termios raw{};
  tcgetattr(hold, &raw);
  cfmakeraw(&raw);
  tcsetattr(hold, TCSANOW, &raw);
  setenv("ZUB_SERIAL_1", name, 1);
  child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  if (mode == "echo") echoMode();
  else if (mode == "tour") tourMode();
  else fail("unknown mode " + mode);
  int status = 0;
  if (waitpid(child, &status, 0) < 0) fail("waitpid");
  close(hold);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}
