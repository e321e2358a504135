// The visible side of the window manager: geometry (outer and client
// rectangles with a simple caption and border), show states, z-order,
// activation, focus, capture, key state and cursors, and painting: update
// regions, WM_PAINT, BeginPaint/EndPaint, window contexts over each top-level
// window's back buffer with siblings and children clipped out.
#include <algorithm>
#include <climits>

#include "platform/display.h"
#include "platform/linux/window_internal.h"

namespace {

using Lock = std::lock_guard<std::mutex>;

// Right and bottom are summed in 64 bits and clamped, so x + width cannot overflow: x = INT_MAX -
// 10 with width 100 gives right INT_MAX.
PlatRect outerOf(const WmWindow& w) {
  return PlatRect{w.x, w.y, int(std::clamp<long long>((long long)w.x + w.width, INT_MIN, INT_MAX)),
                  int(std::clamp<long long>((long long)w.y + w.height, INT_MIN, INT_MAX))};
}

// A caption needs every bit of PLAT_WS_CAPTION; a border needs either PLAT_WS_BORDER or
// PLAT_WS_THICKFRAME.
bool hasCaption(uint32_t style) { return (style & PLAT_WS_CAPTION) == PLAT_WS_CAPTION; }
bool hasBorder(uint32_t style) { return (style & (PLAT_WS_BORDER | PLAT_WS_THICKFRAME)) != 0; }

// Origin of a window's outer rectangle in its top-level window's back buffer.
PlatPoint originInTopLocked(WmWindow* w) {
  PlatPoint p{0, 0};
  // Each step adds the window's position and its parent's client insets, then moves up; the
  // top-level window's own x and y are screen coordinates and are not added. A child at (5, 7)
  // directly inside a top-level window with insets left L and top T gets (5 + L, 7 + T).
  for (int depth = 0; w && w->parent != 0 && depth < 1000; depth++) {
    WmWindow* parent = wmWindowLocked(w->parent);
    if (!parent) break;
    PlatRect in = wmClientInsetLocked(*parent);
    p.x += w->x + in.left;
    p.y += w->y + in.top;
    w = parent;
  }
  return p;
}

// Screen position of a window's client origin.
PlatPoint clientOnScreenLocked(WmWindow* w) {
  WmWindow* top = wmTopLevelLocked(w);
  PlatPoint o = originInTopLocked(w);
  PlatRect in = wmClientInsetLocked(*w);
  // Screen position of the top-level window, plus the window's offset in its buffer, plus the
  // window's own frame insets.
  return PlatPoint{top->x + o.x + in.left, top->y + o.y + in.top};
}

bool shownLocked(WmWindow* w) {
  for (int depth = 0; w && depth < 1000; depth++) {
    // Any hidden or minimized window on the way up hides everything below it; a missing parent
    // also counts as not shown.
    if (!w->visible || w->minimized) return false;
    if (w->parent == 0) return true;
    w = wmWindowLocked(w->parent);
  }
  return false;
}

std::vector<WmWindow*> childrenLocked(PlatHandle parent) {
  std::vector<WmWindow*> out;
  for (auto& [h, w] : wm.windows)
    if (w.parent == parent) out.push_back(&w);
  // Non-topmost windows sort before topmost ones, then by z, so the last element is the frontmost.
  std::sort(out.begin(), out.end(), [](WmWindow* a, WmWindow* b) {
    if (a->topmost != b->topmost) return !a->topmost;
    return a->z < b->z;
  });
  return out;  // back to front
}

// The back buffer of a top-level window, sized to it.
void ensureBackLocked(WmWindow* top) {
  // The buffer is at least 1 x 1 even for a zero-sized window, and at most PLAT_MAX_SURFACE_SIDE a
  // side.
  int w = std::clamp(top->width, 1, PLAT_MAX_SURFACE_SIDE), h = std::clamp(top->height, 1, PLAT_MAX_SURFACE_SIDE);
  // A buffer of the right size is kept with its pixels; any other size gets a new one.
  if (top->back && top->back->width == w && top->back->height == h) return;
  auto s = std::make_shared<GfxSurface>();
  // If the new buffer cannot be made, the old one (or none) stays; callers test top->back.
  if (!gfxSurfaceInit(s.get(), w, h)) return;
  // The new buffer starts white and none of the old pixels are copied, so the frame is redrawn.
  std::fill(s->own.begin(), s->own.end(), 0xFFFFFFFFu);
  top->back = s;
  top->frameDirty = true;
}

void invalidateLocked(WmWindow* w, const PlatRect* r, bool erase, bool children) {
  PlatRect in = wmClientInsetLocked(*w);
  // When the frame does not fit, the insets are zero and the whole outer size counts as client
  // area.
  PlatRect client{0, 0, w->width - in.left - in.right, w->height - in.top - in.bottom};
  PlatRect part = client;
  // A given rectangle is clipped to the client area; one wholly outside it invalidates nothing.
  if (r && !platIntersectRect(&part, *r, client)) return;
  if (platRectEmpty(part)) return;
  w->update = gfxRegionCombine(w->update, gfxRegionRect(part), PLAT_RGN_OR);
  // erase only ever turns on here; a later request without erase leaves a pending one in place
  // until platBeginPaint clears it.
  if (erase) w->erase = true;
  if (w->owner) w->owner->wake.notify_all();
  // A driver thread waits inside the driver rather than on the condition variable, so the driver
  // is woken as well.
  if (w->owner && w->owner->driverThread) wmDriver().wake(w->owner);
  if (!children) return;
  // Each child gets the part it overlaps, moved into its outer and then its client coordinates:
  // part (0, 0, 100, 100) and a child at (10, 20) sized 50 x 50 with insets 1 give (10, 20, 60,
  // 70), then (0, 0, 50, 50), then (-1, -1, 49, 49), which the recursive call clips.
  for (WmWindow* c : childrenLocked(w->handle)) {
    PlatRect cr = outerOf(*c);
    PlatRect inter;
    if (!platIntersectRect(&inter, cr, part)) continue;
    PlatRect local{inter.left - c->x, inter.top - c->y, inter.right - c->x, inter.bottom - c->y};
    PlatRect cin = wmClientInsetLocked(*c);
    local.left -= cin.left, local.right -= cin.left, local.top -= cin.top, local.bottom -= cin.top;
    invalidateLocked(c, &local, erase, true);
  }
}

void sendLater(PlatHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  platSendMessage(window, msg, wParam, lParam);
}

// Each value is cut to 16 bits, x in the low word and y in the high one: (3, -1) gives 0xFFFF0003.
intptr_t packPoint(int x, int y) { return intptr_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); }

// Changes the outer rectangle and tells the window; top-level changes go
// to the driver.
bool placeWindow(PlatHandle window, int x, int y, int width, int height, bool move, bool size) {
  bool moved, sized, top;
  PlatHandle topHandle;
  int cw, ch, cx, cy;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return false;
    width = std::max(0, width), height = std::max(0, height);
    moved = move && (w->x != x || w->y != y);
    sized = size && (w->width != width || w->height != height);
    if (move) w->x = x, w->y = y;
    if (size) w->width = std::min(width, PLAT_MAX_SURFACE_SIDE), w->height = std::min(height, PLAT_MAX_SURFACE_SIDE);
    top = w->parent == 0;
    WmWindow* t = wmTopLevelLocked(w);
    topHandle = t->handle;
    // Only a top-level window owns a back buffer, so a child's resize makes none.
    if (sized && top) ensureBackLocked(w);
    PlatRect in = wmClientInsetLocked(*w);
    // WM_SIZE carries the client size, WM_MOVE the client origin in the parent's client or screen
    // coordinates.
    cw = w->width - in.left - in.right, ch = w->height - in.top - in.bottom;
    cx = w->x + in.left, cy = w->y + in.top;
    if (moved || sized) {
      t->frameDirty = true;
      // The whole top-level window is repainted with erase, since a moved child uncovers parts of
      // its parent and siblings.
      invalidateLocked(t, nullptr, true, true);
    }
  }
  if (moved) sendLater(window, PLAT_WM_MOVE, 0, packPoint(cx, cy));
  if (sized) sendLater(window, PLAT_WM_SIZE, PLAT_SIZE_RESTORED, packPoint(std::max(0, cw), std::max(0, ch)));
  if ((moved || sized)) wmDriver().windowChanged(topHandle);
  return true;
}

// With the lock released: sends the focus and activation messages.
void changeFocus(PlatHandle oldFocus, PlatHandle newFocus) {
  if (oldFocus == newFocus) return;
  if (oldFocus && platIsWindow(oldFocus)) platSendMessage(oldFocus, PLAT_WM_KILLFOCUS, newFocus, 0);
  if (newFocus && platIsWindow(newFocus)) platSendMessage(newFocus, PLAT_WM_SETFOCUS, oldFocus, 0);
}

}  // namespace

PlatRect wmClientInsetLocked(const WmWindow& w) {
  // A border or caption gives PLAT_BORDER_WIDTH on every side; a caption adds PLAT_CAPTION_HEIGHT
  // to the top.
  int b = hasBorder(w.style) || hasCaption(w.style) ? PLAT_BORDER_WIDTH : 0;
  int c = hasCaption(w.style) ? PLAT_CAPTION_HEIGHT : 0;
  PlatRect r{b, b + c, b, b};
  // A window too small for its frame keeps an empty client area.
  if (w.width < r.left + r.right || w.height < r.top + r.bottom) return PlatRect{0, 0, 0, 0};
  return r;
}

WmWindow* wmTopLevelLocked(WmWindow* w) {
  for (int depth = 0; w && w->parent != 0 && depth < 1000; depth++) {
    WmWindow* p = wmWindowLocked(w->parent);
    if (!p) break;
    w = p;
  }
  return w;
}

PlatHandle wmPaintDueLocked(WmQueue* q, PlatHandle filter) {
  // Parents before children: a child painted first would be painted over.
  PlatHandle best = 0;
  int bestDepth = INT_MAX;
  for (auto& [h, w] : wm.windows) {
    // Candidates belong to q, have something to paint, are not being destroyed, and are shown
    // along with all their ancestors.
    if (w.owner != q || w.update.rects.empty() || w.destroying || !shownLocked(&w)) continue;
    if (filter != 0) {
      PlatHandle a = h;
      int guard = 0;
      // With a filter, a window counts only if the filter is the window itself or one of its
      // ancestors.
      while (a != 0 && a != filter && guard++ < 1000) {
        WmWindow* x = wmWindowLocked(a);
        a = x ? x->parent : 0;
      }
      if (a != filter) continue;
    }
    int depth = 0;
    for (WmWindow* a = &w; a->parent != 0 && depth < 1000; depth++) {
      a = wmWindowLocked(a->parent);
      if (!a) break;
    }
    // The shallowest window wins, ties going to the lower handle so the choice does not depend on
    // the map's order: a dirty top-level window (depth 0) is painted before its dirty child (depth
    // 1).
    if (depth < bestDepth || (depth == bestDepth && h < best)) best = h, bestDepth = depth;
  }
  return best;
}

bool wmWindowSurface(PlatHandle window, bool whole, std::shared_ptr<GfxSurface>* surface, PlatRect* client,
                     GfxRegion* visible) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w || !shownLocked(w)) return false;
  WmWindow* top = wmTopLevelLocked(w);
  // A shown window with no buffer yet gets one here.
  ensureBackLocked(top);
  if (!top->back) return false;
  *surface = top->back;
  PlatPoint o = originInTopLocked(w);
  PlatRect in = wmClientInsetLocked(*w);
  if (whole) in = PlatRect{};
  *client = PlatRect{o.x + in.left, o.y + in.top, o.x + w->width - in.right, o.y + w->height - in.bottom};
  if (whole) {
    *visible = gfxRegionRect(*client);
    return true;
  }
  // Visible: the client area within every ancestor's client area, less the
  // children of the window and the siblings in front of it and of each
  // ancestor.
  GfxRegion vis = gfxRegionRect(*client);
  for (WmWindow* c : childrenLocked(w->handle)) {
    if (!c->visible || c->minimized) continue;
    // Children's positions are relative to this window's client area, so they are offset by its
    // client origin in the buffer.
    PlatRect r{client->left + c->x, client->top + c->y, client->left + c->x + c->width, client->top + c->y + c->height};
    vis = gfxRegionCombine(vis, gfxRegionRect(r), PLAT_RGN_DIFF);
  }
  // At each level up, the region is cut to the parent's client area and loses every visible
  // sibling in front of the window or ancestor just passed.
  for (WmWindow* a = w; a->parent != 0;) {
    WmWindow* p = wmWindowLocked(a->parent);
    if (!p) break;
    PlatPoint po = originInTopLocked(p);
    PlatRect pin = wmClientInsetLocked(*p);
    PlatRect pc{po.x + pin.left, po.y + pin.top, po.x + p->width - pin.right, po.y + p->height - pin.bottom};
    vis = gfxRegionCombine(vis, gfxRegionRect(pc), PLAT_RGN_AND);
    bool above = false;
    // childrenLocked is back to front, so siblings listed after a are in front of it; above turns
    // on when a is reached.
    for (WmWindow* s : childrenLocked(p->handle)) {
      if (s == a) {
        above = true;
        continue;
      }
      if (!above || !s->visible || s->minimized) continue;
      PlatRect r{pc.left + s->x, pc.top + s->y, pc.left + s->x + s->width, pc.top + s->y + s->height};
      vis = gfxRegionCombine(vis, gfxRegionRect(r), PLAT_RGN_DIFF);
    }
    a = p;
  }
  *visible = std::move(vis);
  return true;
}

void wmWindowDrawn(PlatHandle window) {
  PlatHandle top = 0;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return;
    top = wmTopLevelLocked(w)->handle;
  }
  wmDriver().present(top);
}

bool wmCompose(GfxSurface* screen) {
  Lock g(wmLock);
  // Back to front, so windows copied later cover earlier ones; topmost windows come last.
  std::vector<WmWindow*> tops = childrenLocked(0);
  for (WmWindow* t : tops) {
    if (!t->visible || t->minimized || !t->back) continue;
    const GfxSurface& b = *t->back;
    for (int y = 0; y < b.height; y++) {
      long long sy = (long long)t->y + y;
      if (sy < 0 || sy >= screen->height) continue;
      long long x0 = std::max<long long>(0, t->x), x1 = std::min<long long>(screen->width, (long long)t->x + b.width);
      if (x0 >= x1) continue;
      // Copies only the part of the row on screen: with t->x = -10, x0 is 0 and copying starts at
      // buffer column 10.
      std::copy(b.row(y) + (x0 - t->x), b.row(y) + (x1 - t->x), screen->row(int(sy)) + x0);
    }
  }
  return true;
}

void wmNoteKey(int vk, bool down) {
  Lock g(wmLock);
  uint8_t& k = wm.keys[vk & 255];
  // The toggle bit flips on a press only when the key was up, so a held key's repeats do not
  // toggle: starting at 0, down gives 0x81, up 0x01, down 0x80, up 0x00.
  if (down && !(k & 0x80)) k ^= 1;  // toggles on each press
  k = uint8_t(down ? (k | 0x80) : (k & ~0x80));
}

// ---- Public calls.

bool platShowWindow(PlatHandle window, int command) {
  bool was, sizeChanged = false, activate = false;
  PlatHandle top = 0;
  int cw = 0, ch = 0;
  uint32_t sizeType = PLAT_SIZE_RESTORED;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return false;
    // was is the previous visibility, which is also the return value.
    was = w->visible;
    switch (command) {
      case PLAT_SW_HIDE: w->visible = false; break;
      case PLAT_SW_MINIMIZE:
        w->visible = true, w->minimized = true, sizeType = PLAT_SIZE_MINIMIZED, sizeChanged = true;
        break;
      case PLAT_SW_MAXIMIZE:
        if (!w->maximized) {
          // The restore rectangle is saved only on the first maximize, so maximizing twice keeps
          // the original size.
          w->restore = outerOf(*w);
          w->maximized = true;
          if (w->parent == 0) {
            w->x = 0, w->y = 0, w->width = platScreenWidth(), w->height = platScreenHeight();
            ensureBackLocked(w);
          }
        }
        w->visible = true, w->minimized = false, sizeType = PLAT_SIZE_MAXIMIZED, sizeChanged = true;
        activate = true;
        break;
      case PLAT_SW_RESTORE:
        if (w->maximized) {
          w->x = w->restore.left, w->y = w->restore.top;
          w->width = w->restore.right - w->restore.left, w->height = w->restore.bottom - w->restore.top;
          if (w->parent == 0) ensureBackLocked(w);
        }
        // Computed before the flags are cleared, so only leaving a minimized or maximized state
        // counts as a size change.
        sizeChanged = w->maximized || w->minimized;
        w->visible = true, w->minimized = false, w->maximized = false;
        activate = true;
        break;
      case PLAT_SW_SHOWNA: w->visible = true; break;
      default: w->visible = true, activate = true; break;
    }
    if (w->visible && !was) w->z = wm.zNext++;
    if (w->parent == 0 && w->visible) ensureBackLocked(w);  // a shown window has pixels
    WmWindow* t = wmTopLevelLocked(w);
    top = t->handle;
    t->frameDirty = true;
    // Only the parent's area under the child, in the parent's client coordinates, is invalidated,
    // without descending into its other children.
    if (w->parent != 0 && w->visible != was) {
      // A child shown or hidden changes what its parent shows.
      WmWindow* p = wmWindowLocked(w->parent);
      if (p) {
        PlatRect r = outerOf(*w);
        invalidateLocked(p, &r, true, false);
      }
    }
    if (w->visible && !w->minimized) invalidateLocked(w, nullptr, true, true);
    PlatRect in = wmClientInsetLocked(*w);
    cw = std::max(0, w->width - in.left - in.right), ch = std::max(0, w->height - in.top - in.bottom);
    activate = activate && w->parent == 0;
  }
  // WM_SHOWWINDOW is sent only when visibility changes, with wParam 1 for shown and 0 for hidden.
  if (was != (command != PLAT_SW_HIDE)) platSendMessage(window, PLAT_WM_SHOWWINDOW, command != PLAT_SW_HIDE, 0);
  if (sizeChanged) platSendMessage(window, PLAT_WM_SIZE, sizeType, packPoint(cw, ch));
  if (activate) platSetActiveWindow(window);
  if (command == PLAT_SW_HIDE) {
    Lock g(wmLock);
    if (wm.active == window) wm.active = 0;
  }
  wmDriver().windowChanged(top);
  return was;
}

bool platIsWindowVisible(PlatHandle window) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  return w && shownLocked(w);
}

bool platMoveWindow(PlatHandle window, int x, int y, int width, int height, bool) {
  return placeWindow(window, x, y, width, height, true, true);
}

bool platSetWindowPos(PlatHandle window, PlatHandle insertAfter, int x, int y, int width, int height,
                      uint32_t flags) {
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return false;
    if (!(flags & PLAT_SWP_NOZORDER)) {
      // A new highest z brings a window to the front of its group; PLAT_HWND_BOTTOM sets 0, behind
      // all; after a window whose z is 7, this one gets 6.
      if (insertAfter == PLAT_HWND_TOPMOST) w->topmost = true, w->z = wm.zNext++;
      else if (insertAfter == PLAT_HWND_NOTOPMOST) w->topmost = false, w->z = wm.zNext++;
      else if (insertAfter == PLAT_HWND_TOP) w->z = wm.zNext++;
      else if (insertAfter == PLAT_HWND_BOTTOM) w->z = 0;
      else if (WmWindow* a = wmWindowLocked(insertAfter)) w->z = a->z > 0 ? a->z - 1 : 0;
      WmWindow* t = wmTopLevelLocked(w);
      invalidateLocked(t, nullptr, true, true);
    }
  }
  // PLAT_SWP_NOMOVE and PLAT_SWP_NOSIZE turn off the matching part of placeWindow.
  if (!placeWindow(window, x, y, width, height, !(flags & PLAT_SWP_NOMOVE), !(flags & PLAT_SWP_NOSIZE))) return false;
  if (flags & PLAT_SWP_SHOWWINDOW) platShowWindow(window, (flags & PLAT_SWP_NOACTIVATE) ? PLAT_SW_SHOWNA : PLAT_SW_SHOW);
  if (flags & PLAT_SWP_HIDEWINDOW) platShowWindow(window, PLAT_SW_HIDE);
  PlatHandle top = 0;
  {
    Lock g(wmLock);
    if (WmWindow* w = wmWindowLocked(window)) top = wmTopLevelLocked(w)->handle;
  }
  if (top) wmDriver().windowChanged(top);
  return true;
}

PlatHandle platGetParent(PlatHandle window) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  return w ? w->parent : 0;
}

bool platGetWindowRect(PlatHandle window, PlatRect* r) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w || !r) return false;
  WmWindow* top = wmTopLevelLocked(w);
  PlatPoint o = originInTopLocked(w);
  *r = PlatRect{top->x + o.x, top->y + o.y, top->x + o.x + w->width, top->y + o.y + w->height};
  return true;
}

bool platGetClientRect(PlatHandle window, PlatRect* r) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w || !r) return false;
  PlatRect in = wmClientInsetLocked(*w);
  *r = PlatRect{0, 0, std::max(0, w->width - in.left - in.right), std::max(0, w->height - in.top - in.bottom)};
  return true;
}

bool platScreenToClient(PlatHandle window, PlatPoint* p) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w || !p) return false;
  PlatPoint o = clientOnScreenLocked(w);
  p->x -= o.x, p->y -= o.y;
  return true;
}

bool platClientToScreen(PlatHandle window, PlatPoint* p) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w || !p) return false;
  PlatPoint o = clientOnScreenLocked(w);
  p->x += o.x, p->y += o.y;
  return true;
}

bool platAdjustWindowRectEx(PlatRect* r, uint32_t style, bool, uint32_t) {
  if (!r) return false;
  WmWindow probe;
  probe.style = style;
  // A huge probe keeps the too-small rule from zeroing the insets, and being outside the table it
  // needs no wmLock. With a caption, client (0, 0, 100, 100) becomes (-B, -(B + C), 100 + B, 100 +
  // B), B being the border width and C the caption height.
  probe.width = probe.height = INT_MAX / 2;
  PlatRect in = wmClientInsetLocked(probe);
  r->left -= in.left, r->top -= in.top, r->right += in.right, r->bottom += in.bottom;
  return true;
}

int platGetSystemMetrics(int index) {
  switch (index) {
    case PLAT_SM_CXSCREEN: return platScreenWidth();
    case PLAT_SM_CYSCREEN: return platScreenHeight();
    case PLAT_SM_CXVSCROLL: case PLAT_SM_CYHSCROLL: return 13;
    case PLAT_SM_CYCAPTION: return PLAT_CAPTION_HEIGHT;
    case PLAT_SM_CXBORDER: case PLAT_SM_CYBORDER: return PLAT_BORDER_WIDTH;
    case PLAT_SM_CXICON: case PLAT_SM_CYICON: case PLAT_SM_CXCURSOR: case PLAT_SM_CYCURSOR: return 32;
    case PLAT_SM_CXSMICON: case PLAT_SM_CYSMICON: return 16;
    default: return 0;
  }
}

PlatHandle platWindowFromPoint(PlatPoint p) {
  Lock g(wmLock);
  PlatHandle found = 0;
  // Each level is scanned front to back; on a hit the search descends into that window's children
  // with the origin moved to its client origin, so the deepest window under the point is returned.
  std::vector<WmWindow*> level = childrenLocked(0);
  PlatPoint origin{0, 0};  // client origin of the parent on the screen
  for (int depth = 0; depth < 1000; depth++) {
    WmWindow* hit = nullptr;
    for (auto it = level.rbegin(); it != level.rend(); ++it) {  // front to back
      WmWindow* w = *it;
      if (!w->visible || w->minimized) continue;
      long long x = (long long)p.x - origin.x - w->x, y = (long long)p.y - origin.y - w->y;
      // Hits are tested against the outer rectangle, so a point on a child's frame returns the
      // child.
      if (x >= 0 && y >= 0 && x < w->width && y < w->height) {
        hit = w;
        break;
      }
    }
    if (!hit) break;
    found = hit->handle;
    PlatRect in = wmClientInsetLocked(*hit);
    origin.x += hit->x + in.left, origin.y += hit->y + in.top;
    level = childrenLocked(hit->handle);
  }
  return found;
}

PlatHandle platSetActiveWindow(PlatHandle window) {
  PlatHandle old, oldFocus;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return 0;
    w = wmTopLevelLocked(w);
    window = w->handle;
    old = wm.active;
    if (old == window) return old;
    wm.active = window;
    wm.foreground = window;
    // Activation brings the window to the front and gives it the focus.
    w->z = wm.zNext++;
    oldFocus = wm.focus;
    wm.focus = window;
  }
  // The old window gets WM_ACTIVATE 0 with the new one in lParam; the new one gets 1 with the old.
  if (old && platIsWindow(old)) platSendMessage(old, PLAT_WM_ACTIVATE, 0, intptr_t(window));
  platSendMessage(window, PLAT_WM_ACTIVATE, 1, intptr_t(old));
  changeFocus(oldFocus, window);
  wmDriver().windowChanged(window);
  return old;
}

PlatHandle platGetActiveWindow() {
  Lock g(wmLock);
  return wm.active;
}

PlatHandle platSetFocus(PlatHandle window) {
  PlatHandle old;
  {
    Lock g(wmLock);
    if (window != 0 && !wmWindowLocked(window)) return 0;
    old = wm.focus;
    wm.focus = window;
  }
  changeFocus(old, window);
  return old;
}

PlatHandle platGetFocus() {
  Lock g(wmLock);
  return wm.focus;
}

PlatHandle platSetCapture(PlatHandle window) {
  Lock g(wmLock);
  if (!wmWindowLocked(window)) return 0;
  PlatHandle old = wm.capture;
  wm.capture = window;
  return old;
}

bool platReleaseCapture() {
  Lock g(wmLock);
  wm.capture = 0;
  return true;
}

PlatHandle platGetCapture() {
  Lock g(wmLock);
  return wm.capture;
}

int16_t platGetKeyState(int vk) {
  Lock g(wmLock);
  uint8_t k = wm.keys[vk & 255];
  // The down bit becomes the sign bits 0xFF80 and the toggle bit stays in bit 0: state 0x81 gives
  // 0xFF81, a negative value.
  return int16_t((k & 0x80 ? 0xFF80 : 0) | (k & 1));
}

int16_t platGetAsyncKeyState(int vk) {
  Lock g(wmLock);
  return int16_t(wm.keys[vk & 255] & 0x80 ? 0x8000 : 0);
}

PlatHandle platLoadCursor(int id) {
  // Predefined cursors are their ids (small numbers, never other handles).
  switch (id) {
    // Only these ids are accepted; any other gives 0.
    case 32512: case 32513: case 32514: case 32515: case 32649: return PlatHandle(id);
    default: return 0;
  }
}

namespace {
std::mutex& cursorLock = *new std::mutex;
std::unordered_map<PlatHandle, std::vector<uint32_t>>& imageCursors =
    *new std::unordered_map<PlatHandle, std::vector<uint32_t>>;
PlatHandle g_nextCursor = 0x70000;
}  // namespace

PlatHandle platCreateImageCursor(const uint32_t* bgra, int width, int height, int hotX, int hotY) {
  // Null pixels or sides outside 1..256 are refused.
  if (!bgra || width <= 0 || height <= 0 || width > 256 || height > 256) return 0;
  std::vector<uint32_t> data(bgra, bgra + size_t(width) * size_t(height));
  // Width, height and hot spot are appended after the pixels: a 32 x 32 image keeps them at
  // indices 1024 to 1027.
  data.push_back(uint32_t(width)), data.push_back(uint32_t(height));
  data.push_back(uint32_t(hotX)), data.push_back(uint32_t(hotY));
  Lock g(cursorLock);
  PlatHandle h = g_nextCursor++;
  imageCursors[h] = std::move(data);
  return h;
}

const std::vector<uint32_t>* wmImageCursor(PlatHandle h) {
  Lock g(cursorLock);
  auto it = imageCursors.find(h);
  // The pointer refers into the map and is returned after cursorLock is released.
  return it == imageCursors.end() ? nullptr : &it->second;
}

PlatHandle platSetCursor(PlatHandle cursor) {
  PlatHandle old;
  {
    Lock g(wmLock);
    old = wm.cursor;
    wm.cursor = cursor;
  }
  if (old != cursor) wmDriver().cursorChanged(cursor);
  return old;
}

bool platSetWindowIcon(PlatHandle window, const uint32_t* bgra, int width, int height) {
  PlatHandle top;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w || !bgra || width <= 0 || height <= 0 || width > 256 || height > 256) return false;
    w->icon.assign(bgra, bgra + size_t(width) * size_t(height));
    w->iconW = width, w->iconH = height;
    top = wmTopLevelLocked(w)->handle;
  }
  wmDriver().windowChanged(top);
  return true;
}

bool platInvalidateRect(PlatHandle window, const PlatRect* rect, bool erase) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return false;
  invalidateLocked(w, rect, erase, true);
  return true;
}

bool platValidateRect(PlatHandle window, const PlatRect* rect) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return false;
  if (!rect) {
    // Without a rectangle the whole update region is cleared and erase is cancelled.
    w->update = GfxRegion{};
    w->erase = false;
  } else {
    w->update = gfxRegionCombine(w->update, gfxRegionRect(*rect), PLAT_RGN_DIFF);
    if (w->update.rects.empty()) w->erase = false;
  }
  return true;
}

bool platGetUpdateRect(PlatHandle window, PlatRect* r) {
  Lock g(wmLock);
  WmWindow* w = wmWindowLocked(window);
  if (!w) return false;
  if (r) *r = gfxRegionBox(w->update);
  return !w->update.rects.empty();
}

bool platUpdateWindow(PlatHandle window) {
  bool due;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return false;
    due = !w->update.rects.empty() && shownLocked(w);
  }
  // WM_PAINT is sent directly, not queued, and only when there is something to paint and the
  // window is shown.
  if (due) platSendMessage(window, PLAT_WM_PAINT, 0, 0);
  return true;
}

namespace {

// Draws the caption and border of a top-level window that needs it.
void drawFrame(PlatHandle window) {
  WString title;
  uint32_t style;
  int width, height;
  bool active;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w || w->parent != 0 || !w->frameDirty) return;
    w->frameDirty = false;
    style = w->style, width = w->width, height = w->height, title = w->title;
    active = wm.active == window;
    // With neither border nor caption there is nothing to draw; the flag is already cleared.
    if (!hasBorder(style) && !hasCaption(style)) return;
  }
  PlatHandle dc;
  {
    std::lock_guard<std::recursive_mutex> g(gfxLock);
    dc = gfxNewWindowDC(window, nullptr);
    gfxDCLocked(dc)->wholeWindow = true;
  }
  PlatHandle border = platCreateSolidBrush(0x404040);
  // Four strips PLAT_BORDER_WIDTH wide: top, bottom, left and right.
  platFillRect(dc, PlatRect{0, 0, width, PLAT_BORDER_WIDTH}, border);
  platFillRect(dc, PlatRect{0, height - PLAT_BORDER_WIDTH, width, height}, border);
  platFillRect(dc, PlatRect{0, 0, PLAT_BORDER_WIDTH, height}, border);
  platFillRect(dc, PlatRect{width - PLAT_BORDER_WIDTH, 0, width, height}, border);
  platDeleteObject(border);
  if (hasCaption(style)) {
    PlatHandle bar = platCreateSolidBrush(active ? platRgb(0x2C, 0x5A, 0xA0) : platRgb(0x80, 0x80, 0x80));
    PlatRect cap{PLAT_BORDER_WIDTH, PLAT_BORDER_WIDTH, width - PLAT_BORDER_WIDTH, PLAT_BORDER_WIDTH + PLAT_CAPTION_HEIGHT};
    platFillRect(dc, cap, bar);
    platDeleteObject(bar);
    platSetBkMode(dc, PLAT_TRANSPARENT);
    platSetTextColor(dc, 0xFFFFFF);
    PlatRect text{cap.left + 4, cap.top, cap.right - 4, cap.bottom};
    platDrawText(dc, title.data(), int(title.size()), &text,
                 PLAT_DT_SINGLELINE | PLAT_DT_VCENTER | PLAT_DT_NOPREFIX);
  }
  platDeleteDC(dc);
}

}  // namespace

PlatHandle platBeginPaint(PlatHandle window, PlatPaint* ps) {
  GfxRegion region;
  bool erase;
  PlatHandle top;
  {
    Lock g(wmLock);
    WmWindow* w = wmWindowLocked(window);
    if (!w) return 0;
    // The update region is taken and cleared under wmLock, so an invalidation during painting
    // starts a fresh region and brings another WM_PAINT.
    region = w->update;
    erase = w->erase;
    w->update = GfxRegion{};
    w->erase = false;
    top = wmTopLevelLocked(w)->handle;
  }
  // The frame of the top-level window is drawn before the client area.
  drawFrame(top);
  PlatHandle dc = gfxNewWindowDC(window, &region);
  // A non-zero reply to WM_ERASEBKGND means the background was erased; platDefWindowProc returns 1
  // when its class has a brush.
  if (erase) erase = platSendMessage(window, PLAT_WM_ERASEBKGND, dc, 0) == 0;
  if (ps) {
    ps->dc = dc;
    ps->erase = erase;  // true: the background still needs erasing
    // This is the bounding box of the region taken, so it may cover more than needs painting.
    ps->paint = gfxRegionBox(region);
  }
  return dc;
}

bool platEndPaint(PlatHandle window, const PlatPaint* ps) {
  if (ps && ps->dc) platDeleteDC(ps->dc);
  // The top-level window's pixels go to the driver after every paint.
  wmWindowDrawn(window);
  return true;
}

PlatHandle platGetDC(PlatHandle window) {
  if (!platIsWindow(window)) return 0;
  // Unlike platBeginPaint, the handle is not limited to the update region, and the region is left
  // alone.
  return gfxNewWindowDC(window, nullptr);
}

bool platReleaseDC(PlatHandle window, PlatHandle dc) {
  bool ok = platDeleteDC(dc);
  if (window) wmWindowDrawn(window);
  return ok;
}
