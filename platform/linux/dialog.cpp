// Message boxes and display queries. Until a windowing display driver exists
// every box goes through the headless driver: "Title: text" on standard error
// with terminal line ends, answered with the default button.
#include "platform/dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

bool platHeadless() {
  const char* video = std::getenv("ZUB_VIDEO");
  if (video && std::strcmp(video, "headless") == 0) return true;
  // No windowing driver is built in yet: every display is headless.
  return true;
}

int platDisplayColors() { return -1; }

void platShowWaitCursor(bool) {}

static int defaultButton(uint32_t flags) {
  static const int buttons[][3] = {
      {PLAT_IDOK, PLAT_IDOK, PLAT_IDOK},          // OK
      {PLAT_IDOK, PLAT_IDCANCEL, PLAT_IDCANCEL},  // OK, Cancel
      {3, 4, 5},                                  // Abort, Retry, Ignore
      {PLAT_IDYES, PLAT_IDNO, PLAT_IDCANCEL},     // Yes, No, Cancel
      {PLAT_IDYES, PLAT_IDNO, PLAT_IDNO},         // Yes, No
      {4, PLAT_IDCANCEL, PLAT_IDCANCEL},          // Retry, Cancel
  };
  uint32_t kind = flags & 0xF;
  uint32_t which = (flags >> 8) & 0xF;
  if (kind > 5) kind = 0;
  if (which > 2) which = 0;
  return buttons[kind][which];
}

// The text as a terminal shows it: "\r\n" (and a lone '\r') become '\n', and
// no line ends in blanks.
static std::string terminalText(const std::string& text) {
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

int platMessageBox(PlatHandle, const WString& text, const WString& title, uint32_t flags) {
  std::string line = platToUtf8(title) + ": " + terminalText(platToUtf8(text)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return defaultButton(flags);
}
