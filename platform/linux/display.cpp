// Choosing the display driver, the screen size, screenshots, and the headless
// driver: windows are back buffers composited onto a virtual screen on
// demand; input comes from the input script (input_script.cpp).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/display.h"
#include "platform/linux/window_internal.h"

// The SDL driver (display_sdl.cpp): null when SDL cannot start.
const WmDriver* wmSdlDriver();
// What the SDL window of a top-level window shows, from any thread.
bool wmSdlReadbackAnyThread(PlatHandle top, GfxSurface* out, uint32_t timeoutMs);
// Starts the input script named by ZUB_INPUT, once (input_script.cpp).
void wmStartInputScript();

namespace {

int g_cmdWidth = 0, g_cmdHeight = 0;

bool parseSize(const char* s, int* w, int* h) {
  if (!s) return false;
  char* end;
  long a = std::strtol(s, &end, 10);
  if (end == s || (*end != 'x' && *end != 'X')) return false;
  const char* second = end + 1;
  long b = std::strtol(second, &end, 10);
  if (end == second || *end != 0) return false;
  if (a < 1 || b < 1 || a > PLAT_MAX_SURFACE_SIDE || b > PLAT_MAX_SURFACE_SIDE) return false;
  *w = int(a), *h = int(b);
  return true;
}

void headlessChanged(PlatHandle) { wmStartInputScript(); }
void headlessDestroyed(PlatHandle) {}
void headlessPresent(PlatHandle) {}
void headlessCursor(PlatHandle) {}
void headlessWait(std::unique_lock<std::mutex>& lk, WmQueue* q, int timeoutMs) {
  if (timeoutMs < 0) q->wake.wait(lk);
  else q->wake.wait_for(lk, std::chrono::milliseconds(timeoutMs));
}
void headlessWake(WmQueue*) {}

const WmDriver kHeadless = {"headless", headlessChanged, headlessDestroyed, headlessPresent,
                            headlessCursor, headlessWait, headlessWake};

const WmDriver* chooseDriver() {
  const char* v = std::getenv("ZUB_VIDEO");
  bool wantSdl;
  if (v && std::strcmp(v, "headless") == 0) wantSdl = false;
  else if (v && std::strcmp(v, "sdl") == 0) wantSdl = true;
  else wantSdl = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
                 (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
  if (wantSdl)
    if (const WmDriver* d = wmSdlDriver()) return d;
  return &kHeadless;
}

}  // namespace

const WmDriver& wmDriver() {
  static const WmDriver* d = chooseDriver();
  return *d;
}

const char* platDisplayDriverName() { return wmDriver().name; }

void platSetScreenSize(int width, int height) {
  if (width > 0 && height > 0 && width <= PLAT_MAX_SURFACE_SIDE && height <= PLAT_MAX_SURFACE_SIDE)
    g_cmdWidth = width, g_cmdHeight = height;
}

// The desktop's size under SDL (display_sdl.cpp); false when unknown.
bool wmSdlScreenSize(int* w, int* h);

static void screenSize(int* w, int* h) {
  if (g_cmdWidth > 0) {
    *w = g_cmdWidth, *h = g_cmdHeight;
    return;
  }
  if (parseSize(std::getenv("ZUB_SCREEN"), w, h)) return;
  if (std::strcmp(wmDriver().name, "sdl") == 0 && wmSdlScreenSize(w, h)) return;
  *w = 480, *h = 640;
}

int platScreenWidth() {
  int w, h;
  screenSize(&w, &h);
  return w;
}

int platScreenHeight() {
  int w, h;
  screenSize(&w, &h);
  return h;
}

bool platScreenshot(const WString& windowTitle, const std::string& pngPath) {
  GfxSurface shot;
  if (windowTitle.empty()) {
    if (!gfxSurfaceInit(&shot, platScreenWidth(), platScreenHeight())) return false;
    std::fill(shot.own.begin(), shot.own.end(), 0xFF3A6EA5u);  // the desktop
    wmCompose(&shot);
    return gfxWritePng(pngPath, shot);
  }
  PlatHandle window = 0;
  PlatRect inset{};
  {
    std::lock_guard<std::mutex> g(wmLock);
    WmWindow* found = nullptr;
    for (auto& [h, w] : wm.windows)
      if (w.parent == 0 && w.back && wmSameName(w.title, windowTitle) && (!found || h < found->handle)) found = &w;
    if (!found) return false;
    window = found->handle;
    inset = wmClientInsetLocked(*found);
    shot.width = found->back->width, shot.height = found->back->height, shot.stride = found->back->stride;
    shot.own.assign(found->back->pixels, found->back->pixels + found->back->stride * size_t(found->back->height));
    shot.pixels = shot.own.data();
  }
  if (std::strcmp(wmDriver().name, "sdl") == 0) {
    // The frame is ours; the client area is what the SDL window shows, read
    // back from its renderer, so the picture proves what reached the screen.
    GfxSurface shown;
    if (!wmSdlReadbackAnyThread(window, &shown, 5000)) return false;
    int cw = std::min(shown.width, shot.width - inset.left - inset.right);
    int ch = std::min(shown.height, shot.height - inset.top - inset.bottom);
    for (int y = 0; y < ch && cw > 0; y++) std::copy(shown.row(y), shown.row(y) + cw, shot.row(y + inset.top) + inset.left);
  }
  return gfxWritePng(pngPath, shot);
}
