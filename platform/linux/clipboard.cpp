// The clipboard: one owner at a time (the thread that opened it), one byte
// block per format. Headless the blocks are the clipboard, inside this
// process. With the SDL display driver they mirror the desktop's clipboard:
// opening reads the desktop's text in as 16-bit text, and closing after a
// change hands the text (16-bit text when present, else 8-bit text taken as
// Latin-1; nothing: empty) to the desktop, so other programs can paste it.
#include "platform/clipboard.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/display.h"
#include "platform/linux/window_internal.h"
#include "platform/text.h"
#include "platform/thread.h"

#include "platform/lazy_library.h"

namespace {
std::mutex& g_lock = *new std::mutex;
std::map<uint32_t, std::vector<uint8_t>>& g_formats = *new std::map<uint32_t, std::vector<uint8_t>>;
bool g_open = false;
bool g_changed = false;  // emptied or set since it was opened
std::thread::id g_opener;

bool openedByMe() { return g_open && g_opener == std::this_thread::get_id(); }

bool desktop() { return std::strcmp(platDisplayDriverName(), "sdl") == 0; }

void readDesktop() {
  g_formats.clear();
  if (!SDL(SDL_HasClipboardText)()) return;
  char* utf8 = SDL(SDL_GetClipboardText)();
  if (!utf8) return;
  WString text = platFromUtf8(utf8, std::strlen(utf8));
  SDL(SDL_free)(utf8);
  std::vector<uint8_t>& wide = g_formats[PLAT_CF_UNICODETEXT];
  for (char16_t c : text) wide.push_back(uint8_t(c)), wide.push_back(uint8_t(c >> 8));
}

bool anyTopLevelWindow() {
  std::lock_guard<std::mutex> g(wmLock);
  for (auto& [h, w] : wm.windows)
    if (w.parent == 0) return true;
  return false;
}

// Another program asking for our text is answered from SDL's event handling.
// Once a window exists its message loop does that; before, this thread does,
// for as long as there is no window.
void serveUntilAWindowExists(void*) {
  while (!anyTopLevelWindow()) {
    SDL(SDL_PumpEvents)();
    platSleep(20);
  }
}

void writeDesktop() {
  WString text;
  auto wide = g_formats.find(PLAT_CF_UNICODETEXT);
  auto narrow = g_formats.find(PLAT_CF_TEXT);
  if (wide != g_formats.end())
    for (size_t i = 0; i + 1 < wide->second.size(); i += 2)
      text += char16_t(wide->second[i] | (wide->second[i + 1] << 8));
  else if (narrow != g_formats.end())
    for (uint8_t b : narrow->second) text += char16_t(b);
  size_t zero = text.find(u'\0');
  if (zero != WString::npos) text.resize(zero);
  SDL(SDL_SetClipboardText)(platToUtf8(text).c_str());
  static std::once_flag serving;
  std::call_once(serving, [] {
    if (!anyTopLevelWindow()) platThreadCreate(serveUntilAWindowExists, nullptr);
  });
}
}  // namespace

bool platClipboardOpen(PlatHandle) {
  bool fromDesktop = desktop();
  std::lock_guard<std::mutex> g(g_lock);
  if (g_open && g_opener != std::this_thread::get_id()) return false;
  if (!g_open && fromDesktop) readDesktop();
  g_open = true;
  g_changed = false;
  g_opener = std::this_thread::get_id();
  return true;
}

void platClipboardClose() {
  bool toDesktop = desktop();
  std::lock_guard<std::mutex> g(g_lock);
  if (!openedByMe()) return;
  if (g_changed && toDesktop) writeDesktop();
  g_open = false;
  g_changed = false;
}

bool platClipboardEmpty() {
  std::lock_guard<std::mutex> g(g_lock);
  if (!openedByMe()) return false;
  g_formats.clear();
  g_changed = true;
  return true;
}

bool platClipboardHas(uint32_t format) {
  std::lock_guard<std::mutex> g(g_lock);
  return g_formats.count(format) != 0;
}

bool platClipboardGet(uint32_t format, std::vector<uint8_t>* data) {
  std::lock_guard<std::mutex> g(g_lock);
  if (!openedByMe()) return false;
  auto it = g_formats.find(format);
  if (it == g_formats.end()) return false;
  *data = it->second;
  return true;
}

bool platClipboardSet(uint32_t format, const void* data, size_t bytes) {
  std::lock_guard<std::mutex> g(g_lock);
  if (!openedByMe()) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  g_formats[format].assign(p, p + bytes);
  g_changed = true;
  return true;
}
