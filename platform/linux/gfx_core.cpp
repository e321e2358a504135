// Surfaces, the mix modes and raster operations, the clipped span writer and
// span-set arithmetic that every primitive ends in.
#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

#include "platform/linux/gfx_internal.h"

// Non-positive or oversized sides are refused before allocating. Pixels start as 0xFF000000, the
// top byte every writer here sets, and rows are packed, so stride equals width.
bool gfxSurfaceInit(GfxSurface* s, int width, int height) {
  if (width <= 0 || height <= 0 || width > PLAT_MAX_SURFACE_SIDE || height > PLAT_MAX_SURFACE_SIDE) return false;
  s->own.assign(size_t(width) * size_t(height), 0xFF000000u);
  s->pixels = s->own.data();
  s->width = width;
  s->height = height;
  s->stride = size_t(width);
  return true;
}

bool platRectEmpty(const PlatRect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool platIntersectRect(PlatRect* out, const PlatRect& a, const PlatRect& b) {
  PlatRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  // Disjoint rectangles yield the all-zero rectangle rather than an inverted one.
  if (platRectEmpty(r)) r = PlatRect{};
  *out = r;
  return !platRectEmpty(r);
}

uint32_t gfxRop2(int mode, uint32_t p, uint32_t d) {
  uint32_t r;
  switch (mode) {
    case PLAT_R2_BLACK: r = 0; break;
    case PLAT_R2_NOTMERGEPEN: r = ~(p | d); break;
    case PLAT_R2_MASKNOTPEN: r = ~p & d; break;
    case PLAT_R2_NOTCOPYPEN: r = ~p; break;
    case PLAT_R2_MASKPENNOT: r = p & ~d; break;
    case PLAT_R2_NOT: r = ~d; break;
    case PLAT_R2_XORPEN: r = p ^ d; break;
    case PLAT_R2_NOTMASKPEN: r = ~(p & d); break;
    case PLAT_R2_MASKPEN: r = p & d; break;
    case PLAT_R2_NOTXORPEN: r = ~(p ^ d); break;
    case PLAT_R2_NOP: r = d; break;
    case PLAT_R2_MERGENOTPEN: r = ~p | d; break;
    case PLAT_R2_MERGEPENNOT: r = p | ~d; break;
    case PLAT_R2_MERGEPEN: r = p | d; break;
    case PLAT_R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break;  // R2_COPYPEN and unknown modes
  }
  // Every mode's result gets its top byte forced to 0xFF, so only the low 24 bits follow the mode:
  // NOT over 0xFF123456 stores 0xFFEDCBA9.
  return r | 0xFF000000u;
}

uint32_t gfxRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  // These cases give the same results as the minterm sum below, without the loop.
  switch (code) {  // the common ones directly
    case 0xCC: return s | 0xFF000000u;
    case 0xEE: return s | d | 0xFF000000u;
    case 0x88: return (s & d) | 0xFF000000u;
    case 0x66: return (s ^ d) | 0xFF000000u;
    case 0xF0: return p | 0xFF000000u;
    case 0x5A: return (p ^ d) | 0xFF000000u;
    case 0x55: return ~d | 0xFF000000u;
    case 0x00: return 0xFF000000u;
    case 0xFF: return 0xFFFFFFFFu;
    default: break;
  }
  // Bit i of the code is the result for pattern, source, destination bits
  // (i >> 2 & 1, i >> 1 & 1, i & 1): sum the minterms that are set.
  uint32_t r = 0;
  // Example: code 0xC0 sets bits 7 and 6, summing p&s&d and p&s&~d, which is p&s. Each term is
  // taken over whole 32-bit words, and the top byte is forced afterwards.
  for (int i = 0; i < 8; i++) {
    if (!(code >> i & 1)) continue;
    uint32_t m = (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    r |= m;
  }
  return r | 0xFF000000u;
}

namespace {

// The mix-mode loop for one clipped run.
void writeRun(uint32_t* row, int x0, int x1, uint32_t color, int rop2) {
  // Copy writes color exactly as given, top byte included, unlike the other modes, which force
  // that byte to 0xFF.
  if (rop2 == PLAT_R2_COPYPEN) {
    // wchar_t is 32 bits here: the C library's vectorised fill.
    std::wmemset(reinterpret_cast<wchar_t*>(row + x0), wchar_t(color), size_t(x1 - x0));
    return;
  }
  if (rop2 == PLAT_R2_XORPEN) {
    for (int x = x0; x < x1; x++) row[x] = (row[x] ^ color) | 0xFF000000u;
    return;
  }
  for (int x = x0; x < x1; x++) row[x] = gfxRop2(rop2, color, row[x]);
}

}  // namespace

void gfxSpan(const GfxTarget& t, int y, int x0, int x1, uint32_t color) {
  // Rejects rows and runs outside the clip box before walking the clip rectangles; x1 is
  // exclusive.
  if (y < t.clipBox.top || y >= t.clipBox.bottom || x1 <= t.clipBox.left || x0 >= t.clipBox.right) return;
  uint32_t* row = t.surface->row(y);
  for (const PlatRect& c : t.clip) {
    // Relies on t.clip being ordered by top.
    if (y < c.top) break;  // sorted by top: nothing later reaches this row
    if (y >= c.bottom) continue;
    int a = std::max(x0, c.left), b = std::min(x1, c.right);
    if (a < b) writeRun(row, a, b, color, t.rop2);
  }
}

void gfxPixel(const GfxTarget& t, int x, int y, uint32_t color) { gfxSpan(t, y, x, x + 1, color); }

void gfxFillRect(const GfxTarget& t, const PlatRect& r, uint32_t color) {
  for (const PlatRect& c : t.clip) {
    PlatRect x;
    if (!platIntersectRect(&x, c, r)) continue;
    // A run from 0 to the stride covers whole rows, and consecutive rows are contiguous in memory,
    // so the whole rectangle is one block.
    if (t.rop2 == PLAT_R2_COPYPEN && x.left == 0 && size_t(x.right) == t.surface->stride) {
      // Whole rows in a row: one fill over all of them.
      std::wmemset(reinterpret_cast<wchar_t*>(t.surface->row(x.top)), wchar_t(color),
                   size_t(x.bottom - x.top) * t.surface->stride);
      continue;
    }
    for (int y = x.top; y < x.bottom; y++) writeRun(t.surface->row(y), x.left, x.right, color, t.rop2);
  }
}

void gfxFillSpans(const GfxTarget& t, const GfxSpans& s, uint32_t color) {
  // Row i of the set is device row s.top + i; each span [a, b) goes through gfxSpan for clipping.
  for (size_t i = 0; i < s.rows.size(); i++)
    for (auto [a, b] : s.rows[i]) gfxSpan(t, s.top + int(i), a, b, color);
}

namespace {

// Merges sorted spans of one row under an operation on coverage (in a, in b).
template <typename Op>
std::vector<std::pair<int, int>> combineRow(const std::vector<std::pair<int, int>>& a,
                                            const std::vector<std::pair<int, int>>& b, Op op) {
  // The distinct edges of both rows cut the line into intervals that lie wholly inside or outside
  // every span, so testing each interval's left end decides it.
  std::vector<int> xs;
  for (auto [l, r] : a) xs.push_back(l), xs.push_back(r);
  for (auto [l, r] : b) xs.push_back(l), xs.push_back(r);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  auto covered = [](const std::vector<std::pair<int, int>>& v, int x) {
    for (auto [l, r] : v)
      if (x >= l && x < r) return true;
    return false;
  };
  std::vector<std::pair<int, int>> out;
  // Example: a [0,4) and b [2,6) under "a and not b" give edges 0, 2, 4, 6; [0,2) lies only in a
  // and is kept, [2,4) and [4,6) are dropped, so the result is [0,2). Touching kept intervals
  // merge, so output is sorted and coalesced.
  for (size_t i = 0; i + 1 < xs.size(); i++) {
    int x = xs[i];
    if (!op(covered(a, x), covered(b, x))) continue;
    if (!out.empty() && out.back().second == x)
      out.back().second = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

}  // namespace

GfxSpans gfxSpansMinus(const GfxSpans& a, const GfxSpans& b) {
  GfxSpans out;
  out.top = a.top;
  out.rows.resize(a.rows.size());
  static const std::vector<std::pair<int, int>> none;
  for (size_t i = 0; i < a.rows.size(); i++) {
    // Picks b's row for the same device y; rows outside b's range count as empty and a's row is
    // copied unchanged.
    long long y = (long long)a.top + i - b.top;
    const auto& br = (y >= 0 && y < (long long)b.rows.size()) ? b.rows[size_t(y)] : none;
    out.rows[i] = br.empty() ? a.rows[i] : combineRow(a.rows[i], br, [](bool p, bool q) { return p && !q; });
  }
  return out;
}

GfxSpans gfxSpansOutline(const GfxSpans& s) {
  // A pixel stays when the row above or below does not cover it, or it is
  // at either end of its span.
  GfxSpans inner;
  inner.top = s.top;
  inner.rows.resize(s.rows.size());
  static const std::vector<std::pair<int, int>> none;
  for (size_t i = 0; i < s.rows.size(); i++) {
    // The first and last rows lack a neighbour on one side, so none of their pixels is inner and
    // they stay whole in the outline.
    const auto& up = i > 0 ? s.rows[i - 1] : none;
    const auto& down = i + 1 < s.rows.size() ? s.rows[i + 1] : none;
    std::vector<std::pair<int, int>> shrunk;
    for (auto [l, r] : s.rows[i])
      if (r - l > 2) shrunk.push_back({l + 1, r - 1});
    auto both = combineRow(up, down, [](bool p, bool q) { return p && q; });
    // inner holds interior pixels covered both above and below; the outline is s with those
    // removed.
    inner.rows[i] = combineRow(shrunk, both, [](bool p, bool q) { return p && q; });
  }
  return gfxSpansMinus(s, inner);
}

// ---- Regions: built band by band from the y edges of both operands.

namespace {

// Collects the spans of every rectangle covering row y, sorted by left edge; they may overlap,
// which combineRow handles.
std::vector<std::pair<int, int>> rowOf(const GfxRegion& r, int y) {
  std::vector<std::pair<int, int>> out;
  for (const PlatRect& c : r.rects)
    if (y >= c.top && y < c.bottom) out.push_back({c.left, c.right});
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

GfxRegion gfxRegionRect(const PlatRect& r) {
  GfxRegion g;
  if (!platRectEmpty(r)) g.rects.push_back(r);
  return g;
}

GfxRegion gfxRegionCombine(const GfxRegion& a, const GfxRegion& b, int op) {
  // Copy returns a and ignores b.
  if (op == PLAT_RGN_COPY) return a;
  std::vector<int> ys;
  for (const PlatRect& c : a.rects) ys.push_back(c.top), ys.push_back(c.bottom);
  for (const PlatRect& c : b.rects) ys.push_back(c.top), ys.push_back(c.bottom);
  std::sort(ys.begin(), ys.end());
  // No rectangle starts or ends between two consecutive distinct y edges, so the row taken at a
  // band's top holds for the whole band.
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  GfxRegion out;
  std::vector<std::pair<int, int>> prev;
  size_t prevStart = 0;
  int prevBottom = INT_MIN;
  for (size_t i = 0; i + 1 < ys.size(); i++) {
    int y = ys[i];
    auto ra = rowOf(a, y), rb = rowOf(b, y);
    std::vector<std::pair<int, int>> row;
    switch (op) {
      case PLAT_RGN_AND: row = combineRow(ra, rb, [](bool p, bool q) { return p && q; }); break;
      case PLAT_RGN_OR: row = combineRow(ra, rb, [](bool p, bool q) { return p || q; }); break;
      case PLAT_RGN_XOR: row = combineRow(ra, rb, [](bool p, bool q) { return p != q; }); break;
      // Any other op gives a minus b.
      default: row = combineRow(ra, rb, [](bool p, bool q) { return p && !q; }); break;
    }
    if (row.empty()) {
      // An empty band breaks the run, so a later band with the same spans starts new rectangles.
      prev.clear();
      continue;
    }
    // Example: a {0,0,10,5} OR b {0,5,10,10}: band [0,5) gives span [0,10), band [5,10) has the
    // same span and starts where the last ended, so the rectangle grows to {0,0,10,10}.
    if (row == prev && prevBottom == y) {  // same spans as the band above: extend it
      for (size_t k = prevStart; k < out.rects.size(); k++) out.rects[k].bottom = ys[i + 1];
    } else {
      prevStart = out.rects.size();
      for (auto [l, r] : row) out.rects.push_back(PlatRect{l, y, r, ys[i + 1]});
      prev = row;
    }
    prevBottom = ys[i + 1];
  }
  return out;
}

void gfxRegionOffset(GfxRegion* r, int dx, int dy) {
  for (PlatRect& c : r->rects) {
    // Clamping to half the int range keeps later sums and widths of these edges from overflowing;
    // a rectangle squeezed flat by clamping is removed below.
    c.left = int(std::clamp<long long>((long long)c.left + dx, INT_MIN / 2, INT_MAX / 2));
    c.right = int(std::clamp<long long>((long long)c.right + dx, INT_MIN / 2, INT_MAX / 2));
    c.top = int(std::clamp<long long>((long long)c.top + dy, INT_MIN / 2, INT_MAX / 2));
    c.bottom = int(std::clamp<long long>((long long)c.bottom + dy, INT_MIN / 2, INT_MAX / 2));
  }
  std::erase_if(r->rects, [](const PlatRect& c) { return platRectEmpty(c); });
}

PlatRect gfxRegionBox(const GfxRegion& r) {
  // An empty region has the all-zero box.
  if (r.rects.empty()) return PlatRect{};
  PlatRect b = r.rects[0];
  for (const PlatRect& c : r.rects) {
    b.left = std::min(b.left, c.left), b.top = std::min(b.top, c.top);
    b.right = std::max(b.right, c.right), b.bottom = std::max(b.bottom, c.bottom);
  }
  return b;
}

int gfxRegionKind(const GfxRegion& r) {
  // The kind counts stored rectangles.
  return r.rects.empty() ? PLAT_NULLREGION : r.rects.size() == 1 ? PLAT_SIMPLEREGION : PLAT_COMPLEXREGION;
}

bool gfxRegionContains(const GfxRegion& r, int x, int y) {
  // Edges are half-open: the right and bottom edges lie outside.
  for (const PlatRect& c : r.rects)
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
  return false;
}
