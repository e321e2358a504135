// The input script (ZUB_INPUT=file), under either display driver: one command a line,
// played in order on its own thread against the real message queues, as a
// person at the virtual screen would. The format is in docs/input-script.md.
// A malformed line is reported with its number on standard error and ends
// the script; the application goes on.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/display.h"
#include "platform/linux/dialog_internal.h"
#include "platform/linux/window_internal.h"
#include "platform/text.h"
#include "platform/thread.h"

// Runs one script line; false with *error set when it is malformed or
// fails. Exposed for the tests.
bool wmRunScriptLine(const std::string& line, std::string* error);
// Waits until every thread with windows is idle with nothing to paint.
bool wmSettle(uint32_t timeoutMs);

namespace {

struct KeyName {
  const char* name;
  int vk;
};
const KeyName kKeys[] = {
    {"BACK", 0x08},    {"BACKSPACE", 0x08}, {"TAB", 0x09},    {"RETURN", 0x0D}, {"ENTER", 0x0D},
    {"SHIFT", 0x10},   {"CONTROL", 0x11},   {"CTRL", 0x11},   {"MENU", 0x12},   {"ALT", 0x12},
    {"ESCAPE", 0x1B},  {"ESC", 0x1B},       {"SPACE", 0x20},  {"PRIOR", 0x21},  {"PAGEUP", 0x21},
    {"NEXT", 0x22},    {"PAGEDOWN", 0x22},  {"END", 0x23},    {"HOME", 0x24},   {"LEFT", 0x25},
    {"UP", 0x26},      {"RIGHT", 0x27},     {"DOWN", 0x28},   {"INSERT", 0x2D}, {"DELETE", 0x2E},
    {"F1", 0x70},      {"F2", 0x71},        {"F3", 0x72},     {"F4", 0x73},     {"F5", 0x74},
    {"F6", 0x75},      {"F7", 0x76},        {"F8", 0x77},     {"F9", 0x78},     {"F10", 0x79},
    {"F11", 0x7A},     {"F12", 0x7B},
};

bool parseInt(const std::string& s, long long lo, long long hi, long long* out) {
  if (s.empty()) return false;
  char* end;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 0);
  if (*end != 0 || errno != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

int keyCode(const std::string& name) {
  std::string up;
  for (char c : name) up += char(std::toupper(static_cast<unsigned char>(c)));
  for (const KeyName& k : kKeys)
    if (up == k.name) return k.vk;
  if (up.size() == 1 && (std::isalnum(static_cast<unsigned char>(up[0])))) return up[0];  // A-Z, 0-9
  long long v;
  if (parseInt(name, 1, 254, &v)) return int(v);
  return -1;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

intptr_t packPoint(long long x, long long y) {
  return intptr_t(uint32_t(uint16_t(int16_t(x))) | uint32_t(uint16_t(int16_t(y))) << 16);
}

bool g_left = false, g_right = false;

// Posts a pointer message at a screen point to the window under it (or the
// window holding the capture), in its client coordinates.
void pointer(uint32_t msg, int x, int y) {
  PlatHandle target = platGetCapture();
  if (!target) target = platWindowFromPoint(PlatPoint{x, y});
  if (!target) return;
  PlatPoint p{x, y};
  platScreenToClient(target, &p);
  uintptr_t keys = (g_left ? PLAT_MK_LBUTTON : 0) | (g_right ? PLAT_MK_RBUTTON : 0);
  platPostMessage(target, msg, keys, packPoint(p.x, p.y));
}

PlatHandle keyTarget() {
  PlatHandle t = platGetFocus();
  return t ? t : platGetActiveWindow();
}

bool pointerLine(const std::vector<std::string>& w, bool right, std::string* error) {
  long long x, y;
  if (w.size() != 4 || !parseInt(w[2], -32768, 32767, &x) || !parseInt(w[3], -32768, 32767, &y)) {
    *error = "expected: " + w[0] + (right ? " down|up X Y" : " down|move|up X Y");
    return false;
  }
  const std::string& act = w[1];
  int vk = right ? 0x02 : 0x01;
  if (act == "down") {
    (right ? g_right : g_left) = true;
    wmNoteKey(vk, true);
    pointer(right ? PLAT_WM_RBUTTONDOWN : PLAT_WM_LBUTTONDOWN, int(x), int(y));
  } else if (act == "up") {
    (right ? g_right : g_left) = false;
    wmNoteKey(vk, false);
    pointer(right ? PLAT_WM_RBUTTONUP : PLAT_WM_LBUTTONUP, int(x), int(y));
  } else if (act == "move" && !right) {
    pointer(PLAT_WM_MOUSEMOVE, int(x), int(y));
  } else {
    *error = "unknown action '" + act + "'";
    return false;
  }
  return true;
}

}  // namespace

bool wmSettle(uint32_t timeoutMs) {
  uint64_t end = platTickCount64() + timeoutMs;
  int quietRounds = 0;
  while (platTickCount64() < end) {
    bool busy = false;
    {
      std::lock_guard<std::mutex> g(wmLock);
      std::vector<WmQueue*> queues;
      for (auto& [h, w] : wm.windows)
        if (w.owner && std::find(queues.begin(), queues.end(), w.owner) == queues.end()) queues.push_back(w.owner);
      for (WmQueue* q : queues)
        if (!q->idle || !q->posted.empty() || !q->sent.empty() || wmPaintDueLocked(q, 0)) busy = true;
    }
    quietRounds = busy ? 0 : quietRounds + 1;
    if (quietRounds >= 2) return true;
    platSleep(5);
  }
  return false;
}

bool wmRunScriptLine(const std::string& raw, std::string* error) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  std::vector<std::string> w = words(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  // Input waits until the application has handled what came before, as a
  // person's next key does: the key state a line sets must not be seen by
  // input that is still waiting in a queue.
  if (cmd == "pen" || cmd == "right" || cmd == "key" || cmd == "type") wmSettle(5000);
  if (cmd == "wait") {
    long long ms;
    if (w.size() != 2 || !parseInt(w[1], 0, 3600000, &ms)) {
      *error = "expected: wait MS";
      return false;
    }
    platSleep(uint32_t(ms));
    return true;
  }
  if (cmd == "pen") return pointerLine(w, false, error);
  if (cmd == "right") return pointerLine(w, true, error);
  if (cmd == "key") {
    int vk = w.size() >= 2 ? keyCode(w[1]) : -1;
    if (w.size() < 2 || w.size() > 3 || vk < 0 || (w.size() == 3 && w[2] != "down" && w[2] != "up")) {
      *error = "expected: key NAME|CODE [down|up]";
      return false;
    }
    bool down = w.size() == 2 || w[2] == "down", up = w.size() == 2 || w[2] == "up";
    PlatHandle t = keyTarget();
    if (down) {
      wmNoteKey(vk, true);
      if (t) platPostMessage(t, PLAT_WM_KEYDOWN, uintptr_t(vk), 1);
    }
    if (up) {
      wmNoteKey(vk, false);
      if (t) platPostMessage(t, PLAT_WM_KEYUP, uintptr_t(vk), intptr_t(0xC0000001u));
    }
    return true;
  }
  if (cmd == "type") {
    size_t at = line.find("type") + 4;
    if (at < line.size() && line[at] == ' ') at++;
    WString text = platFromUtf8(line.substr(at));
    PlatHandle t = keyTarget();
    for (char16_t c : text)
      if (t) platPostMessage(t, PLAT_WM_CHAR, c, 1);
    return true;
  }
  if (cmd == "shot") {
    if (w.size() < 2) {
      *error = "expected: shot [WINDOW-TITLE] FILE.png";
      return false;
    }
    // The title is everything between the command and the file name.
    std::string file = w.back();
    size_t start = line.find("shot") + 4, stop = line.rfind(file);
    std::string title = stop > start ? line.substr(start, stop - start) : std::string();
    while (!title.empty() && title.front() == ' ') title.erase(title.begin());
    while (!title.empty() && title.back() == ' ') title.pop_back();
    wmSettle(5000);
    if (!platScreenshot(platFromUtf8(title), file)) {
      *error = title.empty() ? "cannot write " + file : "no window '" + title + "' or cannot write " + file;
      return false;
    }
    return true;
  }
  if (cmd == "answer") {
    // The buttons a message box can have, by name or by number.
    static const struct {
      const char* name;
      int id;
    } kAnswers[] = {{"OK", 1}, {"CANCEL", 2}, {"ABORT", 3}, {"RETRY", 4}, {"IGNORE", 5}, {"YES", 6}, {"NO", 7}};
    int button = 0;
    if (w.size() == 2) {
      std::string up;
      for (char c : w[1]) up += char(std::toupper(static_cast<unsigned char>(c)));
      for (const auto& a : kAnswers)
        if (up == a.name) button = a.id;
      long long v;
      if (!button && parseInt(w[1], 1, 7, &v)) button = int(v);
    }
    if (!button) {
      *error = "expected: answer OK|CANCEL|ABORT|RETRY|IGNORE|YES|NO";
      return false;
    }
    return dlgAnswer(button, 10000, error);
  }
  if (cmd == "close") {
    if (w.size() != 1) {
      *error = "expected: close";
      return false;
    }
    wmSettle(5000);
    PlatHandle t = platGetActiveWindow();
    if (!t) {
      std::lock_guard<std::mutex> g(wmLock);
      for (auto& [h, win] : wm.windows)
        if (win.parent == 0 && win.visible && (!t || h < t)) t = h;
    }
    if (t) platPostMessage(t, PLAT_WM_CLOSE, 0, 0);
    return true;
  }
  *error = "unknown command '" + cmd + "'";
  return false;
}

namespace {

std::string& g_scriptPath = *new std::string;

void runScript(void*) {
  std::ifstream in(g_scriptPath);
  if (!in) {
    std::fprintf(stderr, "zub: input script %s: cannot open\n", g_scriptPath.c_str());
    return;
  }
  wmSettle(5000);  // the first window paints before the first command
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    std::string error;
    if (!wmRunScriptLine(line, &error)) {
      std::fprintf(stderr, "zub: input script %s line %d: %s\n", g_scriptPath.c_str(), number, error.c_str());
      break;
    }
  }
  dlgScriptEnded();
}

// How many `answer` commands the script holds: message boxes wait for that
// many answers (counted before the script starts, so a box that comes first
// waits too).
int countAnswers(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> w = words(line);
    if (!w.empty() && w[0] == "answer") n++;
  }
  return n;
}

}  // namespace

void wmStartInputScript() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char* path = std::getenv("ZUB_INPUT");
    if (!path || !*path) return;
    g_scriptPath = path;
    dlgExpectAnswers(countAnswers(g_scriptPath));
    platThreadCreate(runScript, nullptr);
  });
}
