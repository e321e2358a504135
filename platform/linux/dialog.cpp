// Message boxes and display queries. With the SDL display driver a box is a
// modal desktop message box with the buttons its type asks for. Headless, a
// box prints "Title: text" on standard error with terminal line ends and
// answers with its default button, or, when the input script holds `answer`
// commands, waits for the script to answer it.
#include "platform/dialog.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/display.h"
#include "platform/linux/dialog_internal.h"
#include "platform/text.h"

#include "platform/lazy_library.h"

// Starts the input script named by ZUB_INPUT, once (input_script.cpp).
void wmStartInputScript();

bool platHeadless() { return std::strcmp(platDisplayDriverName(), "headless") == 0; }

int platDisplayColors() { return -1; }

void platShowWaitCursor(bool) {}

namespace {

struct BoxButton {
  int id;
  const char* label;
};
// The buttons of each box type (low nibble of the flags), left to right.
const std::vector<BoxButton> kButtons[] = {
    {{PLAT_IDOK, "OK"}},
    {{PLAT_IDOK, "OK"}, {PLAT_IDCANCEL, "Cancel"}},
    {{3, "Abort"}, {4, "Retry"}, {5, "Ignore"}},
    {{PLAT_IDYES, "Yes"}, {PLAT_IDNO, "No"}, {PLAT_IDCANCEL, "Cancel"}},
    {{PLAT_IDYES, "Yes"}, {PLAT_IDNO, "No"}},
    {{4, "Retry"}, {PLAT_IDCANCEL, "Cancel"}},
};

const std::vector<BoxButton>& buttonsOf(uint32_t flags) {
  uint32_t kind = flags & 0xF;
  return kButtons[kind > 5 ? 0 : kind];
}

int defaultButton(uint32_t flags) {
  const std::vector<BoxButton>& b = buttonsOf(flags);
  uint32_t which = (flags >> 8) & 0xF;
  return b[which < b.size() ? which : 0].id;
}

bool hasButton(uint32_t flags, int id) {
  for (const BoxButton& b : buttonsOf(flags))
    if (b.id == id) return true;
  return false;
}

// The text as a terminal shows it: "\r\n" (and a lone '\r') become '\n', and
// no line ends in blanks.
std::string terminalText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      c = '\n';
    }
    if (c == '\n')
      while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    out += c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t' || out.back() == '\n')) out.pop_back();
  return out;
}

// A modal desktop box; Escape and closing the box give Cancel when the box
// has it, else its default button.
int sdlMessageBox(const WString& text, const WString& title, uint32_t flags) {
  const std::vector<BoxButton>& buttons = buttonsOf(flags);
  int fallback = hasButton(flags, PLAT_IDCANCEL) ? PLAT_IDCANCEL : defaultButton(flags);
  std::vector<SDL_MessageBoxButtonData> data;
  for (const BoxButton& b : buttons) {
    SDL_MessageBoxButtonData d{};
    d.buttonid = b.id;
    d.text = b.label;
    if (b.id == defaultButton(flags)) d.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (b.id == fallback) d.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back(d);
  }
  uint32_t icon = flags & 0xF0;
  std::string t = platToUtf8(title), m;
  for (char c : platToUtf8(text))
    if (c != '\r') m += c;
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT | (icon == PLAT_MB_ICONHAND          ? SDL_MESSAGEBOX_ERROR
                                                      : icon == PLAT_MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                                                                        : SDL_MESSAGEBOX_INFORMATION);
  box.title = t.c_str();
  box.message = m.c_str();
  box.numbuttons = int(data.size());
  box.buttons = data.data();
  int chosen = -1;
  if (SDL(SDL_ShowMessageBox)(&box, &chosen) != 0 || chosen < 0) return fallback;
  return chosen;
}

// Headless boxes and the script's answers.
std::mutex& g_lock = *new std::mutex;
std::condition_variable& g_changed = *new std::condition_variable;
int g_answersLeft = 0;       // `answer` commands the script has not run yet
bool g_boxShowing = false;
uint32_t g_boxFlags = 0;
int g_answer = 0;            // set by the script for the box showing

int headlessMessageBox(const WString& text, const WString& title, uint32_t flags) {
  std::string line = platToUtf8(title) + ": " + terminalText(platToUtf8(text)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  wmStartInputScript();  // a box may come before any window
  std::unique_lock<std::mutex> lk(g_lock);
  if (g_answersLeft <= 0 || g_boxShowing) return defaultButton(flags);
  g_boxShowing = true;
  g_boxFlags = flags;
  g_answer = 0;
  g_changed.notify_all();
  g_changed.wait(lk, [] { return g_answer != 0 || g_answersLeft <= 0; });
  int answer = g_answer ? g_answer : defaultButton(flags);
  g_boxShowing = false;
  g_answer = 0;
  g_changed.notify_all();
  return answer;
}

}  // namespace

int platMessageBox(PlatHandle, const WString& text, const WString& title, uint32_t flags) {
  if (!platHeadless()) return sdlMessageBox(text, title, flags);
  return headlessMessageBox(text, title, flags);
}

void dlgExpectAnswers(int count) {
  std::lock_guard<std::mutex> g(g_lock);
  g_answersLeft = count;
}

void dlgScriptEnded() {
  std::lock_guard<std::mutex> g(g_lock);
  g_answersLeft = 0;
  g_changed.notify_all();
}

bool dlgAnswer(int button, uint32_t timeoutMs, std::string* error) {
  std::unique_lock<std::mutex> lk(g_lock);
  if (!g_changed.wait_for(lk, std::chrono::milliseconds(timeoutMs), [] { return g_boxShowing && !g_answer; })) {
    *error = "no message box to answer";
    return false;
  }
  if (!hasButton(g_boxFlags, button)) {
    *error = "the message box has no such button";
    return false;
  }
  g_answer = button;
  g_answersLeft--;
  // The next `answer` waits until the box has taken this one (g_answer back
  // to 0) and the next box shows.
  g_changed.notify_all();
  return true;
}
