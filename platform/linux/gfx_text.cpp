// Fonts: logical fonts matched with fontconfig (DejaVu Sans when the face is
// not given or nothing answers), rendered with FreeType, glyphs cached per
// font, antialiased text blended onto the surface within the clip, metrics,
// extents and the list of families.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "platform/linux/gfx_internal.h"
#include "platform/linux/lazy_library.h"
#include "platform/text.h"

// One rendered glyph: left and top place the bitmap relative to the pen and baseline (top counts
// upward), coverage holds one 0 to 255 value per pixel, and advance is in whole pixels. A glyph
// that fails to render keeps an empty bitmap, and one that fails to load also keeps a zero
// advance.
struct GfxGlyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;  // rows x width
};

// A logical font bound to one FreeType face, sized once in gfxCreateFont. The synthesis flags are
// set when fontconfig's face lacks the asked weight or slant. The destructor releases the face.
struct GfxFont {
  PlatLogFont lf;
  std::string file;
  FT_Face face = nullptr;
  bool emboldenSynth = false, slantSynth = false;
  PlatTextMetrics tm;
  int underlinePos = 0, underlineThickness = 1;  // below the baseline, pixels
  // Filled lazily by glyphOf and never trimmed. Pointers to entries stay valid as the map grows,
  // because unordered_map does not move its elements on rehash.
  std::unordered_map<uint32_t, GfxGlyph> glyphs;
  ~GfxFont() {
    if (face) FT(FT_Done_Face)(face);
  }
};

namespace {

FT_Library g_ft = nullptr;
// Allocated and never destroyed, so it can still be locked while static objects are being torn
// down.
std::mutex& fontLock = *new std::mutex;  // FreeType's library and the faces

// Callers hold fontLock. A failed init leaves g_ft null, so the next call tries again.
FT_Library library() {
  if (!g_ft && FT(FT_Init_FreeType)(&g_ft) != 0) g_ft = nullptr;
  return g_ft;
}

// fontconfig's choice for the face, weight and slant: file and index.
bool matchFont(const PlatLogFont& lf, std::string* file, int* index, bool* bold, bool* italic) {
  if (!FC(FcInit)()) return false;
  std::string family = lf.face.empty() ? std::string("DejaVu Sans") : platToUtf8(lf.face);
  FcPattern* pat = FC(FcPatternCreate)();
  FC(FcPatternAddString)(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // The fallback is listed after the requested family in the pattern. With an empty face, both
  // entries name the same family.
  FC(FcPatternAddString)(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));  // the fallback
  // This is the same 600 threshold gfxCreateFont uses to decide on synthetic bold.
  FC(FcPatternAddInteger)(pat, FC_WEIGHT, lf.weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FC(FcPatternAddInteger)(pat, FC_SLANT, lf.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FC(FcPatternAddBool)(pat, FC_SCALABLE, FcTrue);
  // Both substitutions must run before FcFontMatch, so the pattern carries the configuration's
  // rules and the filled-in defaults.
  FC(FcConfigSubstitute)(nullptr, pat, FcMatchPattern);
  FC(FcDefaultSubstitute)(pat);
  FcResult res;
  FcPattern* m = FC(FcFontMatch)(nullptr, pat, &res);
  FC(FcPatternDestroy)(pat);
  if (!m) return false;
  FcChar8* f = nullptr;
  int idx = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  // Only FC_FILE decides success. A missing index, weight or slant keeps the defaults: 0, regular,
  // roman.
  bool ok = FC(FcPatternGetString)(m, FC_FILE, 0, &f) == FcResultMatch;
  if (ok) *file = reinterpret_cast<const char*>(f);
  FC(FcPatternGetInteger)(m, FC_INDEX, 0, &idx);
  FC(FcPatternGetInteger)(m, FC_WEIGHT, 0, &weight);
  FC(FcPatternGetInteger)(m, FC_SLANT, 0, &slant);
  *index = idx;
  *bold = weight >= FC_WEIGHT_DEMIBOLD;
  *italic = slant != FC_SLANT_ROMAN;
  FC(FcPatternDestroy)(m);
  return ok;
}

// Rounds a 26.6 fixed-point value up to whole pixels: 640 (10.0 px) gives 10, and 641 gives 11.
int ceil64(long v) { return int((v + 63) >> 6); }

// On a cache miss, the glyph is loaded with light hinting, slanted and then emboldened as the font
// needs, and rendered to 8-bit coverage under fontLock. Failed glyphs are cached too, so they are
// not retried.
const GfxGlyph* glyphOf(GfxFont* f, uint32_t cp) {
  auto it = f->glyphs.find(cp);
  if (it != f->glyphs.end()) return &it->second;
  std::lock_guard<std::mutex> g(fontLock);
  GfxGlyph gl;
  if (FT(FT_Load_Char)(f->face, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
    FT_GlyphSlot slot = f->face->glyph;
    if (f->slantSynth) FT(FT_GlyphSlot_Oblique)(slot);
    if (f->emboldenSynth) FT(FT_GlyphSlot_Embolden)(slot);
    if (FT(FT_Render_Glyph)(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      gl.left = slot->bitmap_left, gl.top = slot->bitmap_top;
      gl.width = int(bm.width), gl.rows = int(bm.rows);
      // The copy is row by row because bm.pitch can be wider than the bitmap; coverage is packed
      // at a stride of exactly width.
      gl.coverage.resize(size_t(gl.width) * size_t(gl.rows));
      for (int y = 0; y < gl.rows; y++)
        for (int x = 0; x < gl.width; x++)
          gl.coverage[size_t(y) * size_t(gl.width) + size_t(x)] = bm.buffer[y * bm.pitch + x];
    }
    // Rounds to the nearest pixel: an advance of 600 in 26.6 (9.375 px) gives (600+32)>>6 = 9.
    gl.advance = int((slot->advance.x + 32) >> 6);
  }
  return &f->glyphs.emplace(cp, std::move(gl)).first->second;
}

// Code points of UTF-16 text (unpaired surrogates as U+FFFD).
std::vector<uint32_t> codePoints(const char16_t* s, int n) {
  std::vector<uint32_t> out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; i++) {
    uint32_t c = s[i];
    // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
    // (0x3D<<10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      out.push_back(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u));
      i++;
      continue;
    }
    if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
    out.push_back(c);
  }
  return out;
}

// Returns the GfxFont selected into the DC, or null when that handle is not a font object or
// carries no font.
GfxFont* fontOfLocked(GfxDC* dc) {
  GfxObject* o = gfxObjectLocked(dc->font, PLAT_OBJ_FONT);
  return o && o->font ? o->font.get() : nullptr;
}

// Blends coverage onto the target within its clip (and the extra clip).
void blendGlyph(const GfxTarget& t, const PlatRect& extra, const GfxGlyph& g, int x, int y, uint32_t color) {
  // The glyph box is cut by the extra clip first, then by each rectangle of the target's clip list
  // in turn.
  PlatRect box{x, y, x + g.width, y + g.rows};
  if (!platIntersectRect(&box, box, extra)) return;
  uint32_t cr = color >> 16 & 255, cg = color >> 8 & 255, cb = color & 255;
  for (const PlatRect& c : t.clip) {
    PlatRect r;
    if (!platIntersectRect(&r, c, box)) continue;
    for (int yy = r.top; yy < r.bottom; yy++) {
      uint32_t* row = t.surface->row(yy);
      // Coverage is indexed relative to the glyph's own origin, so the row and column are offset
      // by y and x.
      const uint8_t* cov = &g.coverage[size_t(yy - y) * size_t(g.width)];
      for (int xx = r.left; xx < r.right; xx++) {
        uint32_t a = cov[xx - x];
        if (a == 0) continue;
        // Full coverage stores the color as is; partial coverage mixes each channel and forces the
        // top byte opaque.
        if (a == 255) {
          row[xx] = color;
          continue;
        }
        uint32_t d = row[xx], na = 255 - a;
        // Adding 127 rounds to the nearest value: coverage 128 of 255 over black gives
        // (255*128+127)/255 = 128.
        uint32_t R = (cr * a + (d >> 16 & 255) * na + 127) / 255, G = (cg * a + (d >> 8 & 255) * na + 127) / 255,
                 B = (cb * a + (d & 255) * na + 127) / 255;
        row[xx] = 0xFF000000u | R << 16 | G << 8 | B;
      }
    }
  }
}

}  // namespace

// Returns null when FreeType cannot start, fontconfig finds nothing, the face cannot be opened or
// the size request fails. A null return destroys f, which releases any face it opened. fontLock is
// held throughout.
std::shared_ptr<GfxFont> gfxCreateFont(const PlatLogFont& lfIn) {
  PlatLogFont lf = lfIn;
  if (lf.weight <= 0) lf.weight = 400;
  auto f = std::make_shared<GfxFont>();
  f->lf = lf;
  int index = 0;
  bool bold = false, italic = false;
  std::lock_guard<std::mutex> g(fontLock);
  if (!library() || !matchFont(lf, &f->file, &index, &bold, &italic)) return nullptr;
  if (FT(FT_New_Face)(g_ft, f->file.c_str(), index, &f->face) != 0) {
    // Cleared so that the destructor does not release a face that was never opened.
    f->face = nullptr;
    return nullptr;
  }
  f->emboldenSynth = lf.weight >= 600 && !bold;
  f->slantSynth = lf.italic && !italic;
  // Height: negative is the character (em) height, positive the cell
  // height (ascent + descent), 0 the default. Sizes are kept sane.
  long h = lf.height == 0 ? -12 : lf.height;
  // Height -12 gives a nominal 12-pixel em. Height 20 gives a real-dimension request in which
  // ascent plus descent is 20. Either is clamped to 1..2048.
  long px = std::clamp<long>(h < 0 ? -h : h, 1, 2048);
  FT_Size_RequestRec req{};
  req.type = h < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_REAL_DIM;
  req.height = px << 6;
  // The average width is doubled into an em width: width 6 gives 12 px, which is 768 in 26.6. A
  // width of 0 lets FreeType follow the height.
  req.width = lf.width > 0 ? std::clamp<long>(lf.width, 1, 2048) * 2 << 6 : 0;  // average width ~ half the em
  if (FT(FT_Request_Size)(f->face, &req) != 0) return nullptr;
  const FT_Size_Metrics& m = f->face->size->metrics;
  PlatTextMetrics& tm = f->tm;
  tm.ascent = ceil64(m.ascender);
  tm.descent = ceil64(-m.descender);
  tm.height = tm.ascent + tm.descent;
  // Internal leading is the cell height beyond the em; external leading is the face's line gap
  // beyond ascent plus descent.
  tm.internalLeading = std::max(0, tm.height - int(m.y_ppem));
  tm.externalLeading = std::max(0, ceil64(m.height) - tm.height);
  tm.maxCharWidth = ceil64(m.max_advance);
  tm.weight = lf.weight;
  tm.italic = lf.italic, tm.underlined = lf.underline, tm.struckOut = lf.strikeOut;
  // Only scalable faces give underline data; bitmap faces keep position 0 and thickness 1.
  if (FT_IS_SCALABLE(f->face)) {
    double scale = double(m.y_ppem) / f->face->units_per_EM;
    // FreeType puts the underline at a negative position below the baseline. For example, -200
    // units at 16 ppem in a 2048-unit em gives 1.5625, which rounds to 2 pixels below the
    // baseline.
    f->underlinePos = std::max(1, int(std::lround(-f->face->underline_position * scale)));
    f->underlineThickness = std::max(1, int(std::lround(f->face->underline_thickness * scale)));
  }
  // The average width is the advance of 'x'. It stays unchanged when 'x' cannot be loaded.
  if (FT(FT_Load_Char)(f->face, 'x', FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0)
    tm.aveCharWidth = int((f->face->glyph->advance.x + 32) >> 6);
  return f;
}

bool gfxTextMetricsLocked(GfxDC* dc, PlatTextMetrics* tm) {
  GfxFont* f = fontOfLocked(dc);
  if (!f) return false;
  *tm = f->tm;
  return true;
}

// widths receives the running advance after each UTF-16 unit; both units of a surrogate pair get
// the same value, so n entries are written. For "Ab" with advances 7 and 6, widths is 7, 13 and w
// is 13. The height returned is always the font's line height.
bool gfxTextExtentLocked(GfxDC* dc, const char16_t* text, int n, int* w, int* h, int* widths) {
  GfxFont* f = fontOfLocked(dc);
  if (!f || n < 0 || (n > 0 && !text)) return false;
  long long x = 0;
  int i = 0;
  for (int k = 0; k < n; k++) {
    uint32_t c = text[k];
    bool pair = c >= 0xD800 && c < 0xDC00 && k + 1 < n && text[k + 1] >= 0xDC00 && text[k + 1] < 0xE000;
    uint32_t cp = pair ? 0x10000 + ((c - 0xD800) << 10) + (text[k + 1] - 0xDC00u) : c;
    x += glyphOf(f, cp)->advance;
    if (widths) widths[i] = int(std::min<long long>(x, INT32_MAX));
    i++;
    if (pair) {
      if (widths) widths[i] = int(std::min<long long>(x, INT32_MAX));
      i++, k++;
    }
  }
  if (w) *w = int(std::min<long long>(x, INT32_MAX));
  if (h) *h = f->tm.height;
  return true;
}

// x and y give the top-left of the text cell, not the baseline; the baseline is the cell top plus
// the ascent. A DC without a drawable target still counts as success.
bool gfxTextOutLocked(GfxDC* dc, int x, int y, const PlatRect* clip, const char16_t* text, int n) {
  GfxFont* f = fontOfLocked(dc);
  if (!f || n < 0 || (n > 0 && !text)) return false;
  GfxTarget t;
  int ox, oy;
  if (!gfxTargetLocked(dc, &t, &ox, &oy)) {
    gfxDoneLocked(dc);
    return true;
  }
  long long X = (long long)x + ox, Y = (long long)y + oy;
  // Without a clip rectangle, the extra clip covers the whole int range and cuts nothing.
  PlatRect extra{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  if (clip) extra = PlatRect{clip->left + ox, clip->top + oy, clip->right + ox, clip->bottom + oy};
  int width = 0;
  gfxTextExtentLocked(dc, text, n, &width, nullptr, nullptr);
  // Limiting values to half the int range leaves room to add glyph sizes in int without overflow.
  auto clampI = [](long long v) { return int(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  // The opaque background spans the measured width and the line height and is filled with a copy
  // pen whatever the DC's raster operation.
  if (dc->bkMode == PLAT_OPAQUE) {
    GfxTarget bt = t;
    bt.rop2 = PLAT_R2_COPYPEN;
    PlatRect cell{clampI(X), clampI(Y), clampI(X + width), clampI(Y + f->tm.height)};
    platIntersectRect(&cell, cell, extra);
    for (int yy = cell.top; yy < cell.bottom; yy++) gfxSpan(bt, yy, cell.left, cell.right, gfxPixelOf(dc->bkColor));
  }
  uint32_t color = gfxPixelOf(dc->textColor);
  long long pen = X, base = Y + f->tm.ascent;
  for (uint32_t cp : codePoints(text, n)) {
    const GfxGlyph* g = glyphOf(f, cp);
    // Drawing stops once the pen passes the clip's right edge, and glyphs lying wholly left of the
    // clip are skipped. Every glyph still advances the pen.
    if (pen > t.clipBox.right) break;
    if (pen + g->left + g->width >= t.clipBox.left && g->width > 0)
      blendGlyph(t, extra, *g, clampI(pen + g->left), clampI(base - g->top), color);
    pen += g->advance;
  }
  GfxTarget lt = t;
  lt.rop2 = PLAT_R2_COPYPEN;
  auto rule = [&](long long top, int thickness) {
    for (int k = 0; k < thickness; k++) {
      int yy = clampI(top + k);
      if (yy < extra.top || yy >= extra.bottom) continue;
      gfxSpan(lt, yy, std::max(clampI(X), extra.left), std::min(clampI(X + width), extra.right), color);
    }
  };
  // The underline is centered on underlinePos: position 2 with thickness 2 fills rows base+1 and
  // base+2.
  if (f->lf.underline) rule(base + f->underlinePos - f->underlineThickness / 2, f->underlineThickness);
  // The strike-out sits a third of the ascent above the baseline and uses the underline's
  // thickness.
  if (f->lf.strikeOut) rule(base - f->tm.ascent / 3, f->underlineThickness);
  gfxDoneLocked(dc);
  return true;
}

// ---- Public calls.

bool platGetTextMetrics(PlatHandle dc, PlatTextMetrics* tm) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  // A null tm gives false without touching the DC.
  return d && tm && gfxTextMetricsLocked(d, tm);
}

bool platGetTextExtentExPoint(PlatHandle dc, const char16_t* text, int n, int* width, int* height, int* widths) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  return d && gfxTextExtentLocked(d, text, n, width, height, widths);
}

bool platExtTextOut(PlatHandle dc, int x, int y, const PlatRect* clip, const char16_t* text, int n) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  if (!d) return false;
  return gfxTextOutLocked(d, x, y, clip, text, n);
}

// Returns the total height of the lines, or 0 on bad arguments or a DC without a font. An n of -1
// means the text is NUL-terminated.
int platDrawText(PlatHandle dc, const char16_t* text, int n, PlatRect* r, uint32_t format) {
  if (!r || n < -1 || (n != 0 && !text)) return 0;
  if (n == -1) n = int(platWideLen(text));
  // Prefix characters: "&&" is an ampersand, a lone "&" is dropped.
  std::u16string s(text, size_t(n));
  if (!(format & PLAT_DT_NOPREFIX)) {
    std::u16string o;
    for (size_t i = 0; i < s.size(); i++) {
      if (s[i] == u'&') {
        // "a&&b" becomes "a&b", and "&File" becomes "File"; a trailing lone '&' is dropped.
        if (i + 1 < s.size() && s[i + 1] == u'&') o += u'&', i++;
        continue;
      }
      o += s[i];
    }
    s = o;
  }
  std::vector<std::u16string> lines;
  // Empty text still yields one empty line, so the result is one line height.
  if (format & PLAT_DT_SINGLELINE) {
    lines.push_back(s);
  } else {
    size_t start = 0;
    for (;;) {
      size_t nl = s.find(u'\n', start);
      std::u16string line = s.substr(start, nl == std::u16string::npos ? std::u16string::npos : nl - start);
      if (!line.empty() && line.back() == u'\r') line.pop_back();
      lines.push_back(line);
      if (nl == std::u16string::npos) break;
      start = nl + 1;
    }
  }
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxDC* d = gfxDCLocked(dc);
  PlatTextMetrics tm;
  if (!d || !gfxTextMetricsLocked(d, &tm)) return 0;
  int lineH = tm.height, total = lineH * int(lines.size()), maxW = 0;
  std::vector<int> widths;
  for (const auto& l : lines) {
    int w = 0;
    gfxTextExtentLocked(d, l.data(), int(l.size()), &w, nullptr, nullptr);
    widths.push_back(w);
    maxW = std::max(maxW, w);
  }
  // Only measures: the rectangle grows to the widest line and the total height, and nothing is
  // drawn.
  if (format & PLAT_DT_CALCRECT) {
    r->right = r->left + maxW;
    r->bottom = r->top + total;
    return total;
  }
  int top = r->top;
  // Vertical centering and bottom alignment apply to single-line text only; multi-line text starts
  // at the top.
  if (format & PLAT_DT_SINGLELINE) {
    if (format & PLAT_DT_VCENTER) top = r->top + (r->bottom - r->top - lineH) / 2;
    else if (format & PLAT_DT_BOTTOM) top = r->bottom - lineH;
  }
  const PlatRect* clip = (format & PLAT_DT_NOCLIP) ? nullptr : r;
  for (size_t i = 0; i < lines.size(); i++) {
    int left = r->left;
    // A line wider than the rectangle gets a negative offset and starts left of it when centered
    // or right-aligned.
    if (format & PLAT_DT_CENTER) left = r->left + (r->right - r->left - widths[i]) / 2;
    else if (format & PLAT_DT_RIGHT) left = r->right - widths[i];
    gfxTextOutLocked(d, left, top + int(i) * lineH, clip, lines[i].data(), int(lines[i].size()));
  }
  return total;
}

// Takes fontLock, not gfxLock. The set sorts the names and drops duplicates, and only the first
// family name of each font is taken. The result is empty when fontconfig cannot start.
std::vector<WString> platEnumFontFamilies() {
  std::set<std::string> names;
  {
    std::lock_guard<std::mutex> g(fontLock);
    if (FC(FcInit)()) {
      FcPattern* pat = FC(FcPatternCreate)();
      FcObjectSet* os = FC(FcObjectSetBuild)(FC_FAMILY, nullptr);
      FcFontSet* fs = FC(FcFontList)(nullptr, pat, os);
      for (int i = 0; fs && i < fs->nfont; i++) {
        FcChar8* fam = nullptr;
        if (FC(FcPatternGetString)(fs->fonts[i], FC_FAMILY, 0, &fam) == FcResultMatch)
          names.insert(reinterpret_cast<const char*>(fam));
      }
      if (fs) FC(FcFontSetDestroy)(fs);
      FC(FcObjectSetDestroy)(os);
      FC(FcPatternDestroy)(pat);
    }
  }
  std::vector<WString> out;
  for (const std::string& n : names) out.push_back(platFromUtf8(n));
  return out;
}

// Returns the file fontconfig chose for the font, or an empty string for a handle that is not a
// font.
std::string platFontFileOf(PlatHandle font) {
  std::lock_guard<std::recursive_mutex> g(gfxLock);
  GfxObject* o = gfxObjectLocked(font, PLAT_OBJ_FONT);
  return o && o->font ? o->font->file : std::string();
}
