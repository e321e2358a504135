// zub/fx/Font and zub/fx/FontMetrics: the name mapping, the one-entry cache
// of native fonts, metrics and widths measured on the screen context, and the
// list of installed font families.
#include "vm/natives/fx/font.h"

#include <algorithm>

#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/fx_objects.h"
#include "vm/natives/lang/lang_util.h"

namespace {

FxField fontName{"zub/fx/Font", "name", "Ljava/lang/String;"}, fontStyle{"zub/fx/Font", "style", "I"},
    fontSize{"zub/fx/Font", "size", "I"};
FxClass fontClass{"zub/fx/Font"};
FxField fmFont{"zub/fx/FontMetrics", "font", "Lzub/fx/Font;"},
    fmSurface{"zub/fx/FontMetrics", "surface", "Lzub/fx/ISurface;"}, fmAscent{"zub/fx/FontMetrics", "ascent", "I"},
    fmDescent{"zub/fx/FontMetrics", "descent", "I"}, fmLeading{"zub/fx/FontMetrics", "leading", "I"};

constexpr int FONT_BOLD = 1, FONT_ITALIC = 2, FONT_UNDERLINE = 4, FONT_STRIKETHROUGH = 16;

// The one cached Font object and its native font.
struct FontCache {
  ObjHandle font = 0;
  PlatHandle handle = 0;
  bool valid = false;  // a null Font is cached too
} cache;

WString ascii(const char* s) { return WString(s, s + std::char_traits<char>::length(s)); }

}  // namespace

// Only the low byte of each UTF-16 unit is compared, so "Serif" gives Times New Roman and an empty
// name gives Arial. Any other name is kept, low bytes only, up to 31 units.
WString fontFaceFor(const char16_t* name, int32_t length) {
  std::string low;
  for (int32_t i = 0; i < length; i++) low.push_back(char(name[i] & 0xFF));
  if (low == "Monospaced") return ascii("Courier New");
  if (low == "Serif") return ascii("Times New Roman");
  if (low == "Sans Serif" || low.empty()) return ascii("Arial");
  WString face;
  for (int32_t i = 0; i < length && i < 31; i++) face.push_back(char16_t(name[i] & 0xFF));
  return face;
}

PlatLogFont fontDescriptionOf(ObjHandle font) {
  PlatLogFont lf;
  lf.weight = 400;
  if (!fxIsInstance(font, fontClass)) {
    lf.height = 12;
    lf.face = ascii("Arial");
    return lf;
  }
  int32_t style = fxInt(font, fontStyle);
  lf.height = fxInt(font, fontSize);
  lf.weight = (style & FONT_BOLD) ? 700 : 400;
  lf.italic = (style & FONT_ITALIC) != 0;
  lf.underline = (style & FONT_UNDERLINE) != 0;
  lf.strikeOut = (style & FONT_STRIKETHROUGH) != 0;
  int32_t n = 0;
  const char16_t* chars = fxStringChars(ObjHandle(fxGet(font, fontName)), &n);
  // A null or non-String name gives length 0 and so the default face.
  lf.face = fontFaceFor(chars, chars ? n : 0);
  return lf;
}

PlatHandle fontCreateOwned(ObjHandle font) { return platCreateFontIndirect(fontDescriptionOf(font)); }

PlatHandle fontHandleFor(ObjHandle font) {
  // Every non-Font argument shares the entry of the null font, so switching between them makes no
  // new native font.
  if (!fxIsInstance(font, fontClass)) font = 0;
  // A hit needs a non-zero handle, so a font that failed to be made is tried again on the next
  // call.
  if (cache.valid && cache.font == font && cache.handle) return cache.handle;
  // The previous native font is deleted here, so a handle from an earlier call is invalid after a
  // call for another Font.
  if (cache.handle) platDeleteObject(cache.handle);
  cache.handle = fontCreateOwned(font);
  cache.font = font;
  cache.valid = true;
  return cache.handle;
}

void fontCacheRelease() {
  if (cache.handle) platDeleteObject(cache.handle);
  cache = FontCache{};
}

// A collected Font that is the cached one takes its native font with it, so
// that a new object under the same handle never finds a stale entry.
void fontDestroyHook(ObjHandle obj, int32_t) {
  // The obj test keeps a destroy of handle 0 from dropping the cached null font. Any other
  // collected Font that is not cached is ignored.
  if (cache.valid && cache.font == obj && obj) fontCacheRelease();
}

int32_t fontVisibleLength(const char16_t* text, int32_t count) {
  // A run of count 5 ending in 0 measures 3 characters. A single 0 character is measured as it is.
  if (count >= 2 && text[count - 1] == 0) return count - 2;
  return count;
}

int32_t fontTextWidth(PlatHandle dc, const char16_t* text, int32_t count) {
  count = fontVisibleLength(text, count);
  // An empty run or a failed measurement counts as width 0.
  if (count <= 0) return 0;
  int width = 0, height = 0;
  if (!platGetTextExtentExPoint(dc, text, count, &width, &height, nullptr)) return 0;
  return width;
}

FontSelection::FontSelection(ObjHandle font) {
  dc = fxScreenDC();
  PlatHandle h = fontHandleFor(font);
  // previous is recorded only when both the context and the font exist, so the destructor restores
  // only what this selection replaced.
  if (dc && h) previous = platSelectObject(dc, h);
}

FontSelection::~FontSelection() {
  if (dc && previous) platSelectObject(dc, previous);
}

// --- zub/fx/Font ---

ZUB_NATIVE("zub/fx/Font", "listFonts", "(Lzub/fx/ISurface;)[Ljava/lang/String;", fontListFonts)
Var* fontListFonts(Var* result, Var* args) {
  *result = 0;
  ObjHandle surface = args[0];
  if (!surface) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  std::vector<WString> names;
  // A printer job surface gets an empty array, while other surfaces list the installed families.
  if (fxSurfaceKind(surface) != FX_PRINTERJOB_SURFACE) {
    names = platEnumFontFamilies();
    std::reverse(names.begin(), names.end());  // the last one reported comes first
  }
  *result = langStringArray(names);
  return result;
}

// --- zub/fx/FontMetrics ---

namespace {

// The font of a FontMetrics whose font and surface are both set; false otherwise.
bool metricsFont(ObjHandle fm, ObjHandle* font) {
  *font = ObjHandle(fxGet(fm, fmFont));
  return *font && fxGet(fm, fmSurface);
}

}  // namespace

ZUB_NATIVE("zub/fx/FontMetrics", "_nativeCreate", "()V", fontMetricsNativeCreate)
Var* fontMetricsNativeCreate(Var* result, Var* args) {
  *result = 0;
  ObjHandle fm = args[0], font = 0;
  PlatTextMetrics tm;
  // args[0] is the FontMetrics itself. A printer job surface, a missing font or surface, or failed
  // metrics set all three fields to 0.
  bool ok = metricsFont(fm, &font) && fxSurfaceKind(ObjHandle(fxGet(fm, fmSurface))) != FX_PRINTERJOB_SURFACE;
  if (ok) {
    FontSelection sel(font);
    ok = sel.dc && platGetTextMetrics(sel.dc, &tm);
  }
  fxSet(fm, fmAscent, ok ? uint32_t(tm.ascent) : 0);
  fxSet(fm, fmDescent, ok ? uint32_t(tm.descent) : 0);
  fxSet(fm, fmLeading, ok ? uint32_t(tm.externalLeading) : 0);
  return result;
}

ZUB_NATIVE("zub/fx/FontMetrics", "getTextWidth", "(Ljava/lang/String;)I", fontMetricsTextWidthString)
Var* fontMetricsTextWidthString(Var* result, Var* args) {
  *result = 0;
  ObjHandle font;
  if (!metricsFont(args[0], &font)) return result;
  FontSelection sel(font);  // may allocate nothing, but fetch the characters after it anyway
  int32_t n = 0;
  const char16_t* chars = fxStringChars(args[1], &n);
  if (chars && sel.dc) *result = uint32_t(fontTextWidth(sel.dc, chars, n));
  return result;
}

ZUB_NATIVE("zub/fx/FontMetrics", "getTextWidth", "([CII)I", fontMetricsTextWidthChars)
Var* fontMetricsTextWidthChars(Var* result, Var* args) {
  *result = 0;
  ObjHandle font;
  if (!metricsFont(args[0], &font)) return result;
  FontSelection sel(font);
  int32_t n = 0, start = int32_t(args[2]), count = int32_t(args[3]);
  const char16_t* chars = fxChars(args[1], &n);
  // A negative start or count, or a range past the array, measures nothing. The marker rule then
  // applies to the selected run.
  if (chars && sel.dc && fxRangeOk(start, count, n)) *result = uint32_t(fontTextWidth(sel.dc, chars + start, count));
  return result;
}

ZUB_NATIVE("zub/fx/FontMetrics", "getCharWidth", "(C)I", fontMetricsCharWidth)
Var* fontMetricsCharWidth(Var* result, Var* args) {
  *result = 0;
  ObjHandle font;
  if (!metricsFont(args[0], &font)) return result;
  FontSelection sel(font);
  char16_t c = char16_t(args[1]);
  // One character is below the marker length, so it is always measured.
  if (sel.dc) *result = uint32_t(fontTextWidth(sel.dc, &c, 1));
  return result;
}

ZUB_NATIVE("zub/fx/FontMetrics", "getFormattedTextPositions", "(Ljava/lang/String;Lzub/fx/FormattedTextSpecs;[II)V",
           fontMetricsFormattedTextPositions)
Var* fontMetricsFormattedTextPositions(Var* result, Var* args) {
  *result = 0;
  ObjHandle font;
  if (!metricsFont(args[0], &font)) return result;
  FontSelection sel(font);
  if (!sel.dc) return result;
  // Each character is measured alone, so positions are running sums of single widths. With tab
  // width 8 and widths of 5 for a and 6 for b, "a", tab, "b" gives 5, 8, 14.
  int32_t n = 0, slots = 0;
  const char16_t* chars = fxStringChars(args[1], &n);
  int32_t* positions = static_cast<int32_t*>(fxArray(args[3], 10 /* TYPE_INT */, &slots));
  if (!chars || !positions) return result;
  // One entry per character: a shorter array gets the positions that fit.
  fontTabPositions(chars, std::min(n, slots), int32_t(args[4]), positions,
                   [&](char16_t c) { return fontTextWidth(sel.dc, &c, 1); });
  return result;
}
