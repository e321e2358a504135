// An in-process clipboard: one owner at a time (the thread that opened it),
// one byte block per format.
#include "platform/clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace {
std::mutex& g_lock = *new std::mutex;
std::map<uint32_t, std::vector<uint8_t>>& g_formats = *new std::map<uint32_t, std::vector<uint8_t>>;
bool g_open = false;
std::thread::id g_opener;

bool openedByMe() { return g_open && g_opener == std::this_thread::get_id(); }
}  // namespace

bool platClipboardOpen(PlatHandle) {
  std::lock_guard<std::mutex> g(g_lock);
  if (g_open && g_opener != std::this_thread::get_id()) return false;
  g_open = true;
  g_opener = std::this_thread::get_id();
  return true;
}

void platClipboardClose() {
  std::lock_guard<std::mutex> g(g_lock);
  if (openedByMe()) g_open = false;
}

bool platClipboardEmpty() {
  std::lock_guard<std::mutex> g(g_lock);
  if (!openedByMe()) return false;
  g_formats.clear();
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
  return true;
}
