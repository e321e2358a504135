// The "EDIT" system window class (platform/edit.h). Each edit window keeps
// its text, selection (anchor and caret), scroll position and one undo step
// in a record of this file; lines are laid out on demand (split at line
// feeds, and wrapped at word boundaries when the box has no horizontal
// scrolling). Positions are always at character boundaries: a surrogate pair
// and a CR LF pair are stepped over, selected and deleted whole.
#include "platform/edit.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/clipboard.h"
#include "platform/graphics.h"
#include "platform/locale.h"

namespace {

// Identifier passed to platSetTimer and platKillTimer for the caret blink; the WM_TIMER case
// toggles the caret only when wParam equals it.
constexpr uint32_t kCaretTimer = 0xED17;
// Each tick flips the caret, so it shows for 500 ms and then hides for 500 ms.
constexpr uint32_t kBlinkMs = 500;
// Margin in pixels on every side of the client area; subtracted twice from the text width and
// height, and added back when painting and hit-testing.
constexpr int kPad = 2;
// Virtual-key codes compared with the WM_KEYDOWN wParam and passed to platGetKeyState.
constexpr int VK_BACK = 8, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_PRIOR = 33, VK_NEXT = 34,
              VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45,
              VK_DELETE = 46;

// A display line as the half-open range [start, end) of text positions; a line break is never
// inside the range.
struct Line {
  size_t start, end;  // end: before the line break (if any)
};

// State of one edit window, created by editOf on the first message and erased on WM_DESTROY.
struct Edit {
  std::u16string text;
  // anchor is the fixed end of the selection and caret the moving end; either may be larger, so
  // ranges go through selStart and selEnd.
  size_t anchor = 0, caret = 0;
  // Read once from the window when the record is created; later style changes are not seen.
  uint32_t style = 0;
  char16_t passwordChar = u'*';
  // Zero means the stock system font is used for measuring and painting.
  PlatHandle font = 0;
  int scrollX = 0;
  // Index into the layout() result of the top visible line; scrollX is the horizontal pixel
  // offset.
  size_t firstLine = 0;
  // One snapshot taken before each change; undo swaps it with the current state, so a second undo
  // restores the change.
  std::u16string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  bool canUndo = false;
  bool focused = false, caretOn = false, penDown = false;
  // Pixel column kept across repeated Up, Down, PageUp and PageDown presses, so the caret returns
  // to it after passing shorter lines; -1 means take it from the caret.
  int preferredX = -1;
  // High surrogate from a WM_CHAR waiting for its low half; 0 means none is pending.
  char16_t pendingHigh = 0;
};

// Guards only the map itself; a record is used without the lock once its pointer has been
// returned.
std::mutex g_editsLock;
std::map<PlatHandle, std::unique_ptr<Edit>> g_edits;

// Overwrites text before it is let go (password boxes must not leave copies).
void wipe(std::u16string& s) {
  // Writing through a volatile pointer keeps the compiler from dropping the zeroing stores as dead
  // before the clear.
  volatile char16_t* p = s.data();
  for (size_t i = 0; i < s.size(); i++) p[i] = 0;
  s.clear();
}

// Looks up the record for w, or creates one holding the window's style; the record lives in a
// unique_ptr, so the returned pointer stays valid until WM_DESTROY erases it.
Edit* editOf(PlatHandle w) {
  std::lock_guard<std::mutex> g(g_editsLock);
  auto it = g_edits.find(w);
  if (it != g_edits.end()) return it->second.get();
  auto e = std::make_unique<Edit>();
  e->style = platGetWindowStyle(w);
  Edit* raw = e.get();
  g_edits[w] = std::move(e);
  return raw;
}

// UTF-16 high and low surrogate ranges.
bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool multiline(const Edit& e) { return e.style & PLAT_ES_MULTILINE; }
// Only multiline boxes without ES_AUTOHSCROLL wrap.
bool wraps(const Edit& e) { return multiline(e) && !(e.style & PLAT_ES_AUTOHSCROLL); }
// The password style is ignored in multiline boxes.
bool password(const Edit& e) { return (e.style & PLAT_ES_PASSWORD) && !multiline(e); }
size_t selStart(const Edit& e) { return std::min(e.anchor, e.caret); }
size_t selEnd(const Edit& e) { return std::max(e.anchor, e.caret); }

// Steps over one character; in "a\r\nb", nextPos(1) is 3, and a high surrogate with no low half
// after it is stepped over alone.
size_t nextPos(const std::u16string& t, size_t i) {
  if (i >= t.size()) return t.size();
  if (isHigh(t[i]) && i + 1 < t.size() && isLow(t[i + 1])) return i + 2;
  if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') return i + 2;
  return i + 1;
}
// Mirror of nextPos; in "a\r\nb", prevPos(3) is 1.
size_t prevPos(const std::u16string& t, size_t i) {
  if (i == 0) return 0;
  if (i >= 2 && isLow(t[i - 1]) && isHigh(t[i - 2])) return i - 2;
  if (i >= 2 && t[i - 1] == u'\n' && t[i - 2] == u'\r') return i - 2;
  return i - 1;
}
// A position moved onto the nearest boundary at or before it.
size_t snap(const std::u16string& t, size_t i) {
  if (i >= t.size()) return t.size();
  if (i > 0 && isLow(t[i]) && isHigh(t[i - 1])) return i - 1;
  if (i > 0 && t[i] == u'\n' && t[i - 1] == u'\r') return i - 1;
  return i;
}

// What a range shows: the characters, or one password character for each.
// map[k] is the text position of display unit k; map has one more entry (the end).
void displayOf(const Edit& e, size_t a, size_t b, std::u16string* d, std::vector<size_t>* map) {
  d->clear();
  map->clear();
  for (size_t i = a; i < b;) {
    size_t n = nextPos(e.text, i);
    if (password(e)) {
      d->push_back(e.passwordChar ? e.passwordChar : u'*');
      map->push_back(i);
    } else {
      for (size_t k = i; k < n; k++) {
        char16_t c = e.text[k];
        d->push_back(c == u'\t' ? u' ' : c);
        map->push_back(i);
      }
    }
    i = n;
  }
  map->push_back(b);
}

// Width of each display prefix (widths[k]: after unit k).
std::vector<int> prefixWidths(PlatHandle dc, const std::u16string& d) {
  std::vector<int> w(d.size(), 0);
  if (!d.empty()) {
    int total = 0, h = 0;
    platGetTextExtentExPoint(dc, d.data(), int(d.size()), &total, &h, w.data());
  }
  return w;
}

// Returns the pixel x of pos relative to the start of line l; pos is clamped to l.end, so later
// positions measure as the whole line.
int widthTo(const Edit& e, PlatHandle dc, const Line& l, size_t pos) {
  if (pos <= l.start) return 0;
  std::u16string d;
  std::vector<size_t> map;
  displayOf(e, l.start, std::min(pos, l.end), &d, &map);
  if (d.empty()) return 0;
  int total = 0, h = 0;
  platGetTextExtentExPoint(dc, d.data(), int(d.size()), &total, &h, nullptr);
  return total;
}

// Falls back to 12 pixels when the font reports no height, so callers can divide by the result.
int lineHeight(PlatHandle dc) {
  PlatTextMetrics tm;
  platGetTextMetrics(dc, &tm);
  return tm.height > 0 ? tm.height : 12;
}

// A single-line box gets one line covering the whole text. A multiline box gets one line per
// LF-separated paragraph, and long paragraphs are split further when the box wraps. Every path
// pushes at least one line, even for empty text, so callers may index lines.size() - 1.
std::vector<Line> layout(const Edit& e, PlatHandle dc, int width) {
  std::vector<Line> lines;
  const std::u16string& t = e.text;
  if (!multiline(e)) {
    lines.push_back({0, t.size()});
    return lines;
  }
  size_t p = 0;
  for (;;) {
    size_t nl = t.find(u'\n', p);
    size_t end = nl == std::u16string::npos ? t.size() : nl;
    // For "ab\r\ncd": p=0, nl=3, end=3, paraEnd=2, giving line {0,2}; the next paragraph starts at
    // 4.
    size_t paraEnd = (end > p && t[end - 1] == u'\r') ? end - 1 : end;
    if (!wraps(e) || width <= 0) {
      lines.push_back({p, paraEnd});
    } else {
      size_t s = p;
      do {
        std::u16string d;
        std::vector<size_t> map;
        displayOf(e, s, paraEnd, &d, &map);
        std::vector<int> w = prefixWidths(dc, d);
        size_t fit = 0;  // display units that fit
        while (fit < d.size() && w[fit] <= width) fit++;
        if (fit >= d.size()) {
          lines.push_back({s, paraEnd});
          break;
        }
        size_t cut = map[fit];  // text position of the first unit that does not fit
        size_t space = cut;
        while (space > s && t[space - 1] != u' ') space--;
        if (space > s) cut = space;        // break after the last space
        // A character wider than the box gets a line of its own, so s always advances.
        if (cut <= s) cut = nextPos(t, s);  // at least one character a line
        lines.push_back({s, cut});
        s = cut;
      } while (s < paraEnd);
      if (s == paraEnd && lines.back().end != paraEnd) lines.push_back({s, paraEnd});
    }
    if (nl == std::u16string::npos) break;
    // Skips the LF; any CR before it was already left out of the line.
    p = nl + 1;
  }
  return lines;
}

// The line holding a position: the last that starts at or before it.
size_t lineOf(const std::vector<Line>& lines, size_t pos) {
  size_t li = 0;
  for (size_t i = 0; i < lines.size(); i++)
    if (lines[i].start <= pos) li = i;
  return li;
}

// Returns the position of the first unit whose midpoint lies right of x. Example: units 10 pixels
// wide, x=4 gives map[0]; x=12 is below (10+20)/2, giving map[1]; x=16 gives map[2], or l.end on a
// two-unit line.
size_t posAtX(const Edit& e, PlatHandle dc, const Line& l, int x) {
  std::u16string d;
  std::vector<size_t> map;
  displayOf(e, l.start, l.end, &d, &map);
  std::vector<int> w = prefixWidths(dc, d);
  int prev = 0;
  for (size_t k = 0; k < d.size(); k++) {
    if (x < (prev + w[k]) / 2) return map[k];
    prev = w[k];
  }
  return l.end;
}

// A context of the window with the edit's font, for measuring.
struct Measure {
  PlatHandle window, dc, oldFont = 0;
  Measure(PlatHandle w, const Edit& e) : window(w), dc(platGetDC(w)) {
    oldFont = platSelectObject(dc, e.font ? e.font : platGetStockObject(PLAT_SYSTEM_FONT));
  }
  ~Measure() {
    if (oldFont) platSelectObject(dc, oldFont);
    platReleaseDC(window, dc);
  }
};

// Can be zero or negative in a tiny window, and layout then does not wrap.
int textWidth(PlatHandle w) {
  PlatRect c{};
  platGetClientRect(w, &c);
  return c.right - c.left - 2 * kPad;
}
// At least 1, so paging and scrolling always move.
int visibleLines(PlatHandle w, int lineH) {
  PlatRect c{};
  platGetClientRect(w, &c);
  int n = (c.bottom - c.top - 2 * kPad) / lineH;
  return n < 1 ? 1 : n;
}

// Scrolls so that the caret is in view.
void showCaret(PlatHandle w, Edit& e) {
  Measure m(w, e);
  int width = textWidth(w);
  std::vector<Line> lines = layout(e, m.dc, width);
  size_t li = lineOf(lines, e.caret);
  int cx = widthTo(e, m.dc, lines[li], e.caret);
  if (wraps(e)) {
    e.scrollX = 0;
  } else {
    if (cx - e.scrollX < 0) e.scrollX = cx;
    if (cx - e.scrollX > width - 1) e.scrollX = cx - (width - 1);
  }
  int vis = visibleLines(w, lineHeight(m.dc));
  if (li < e.firstLine) e.firstLine = li;
  if (li >= e.firstLine + size_t(vis)) e.firstLine = li - size_t(vis) + 1;
  // After text shrinks, firstLine may point past the end; layout never returns zero lines, so
  // size() - 1 is valid.
  if (e.firstLine >= lines.size()) e.firstLine = lines.size() - 1;
  e.caretOn = e.focused;
  platInvalidateRect(w, nullptr, false);
}

// The old snapshot is wiped before it is replaced.
void rememberUndo(Edit& e) {
  wipe(e.undoText);
  e.undoText = e.text;
  e.undoAnchor = e.anchor;
  e.undoCaret = e.caret;
  e.canUndo = true;
}

void applyCase(const Edit& e, std::u16string& s) {
  if (e.style & PLAT_ES_UPPERCASE) platCharUpper(s.data(), s.size());
  else if (e.style & PLAT_ES_LOWERCASE) platCharLower(s.data(), s.size());
}

// Replaces the selection with text (an edit that can be undone).
void replaceSelection(PlatHandle w, Edit& e, std::u16string ins) {
  if (!multiline(e)) {
    size_t cut = ins.find_first_of(u"\r\n");
    if (cut != std::u16string::npos) ins.resize(cut);
  }
  applyCase(e, ins);
  size_t a = selStart(e), b = selEnd(e);
  // An empty insert over an empty selection records no undo step; Backspace at position 0 ends
  // here.
  if (ins.empty() && a == b) return;
  rememberUndo(e);
  e.text.replace(a, b - a, ins);
  e.anchor = e.caret = a + ins.size();
  e.preferredX = -1;
  showCaret(w, e);
}

void copySelection(PlatHandle w, const Edit& e) {
  // The size passed is two bytes per unit, with no terminating zero.
  if (password(e) || selStart(e) == selEnd(e)) return;  // a password is never copied out
  std::u16string s = e.text.substr(selStart(e), selEnd(e) - selStart(e));
  if (!platClipboardOpen(w)) return;
  platClipboardEmpty();
  platClipboardSet(PLAT_CF_UNICODETEXT, s.data(), s.size() * 2);
  platClipboardClose();
}

// Bytes are read as little-endian UTF-16; an odd trailing byte is ignored, and the text stops at
// the first zero unit. The clipboard is closed before the text is inserted.
void paste(PlatHandle w, Edit& e) {
  std::vector<uint8_t> data;
  if (!platClipboardOpen(w)) return;
  bool got = platClipboardGet(PLAT_CF_UNICODETEXT, &data);
  platClipboardClose();
  if (!got) return;
  std::u16string s(data.size() / 2, u'\0');
  for (size_t i = 0; i < s.size(); i++) s[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  size_t nul = s.find(u'\0');
  if (nul != std::u16string::npos) s.resize(nul);
  replaceSelection(w, e, s);
}

// Swapping leaves canUndo set, so repeated undos toggle between the two states.
void undo(PlatHandle w, Edit& e) {
  if (!e.canUndo) return;
  std::swap(e.text, e.undoText);
  std::swap(e.anchor, e.undoAnchor);
  std::swap(e.caret, e.undoCaret);
  showCaret(w, e);
}

// The high bit of the key state means the key is held down.
bool keyDown(int vk) { return (uint16_t(platGetKeyState(vk)) & 0x8000) != 0; }

// snap keeps positions from the mouse on character boundaries; extend keeps the anchor, so the
// selection grows.
void moveCaret(PlatHandle w, Edit& e, size_t pos, bool extend) {
  e.caret = snap(e.text, pos);
  if (!extend) e.anchor = e.caret;
  showCaret(w, e);
}

// Shift and Ctrl are read from the live key state. Ctrl keys not matched here fall through, so
// Ctrl+Left and Ctrl+Right move by words.
void onKeyDown(PlatHandle w, Edit& e, int vk) {
  const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
  const std::u16string& t = e.text;
  const bool hasSel = e.anchor != e.caret;
  if (ctrl) {
    switch (vk) {
      case 'A': e.anchor = 0, e.caret = t.size(); showCaret(w, e); return;
      case 'C': copySelection(w, e); return;
      // In a password box, Cut changes nothing: the copy is refused and the deletion skipped.
      case 'X': copySelection(w, e); if (!password(e)) replaceSelection(w, e, u""); return;
      case 'V': paste(w, e); return;
      case 'Z': undo(w, e); return;
      case VK_INSERT: copySelection(w, e); return;
      default: break;
    }
  }
  size_t pos = e.caret;
  std::vector<Line> lines;
  size_t li = 0;
  int lineH = 12;
  {
    Measure m(w, e);
    lines = layout(e, m.dc, textWidth(w));
    li = lineOf(lines, e.caret);
    lineH = lineHeight(m.dc);
    // Single-line boxes skip these keys, which then reach the default case and do nothing.
    if ((vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT) && multiline(e)) {
      if (e.preferredX < 0) e.preferredX = widthTo(e, m.dc, lines[li], e.caret);
      int step = (vk == VK_PRIOR || vk == VK_NEXT) ? visibleLines(w, lineH) : 1;
      bool up = vk == VK_UP || vk == VK_PRIOR;
      size_t target = up ? (li >= size_t(step) ? li - size_t(step) : 0) : std::min(lines.size() - 1, li + size_t(step));
      int keepX = e.preferredX;
      size_t p = posAtX(e, m.dc, lines[target], keepX);
      // posAtX returns a character start taken from the display map, or l.end, so no snap is
      // needed.
      e.caret = p;
      if (!shift) e.anchor = p;
      showCaret(w, e);
      e.preferredX = keepX;
      return;
    }
  }
  // Any other key forgets the remembered column.
  e.preferredX = -1;
  switch (vk) {
    case VK_LEFT:
      // Without Shift, a selection collapses to its start. With Ctrl, "ab cd" from 5 steps to 4,
      // then back to 3, just after the space.
      if (hasSel && !shift) pos = selStart(e);
      else if (ctrl) {
        pos = prevPos(t, pos);
        while (pos > 0 && t[pos - 1] != u' ') pos = prevPos(t, pos);
      } else pos = prevPos(t, pos);
      moveCaret(w, e, pos, shift);
      return;
    case VK_RIGHT:
      // With Ctrl, the caret skips the rest of the word and then the spaces after it; "ab cd" from
      // 0 goes to 3.
      if (hasSel && !shift) pos = selEnd(e);
      else if (ctrl) {
        while (pos < t.size() && t[pos] != u' ') pos = nextPos(t, pos);
        while (pos < t.size() && t[pos] == u' ') pos = nextPos(t, pos);
      } else pos = nextPos(t, pos);
      moveCaret(w, e, pos, shift);
      return;
    // Home and End use the current display line, so in a wrapped box they go to the edges of the
    // wrapped line.
    case VK_HOME: moveCaret(w, e, ctrl ? 0 : lines[li].start, shift); return;
    case VK_END: moveCaret(w, e, ctrl ? t.size() : lines[li].end, shift); return;
    case VK_DELETE:
      // Shift+Delete copies the selection before deleting it.
      if (shift) copySelection(w, e);
      // With no selection, the next character becomes the selection, so a CR LF pair is deleted at
      // once; at the end of the text the range is empty and nothing happens.
      if (!hasSel) e.anchor = nextPos(t, e.caret);
      replaceSelection(w, e, u"");
      return;
    case VK_BACK:
      if (!hasSel) e.anchor = prevPos(t, e.caret);
      replaceSelection(w, e, u"");
      return;
    case VK_INSERT:
      if (shift) paste(w, e);
      return;
    case VK_RETURN:
      // Single-line boxes ignore Enter.
      if (multiline(e)) replaceSelection(w, e, u"\r\n");
      return;
    default: return;
  }
}

// Surrogate halves come in separate messages: a high half is held and joined with the next low
// half into one insert. Any other character drops a pending high half. Control characters other
// than a multiline tab are ignored, because onKeyDown handles them.
void onChar(PlatHandle w, Edit& e, char16_t c) {
  if (isHigh(c)) {
    e.pendingHigh = c;
    return;
  }
  if (isLow(c)) {
    if (!e.pendingHigh) return;  // half a character: dropped
    std::u16string pair{e.pendingHigh, c};
    e.pendingHigh = 0;
    replaceSelection(w, e, pair);
    return;
  }
  e.pendingHigh = 0;
  if (c < 0x20 || c == 0x7F) {
    if (c == u'\t' && multiline(e)) replaceSelection(w, e, u"\t");
    return;  // editing keys act on their key-down
  }
  replaceSelection(w, e, std::u16string(1, c));
}

// Fills the client area white, then draws each visible line from firstLine: the selection
// background, the line in black, the selected part again in white, and a 1-pixel caret. All
// drawing is clipped to the padded rectangle.
void paint(PlatHandle w, Edit& e) {
  PlatPaint ps;
  PlatHandle dc = platBeginPaint(w, &ps);
  PlatRect c{};
  platGetClientRect(w, &c);
  platFillRect(dc, c, platGetStockObject(PLAT_WHITE_BRUSH));
  PlatHandle oldFont = platSelectObject(dc, e.font ? e.font : platGetStockObject(PLAT_SYSTEM_FONT));
  platSetBkMode(dc, PLAT_TRANSPARENT);
  const int lineH = lineHeight(dc);
  std::vector<Line> lines = layout(e, dc, textWidth(w));
  PlatRect clip{kPad, kPad, c.right - kPad, c.bottom - kPad};
  PlatHandle selBrush = platCreateSolidBrush(platRgb(0, 0, 128));
  PlatHandle black = platGetStockObject(PLAT_BLACK_BRUSH);
  const size_t s0 = selStart(e), s1 = selEnd(e);
  for (size_t i = e.firstLine; i < lines.size(); i++) {
    int y = kPad + int(i - e.firstLine) * lineH;
    if (y >= c.bottom) break;
    const Line& l = lines[i];
    int x0 = kPad - e.scrollX;
    std::u16string d;
    std::vector<size_t> map;
    displayOf(e, l.start, l.end, &d, &map);
    std::vector<int> widths = prefixWidths(dc, d);
    // Returns the pixel x of a text position: the width of the units that map before pos. Example:
    // map 0,1,2 and widths 7,14,21 give xAt(2) = x0 + 14.
    auto xAt = [&](size_t pos) {
      size_t k = 0;
      while (k < d.size() && map[k] < pos) k++;
      return x0 + (k == 0 ? 0 : widths[k - 1]);
    };
    // The selection is clipped to the line, so a selection covering only a line break draws
    // nothing.
    size_t a = std::max(s0, l.start), b = std::min(s1, l.end);
    bool selHere = s0 != s1 && a < b;
    if (selHere) {
      PlatRect r{xAt(a), y, xAt(b), y + lineH};
      PlatRect rc;
      if (platIntersectRect(&rc, r, clip)) platFillRect(dc, rc, selBrush);
    }
    // The line in black, the selected part over it in white.
    platSetTextColor(dc, platRgb(0, 0, 0));
    platExtTextOut(dc, x0, y, &clip, d.data(), int(d.size()));
    if (selHere) {
      size_t ka = 0, kb = 0;
      while (ka < d.size() && map[ka] < a) ka++;
      kb = ka;
      while (kb < d.size() && map[kb] < b) kb++;
      platSetTextColor(dc, platRgb(255, 255, 255));
      PlatRect selClip{xAt(a), y, xAt(b), y + lineH};
      PlatRect rc;
      if (platIntersectRect(&rc, selClip, clip)) platExtTextOut(dc, xAt(a), y, &rc, d.data() + ka, int(kb - ka));
    }
    // When a position both ends one wrapped line and starts the next, lineOf picks the later line,
    // and the caret is drawn only there.
    if (e.focused && e.caretOn && e.caret >= l.start && e.caret <= l.end && lineOf(lines, e.caret) == i) {
      PlatRect caret{xAt(e.caret), y, xAt(e.caret) + 1, y + lineH};
      PlatRect rc;
      if (platIntersectRect(&rc, caret, clip)) platFillRect(dc, rc, black);
    }
  }
  platDeleteObject(selBrush);
  platSelectObject(dc, oldFont);
  platEndPaint(w, &ps);
}

// Coordinates are signed 16-bit words, so during a capture, points left of or above the window
// come out negative.
PlatPoint pointOf(intptr_t lParam) {
  return PlatPoint{int(int16_t(uint32_t(lParam) & 0xFFFF)), int(int16_t((uint32_t(lParam) >> 16) & 0xFFFF))};
}

// A row above the top padding picks the line above firstLine, and rows below the text clamp to the
// last line; x is moved into line coordinates by removing the padding and adding scrollX.
size_t posAtPoint(PlatHandle w, Edit& e, PlatPoint p) {
  Measure m(w, e);
  std::vector<Line> lines = layout(e, m.dc, textWidth(w));
  int lineH = lineHeight(m.dc);
  int row = p.y < kPad ? -1 : (p.y - kPad) / lineH;
  size_t li;
  if (row < 0) li = e.firstLine > 0 ? e.firstLine - 1 : 0;  // above: scroll up a line
  else li = std::min(lines.size() - 1, e.firstLine + size_t(row));
  return posAtX(e, m.dc, lines[li], p.x - kPad + e.scrollX);
}

PlatResult editProc(PlatHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  Edit* ep = editOf(w);
  Edit& e = *ep;
  switch (msg) {
    // Copies text up to the terminating zero; a null lParam clears the box. Undo history,
    // selection and scroll are reset.
    case PLAT_WM_SETTEXT: {
      std::u16string s;
      if (const char16_t* p = reinterpret_cast<const char16_t*>(lParam))
        while (*p) s.push_back(*p++);
      wipe(e.text);
      e.text = s;
      wipe(s);
      e.canUndo = false;
      wipe(e.undoText);
      e.anchor = e.caret = 0;
      e.scrollX = 0, e.firstLine = 0;
      platInvalidateRect(w, nullptr, false);
      return 1;
    }
    case PLAT_WM_GETTEXT: {
      char16_t* out = reinterpret_cast<char16_t*>(lParam);
      if (!out || wParam == 0) return 0;
      // wParam counts the terminator: wParam=4 with "abcdef" copies 3 units. If unit 3 is a low
      // half after a high half, only 2 are copied.
      size_t n = std::min(size_t(wParam) - 1, e.text.size());
      if (n > 0 && n < e.text.size() && isLow(e.text[n]) && isHigh(e.text[n - 1])) n--;  // a pair stays whole
      for (size_t i = 0; i < n; i++) out[i] = e.text[i];
      out[n] = 0;
      return PlatResult(n);
    }
    case PLAT_WM_GETTEXTLENGTH: return PlatResult(e.text.size());
    case PLAT_WM_SETFONT:
      e.font = PlatHandle(wParam);
      if (lParam) platInvalidateRect(w, nullptr, false);
      return 0;
    case PLAT_EM_SETSEL: {
      // Both values are read as signed 32-bit; a=-1 collapses the selection to the caret, and any
      // negative or too-large value becomes the end of the text, so (0, -1) selects all.
      int64_t a = int32_t(uint32_t(wParam)), b = int32_t(uint32_t(lParam));
      size_t len = e.text.size();
      if (a == -1) {
        e.anchor = e.caret;
      } else {
        if (b < 0 || size_t(b) > len) b = int64_t(len);
        if (a < 0 || size_t(a) > len) a = int64_t(len);
        e.anchor = snap(e.text, size_t(a));
        e.caret = snap(e.text, size_t(b));
      }
      showCaret(w, e);
      return 1;
    }
    case PLAT_EM_GETSEL: {
      // The pointers receive full positions; the return value packs only the low 16 bits of each.
      uint32_t a = uint32_t(selStart(e)), b = uint32_t(selEnd(e));
      if (uint32_t* p = reinterpret_cast<uint32_t*>(wParam)) *p = a;
      if (uint32_t* p = reinterpret_cast<uint32_t*>(lParam)) *p = b;
      return PlatResult((a & 0xFFFF) | (b & 0xFFFF) << 16);
    }
    case PLAT_EM_SETPASSWORDCHAR:
      e.passwordChar = char16_t(wParam) ? char16_t(wParam) : u'*';
      platInvalidateRect(w, nullptr, false);
      return 1;
    // Returns 0 when the box is not in password mode.
    case PLAT_EM_GETPASSWORDCHAR: return password(e) ? e.passwordChar : 0;
    case PLAT_EM_UNDO:
    case PLAT_WM_UNDO: undo(w, e); return 1;
    case PLAT_WM_CUT: copySelection(w, e); if (!password(e)) replaceSelection(w, e, u""); return 0;
    case PLAT_WM_COPY: copySelection(w, e); return 0;
    case PLAT_WM_PASTE: paste(w, e); return 0;
    case PLAT_WM_CLEAR: replaceSelection(w, e, u""); return 0;
    case PLAT_EM_GETLINECOUNT: {
      Measure m(w, e);
      return PlatResult(layout(e, m.dc, textWidth(w)).size());
    }
    case PLAT_EM_GETFIRSTVISIBLELINE: return PlatResult(e.firstLine);
    case PLAT_WM_KEYDOWN: onKeyDown(w, e, int(wParam)); return 0;
    case PLAT_WM_CHAR: onChar(w, e, char16_t(wParam)); return 0;
    case PLAT_WM_SETFOCUS:
      e.focused = true;
      e.caretOn = true;
      platSetTimer(w, kCaretTimer, kBlinkMs);
      platInvalidateRect(w, nullptr, false);
      return 0;
    case PLAT_WM_KILLFOCUS:
      e.focused = false;
      platKillTimer(w, kCaretTimer);
      platInvalidateRect(w, nullptr, false);
      return 0;
    case PLAT_WM_TIMER:
      if (wParam == kCaretTimer) {
        // The caret is set only on ticks while the box is focused, turning on and off on alternate
        // ticks.
        e.caretOn = !e.caretOn && e.focused;
        platInvalidateRect(w, nullptr, false);
      }
      return 0;
    case PLAT_WM_LBUTTONDOWN: {
      // Capture keeps mouse moves and button-up arriving outside the window; Shift+click extends
      // from the current anchor.
      if (platGetFocus() != w) platSetFocus(w);
      platSetCapture(w);
      e.penDown = true;
      size_t p = posAtPoint(w, e, pointOf(lParam));
      moveCaret(w, e, p, (wParam & PLAT_MK_SHIFT) != 0);
      return 0;
    }
    case PLAT_WM_MOUSEMOVE:
      if (e.penDown) moveCaret(w, e, posAtPoint(w, e, pointOf(lParam)), true);
      return 0;
    case PLAT_WM_LBUTTONUP:
      if (e.penDown) {
        e.penDown = false;
        platReleaseCapture();
      }
      return 0;
    case PLAT_WM_PAINT: paint(w, e); return 0;
    case PLAT_WM_ERASEBKGND: return 1;  // the paint fills the whole box
    // The text and the undo copy are wiped before the record is freed; e is not used after the
    // erase.
    case PLAT_WM_DESTROY: {
      platKillTimer(w, kCaretTimer);
      wipe(e.text);
      wipe(e.undoText);
      std::lock_guard<std::mutex> g(g_editsLock);
      g_edits.erase(w);
      return 0;
    }
    default: return platDefWindowProc(w, msg, wParam, lParam);
  }
}

}  // namespace

// call_once registers the class once per process; later calls return the first result, even if it
// was a failure.
bool platRegisterEditClass() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    PlatWindowClass cls;
    cls.name = u"EDIT";
    cls.proc = editProc;
    ok = platRegisterClass(cls);
  });
  return ok;
}
