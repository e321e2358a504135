// zub/ui/DisplayLineSpecs and zub/ui/formatted/TextPosition: the measuring
// loop of the class library's text layout and its two walks over laid-out
// lines. Every range and count is checked; sums are kept in 64 bits.
#include "vm/natives/fx/text_layout.h"

#include <algorithm>

#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/font.h"
#include "vm/natives/fx/fx_objects.h"

namespace {

// Narrows the 64-bit sums of measureLine to the int32 result fields through fxClampInt.
int32_t clampWidth(int64_t v) { return fxClampInt(v); }

}  // namespace

// Walks the run and keeps two widths: word, the width since the last space or tab, and done, the
// width up to and including it. It stops at the end of the run, at a newline, or, when wrapping,
// once the width reaches displayWidth after at least one break. For example, with width 10, "ab
// cd" and every character 3 wide: the space brings done to 9, then 'c' makes the total 12, so
// displayLength is 3 ("ab ") and widthOfFirst is 9.
void measureLine(LineMeasure& m, int32_t spaceWidth, const std::function<int32_t(char16_t)>& charWidth) {
  int64_t word = 0, done = 0, widest = m.widthOfWidest;
  int32_t lastBreak = -1, breaksSeen = 0;
  for (int32_t i = 0;; i++) {
    if (i >= m.length) {
      m.displayLength = i;
      break;
    }
    const char16_t c = m.chars[i];
    const bool newline = c == 10, space = c == ' ', tab = c == 9;
    int64_t w;
    if (newline) w = 0;
    else if (space) w = spaceWidth;
    else if (tab) w = m.tabWidth > 0 ? m.tabWidth - ((word + done) % m.tabWidth) : 0;
    else w = charWidth(c);
    // lastBreak is set before the newline, so displayLength leaves the newline out; bit 1 of flags
    // records it instead.
    if (newline) lastBreak = i - 1;
    if (space || tab) {
      lastBreak = i;
      breaksSeen++;
    }
    const int64_t total = done + word + w;
    word += w;
    // The test uses >=, so reaching displayWidth exactly already wraps.
    if (newline || (total >= m.displayWidth && lastBreak >= 0 && m.wrap)) {
      // A space or tab that crosses the width keeps its own width on the line; any other
      // character's width w is left out.
      const int64_t kept = (space || tab) ? word : word - w;
      widest = std::max(widest, kept);
      m.displayLength = lastBreak + 1;
      if (newline) m.flags |= 1;
      done += kept;
      word = 0;
      break;
    }
    widest = std::max(widest, word);
    if (space || tab) {
      // widthOfFirst runs through the first space or tab and includes that break's width.
      if (breaksSeen == 1) m.widthOfFirst = clampWidth(word);
      done = total;
      word = 0;
    }
  }
  // With no space or tab the run is one word, so both results take widest, which started from the
  // incoming widthOfWidest.
  if (breaksSeen == 0) {
    m.widthOfFirst = clampWidth(widest);
    m.widthOfAll = clampWidth(widest);
  } else {
    m.widthOfAll = clampWidth(word + done);
  }
  // Without wrapping, the incoming widthOfWidest is not carried over; the result is the width of
  // the whole run.
  m.widthOfWidest = m.wrap ? clampWidth(widest) : m.widthOfAll;
}

namespace {

const char* const kSpecs = "zub/ui/DisplayLineSpecs";
FxField specSource{kSpecs, "source", "[C"}, specStart{kSpecs, "start", "I"}, specLength{kSpecs, "length", "I"},
    specFm{kSpecs, "fm", "Lzub/fx/FontMetrics;"}, specDisplayWidth{kSpecs, "displayWidth", "I"},
    specWidthOfFirst{kSpecs, "widthOfFirst", "I"}, specWidthOfWidest{kSpecs, "widthOfWidest", "I"},
    specWidthOfAll{kSpecs, "widthOfAll", "I"}, specDisplayLength{kSpecs, "displayLength", "I"},
    specWidest{kSpecs, "widest", "I"}, specFlags{kSpecs, "flags", "I"}, specTabWidth{kSpecs, "tabWidth", "I"},
    specFixedWidth{kSpecs, "fixedWidth", "I"}, specCacheChars{kSpecs, "widthCacheChars", "[C"},
    specCache{kSpecs, "widthCache", "[I"};
FxField fmFont{"zub/fx/FontMetrics", "font", "Lzub/fx/Font;"};
FxField lineNext{"zub/util/LinkedListElement", "next", "Lzub/util/LinkedListElement;"},
    lineText{"zub/ui/DisplayLine", "line", "Ljava/lang/String;"}, lineFlags{"zub/ui/DisplayLine", "flags", "I"},
    lineWidth{"zub/ui/DisplayLine", "width", "I"};
FxClass displayLineClass{"zub/ui/DisplayLine"};
const char* const kPos = "zub/ui/formatted/TextPosition";
FxField posLine{kPos, "line", "Lzub/ui/DisplayLine;"}, posLineIndex{kPos, "lineIndex", "I"},
    posCharIndex{kPos, "characterIndex", "I"};
constexpr int32_t WIDTH_CACHE_SLOTS = 256;
// Follows the next links and tells when they run in a circle (a second
// walker at half speed meets the first), so that a cycle cannot hang the VM.
struct LineWalk {
  ObjHandle slow = 0;
  uint64_t steps = 0;
  // The line after `line`, or 0 at the end of the list or when it repeats.
  ObjHandle next(ObjHandle line) {
    // The slow walker starts at the first line passed in.
    if (!slow) slow = line;
    ObjHandle n = ObjHandle(fxGet(line, lineNext));
    // slow moves one link on every second call while the caller moves one on each call, so on a
    // cycle the two meet and next answers 0.
    if (++steps % 2 == 0) slow = ObjHandle(fxGet(slow, lineNext));
    return n == slow ? 0 : n;
  }
};

}  // namespace

ZUB_NATIVE("zub/ui/DisplayLineSpecs", "calculate", "(I)Z", displayLineSpecsCalculate)
Var* displayLineSpecsCalculate(Var* result, Var* args) {
  *result = 0;
  ObjHandle specs = args[0];
  LineMeasure m;
  m.length = fxInt(specs, specLength);
  // An empty run leaves every field unchanged and answers false.
  if (m.length < 1) return result;
  int32_t start = fxInt(specs, specStart), sourceLength = 0;
  if (!fxChars(ObjHandle(fxGet(specs, specSource)), &sourceLength) || !fxRangeOk(start, m.length, sourceLength))
    return result;  // a run outside its text is not measured
  FontSelection sel(ObjHandle(fxGet(fxGet(specs, specFm), fmFont)));
  // Nothing below allocates: the array addresses stay valid.
  m.chars = fxChars(ObjHandle(fxGet(specs, specSource)), &sourceLength) + start;
  m.displayWidth = fxInt(specs, specDisplayWidth);
  m.tabWidth = fxInt(specs, specTabWidth);
  // Bit 0 of the int argument turns wrapping off.
  m.wrap = (args[1] & 1) == 0;
  // widthOfWidest and flags are read back from the object, so widthOfWidest grows over successive
  // calls.
  m.widthOfWidest = fxInt(specs, specWidthOfWidest);
  m.widthOfFirst = fxInt(specs, specWidthOfFirst);
  m.flags = fxInt(specs, specFlags);
  // A fixedWidth other than -1 is used for every character except space, tab and newline.
  const int32_t fixed = fxInt(specs, specFixedWidth);
  int32_t nChars = 0, nWidths = 0;
  char16_t* cacheChars = const_cast<char16_t*>(fxChars(ObjHandle(fxGet(specs, specCacheChars)), &nChars));
  int32_t* cacheWidths = static_cast<int32_t*>(fxArray(ObjHandle(fxGet(specs, specCache)), 10, &nWidths));
  if (nChars < WIDTH_CACHE_SLOTS || nWidths < WIDTH_CACHE_SLOTS) cacheChars = nullptr, cacheWidths = nullptr;
  // Without a device context every width is 0.
  auto measured = [&](char16_t c) { return sel.dc ? fontTextWidth(sel.dc, &c, 1) : 0; };
  auto charWidth = [&](char16_t c) -> int32_t {
    if (fixed != -1) return fixed;
    if (!cacheChars) return measured(c);
    // Characters sharing a low byte evict each other: U+0141 replaces 'A' (0x41).
    const int slot = c & 0xFF;
    // An empty slot holds character 0 with width 0, which is its width anyway.
    if (cacheChars[slot] == c && (c != 0 || cacheWidths[slot] != 0)) return cacheWidths[slot];
    cacheChars[slot] = c;
    return cacheWidths[slot] = measured(c);
  };
  // The space width is always measured, bypassing fixedWidth and the cache.
  measureLine(m, measured(u' '), charWidth);
  fxSet(specs, specWidthOfFirst, uint32_t(m.widthOfFirst));
  fxSet(specs, specWidthOfWidest, uint32_t(m.widthOfWidest));
  fxSet(specs, specWidthOfAll, uint32_t(m.widthOfAll));
  fxSet(specs, specDisplayLength, uint32_t(m.displayLength));
  fxSet(specs, specFlags, uint32_t(m.flags));
  // widest keeps the largest widthOfWidest over all calls.
  fxSet(specs, specWidest, uint32_t(std::max(fxInt(specs, specWidest), m.widthOfWidest)));
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/ui/DisplayLineSpecs", "getWidth", "(Lzub/ui/DisplayLine;Lzub/fx/FontMetrics;I)I",
           displayLineSpecsGetWidth)
Var* displayLineSpecsGetWidth(Var* result, Var* args) {
  int32_t widest = 0;
  LineWalk walk;
  // Stops at the first value that is not a DisplayLine, including the 0 LineWalk gives at the end
  // or on a cycle; with no line the answer is 0.
  for (ObjHandle line = args[1]; fxIsInstance(line, displayLineClass); line = walk.next(line))
    widest = std::max(widest, fxInt(line, lineWidth));
  *result = uint32_t(widest);
  return result;
}

ZUB_NATIVE("zub/ui/formatted/TextPosition", "nativeFindCharacter", "(I)Z", textPositionFindCharacter)
Var* textPositionFindCharacter(Var* result, Var* args) {
  *result = 0;
  ObjHandle pos = args[0];
  // The index is widened to 64 bits so that charIndex + size cannot overflow.
  const int64_t index = int32_t(args[1]);
  ObjHandle line = ObjHandle(fxGet(pos, posLine));
  int64_t charIndex = fxInt(pos, posCharIndex), lineIndex = fxInt(pos, posLineIndex);
  // The walk only goes forward, so an index before the position's start is not found.
  if (!fxIsInstance(line, displayLineClass) || index < charIndex) return result;
  LineWalk walk;
  for (;;) {
    int32_t textLength = 0;
    fxStringChars(ObjHandle(fxGet(line, lineText)), &textLength);
    // A line ended by a newline (flags bit 1) counts one more character. With lines "abc"+newline
    // (size 4) and "de" (size 2) and the position at 0, index 5 lands on the second line at
    // charIndex 4.
    const int64_t size = int64_t(textLength) + ((fxInt(line, lineFlags) & 1) ? 1 : 0);
    // Lines of size 0 are skipped even when index equals charIndex.
    if (index < charIndex + size && size != 0) {
      *result = 1;
      break;
    }
    charIndex += size;
    lineIndex += 1;
    ObjHandle next = walk.next(line);
    // At the end of the list the position stays on the last line, with charIndex past its end, and
    // the answer is false.
    if (!fxIsInstance(next, displayLineClass)) break;
    line = next;
  }
  // The position is stored whether or not the index was found.
  fxSet(pos, posLine, line);
  fxSet(pos, posCharIndex, uint32_t(fxClampInt(charIndex)));
  fxSet(pos, posLineIndex, uint32_t(fxClampInt(lineIndex)));
  return result;
}
