// Processes over posix_spawn and waitpid. A handle is an index into a table
// of child records; a record keeps the exit code once the child was reaped,
// so polling after the end keeps giving the same answer.
#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/text.h"

extern char** environ;

namespace {
struct Child {
  pid_t pid = 0;
  bool ended = false;
  int32_t exitCode = 0;
  bool terminated = false;   // ended by platProcessTerminate
  int32_t forcedCode = 0;    // the code reported after that
};
std::mutex& g_lock = *new std::mutex;
std::unordered_map<uint32_t, Child>& g_children = *new std::unordered_map<uint32_t, Child>;
uint32_t g_next = 1;

int32_t codeOfStatus(const Child& c, int status) {
  if (c.terminated) return c.forcedCode;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Reaps the child when it has ended (blocking when asked). Called with g_lock
// held for the non-blocking form only.
bool reap(Child& c, bool block) {
  if (c.ended) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(c.pid, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r != c.pid) return false;
  c.ended = true;
  c.exitCode = codeOfStatus(c, status);
  return true;
}

bool hasZero(const std::string& s) { return s.find('\0') != std::string::npos; }
}  // namespace

PlatHandle platProcessStart(const WString& path, const std::vector<WString>& args) {
  std::string program = platHostPath(path);
  if (program.empty() || hasZero(program)) return 0;
  std::vector<std::string> texts;
  texts.push_back(platToUtf8(path));
  for (const WString& a : args) {
    texts.push_back(platToUtf8(a));
    if (hasZero(texts.back())) return 0;
  }
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  std::lock_guard<std::mutex> g(g_lock);
  uint32_t h = g_next++;
  if (g_next == 0) g_next = 1;
  g_children[h].pid = pid;
  return h;
}

int32_t platProcessWait(PlatHandle process) {
  Child copy;
  {
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_children.find(process);
    if (it == g_children.end()) return -1;
    if (it->second.ended) return it->second.exitCode;
    copy = it->second;
  }
  // Wait without the table lock, then record the result.
  int status = 0;
  pid_t r;
  do {
    r = waitpid(copy.pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  std::lock_guard<std::mutex> g(g_lock);
  auto it = g_children.find(process);
  if (it == g_children.end()) return -1;
  if (!it->second.ended && r == copy.pid) {
    it->second.ended = true;
    it->second.exitCode = codeOfStatus(it->second, status);
  }
  return it->second.ended ? it->second.exitCode : -1;
}

bool platProcessExitCode(PlatHandle process, int32_t* code) {
  std::lock_guard<std::mutex> g(g_lock);
  auto it = g_children.find(process);
  if (it == g_children.end() || !reap(it->second, false)) return false;
  *code = it->second.exitCode;
  return true;
}

bool platProcessTerminate(PlatHandle process, int32_t exitCode) {
  std::lock_guard<std::mutex> g(g_lock);
  auto it = g_children.find(process);
  if (it == g_children.end() || reap(it->second, false)) return false;
  it->second.terminated = true;
  it->second.forcedCode = exitCode;
  return kill(it->second.pid, SIGKILL) == 0;
}

void platProcessClose(PlatHandle process) {
  Child c;
  {
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_children.find(process);
    if (it == g_children.end()) return;
    c = it->second;
    reap(c, false);
    g_children.erase(it);
  }
  if (!c.ended) {
    // Nobody asks for this child's end any more: reap it when it comes, so it
    // does not linger as a zombie.
    pid_t pid = c.pid;
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
}

bool platEnvVariable(const WString& name, WString* value) {
  std::string key = platToUtf8(name);
  if (key.empty() || key.find('=') != std::string::npos || key.find('\0') != std::string::npos) return false;
  const char* v = std::getenv(key.c_str());
  if (!v) return false;
  *value = platFromUtf8(v);
  return true;
}

std::vector<std::pair<WString, WString>> platEnvironment() {
  std::vector<std::pair<WString, WString>> all;
  for (char** e = environ; e && *e; e++) {
    const char* eq = std::strchr(*e, '=');
    if (!eq || eq == *e) continue;
    all.emplace_back(platFromUtf8(*e, size_t(eq - *e)), platFromUtf8(eq + 1));
  }
  return all;
}
