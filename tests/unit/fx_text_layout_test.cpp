// The text-layout natives: line measuring (breaks at spaces, newlines, tabs,
// words longer than the line, empty runs), the checks on every range and
// count, and the two walks over laid-out lines.
#include <string>

#include "tests/unit/fx_fixture.h"
#include "vm/natives/fx/font.h"
#include "vm/natives/fx/text_layout.h"

namespace {

struct FxTextLayoutTest : FxTest {
  // A DisplayLineSpecs over text with every character 8 wide.
  ObjHandle specs(const char* text, int start, int length, int displayWidth, int tabWidth = 32, int fixed = 8) {
    ObjHandle s = make("zub/ui/DisplayLineSpecs");
    const char* c = "zub/ui/DisplayLineSpecs";
    set(s, c, "source", "[C", charArray(text));
    set(s, c, "start", "I", uint32_t(start));
    set(s, c, "length", "I", uint32_t(length));
    set(s, c, "displayWidth", "I", uint32_t(displayWidth));
    set(s, c, "tabWidth", "I", uint32_t(tabWidth));
    set(s, c, "fixedWidth", "I", uint32_t(fixed));
    return s;
  }
  static int32_t field(ObjHandle s, const char* name) {
    return int32_t(get(s, "zub/ui/DisplayLineSpecs", name, "I"));
  }
};

struct Measured {
  int displayLength, widthOfFirst, widthOfWidest, widthOfAll, flags;
};

Measured measure(const std::u16string& text, int width, bool wrap = true, int tab = 32) {
  LineMeasure m;
  m.chars = text.data();
  m.length = int32_t(text.size());
  m.displayWidth = width;
  m.tabWidth = tab;
  m.wrap = wrap;
  measureLine(m, 4, [](char16_t) { return 8; });
  return {m.displayLength, m.widthOfFirst, m.widthOfWidest, m.widthOfAll, m.flags};
}

TEST(TextLayout, LinesBreakAtSpacesNewlinesAndTabs) {
  struct Case {
    const char16_t* text;
    int width;
    bool wrap;
    Measured want;
  } cases[] = {
      // Fits: the whole run, first word up to and including the first space.
      {u"ab cd", 100, true, {5, 20, 20, 36, 0}},
      // a, b, space, c, d does not fit while "ab " does: breaks after the space
      // (the measured part runs up to the character that did not fit).
      {u"ab cd", 30, true, {3, 20, 20, 28, 0}},
      // A word longer than the line is not broken.
      {u"abcdefghij", 30, true, {10, 80, 80, 80, 0}},
      // After a space, an over-long word moves to the next line.
      {u"a bcdefgh", 30, true, {2, 12, 16, 28, 0}},
      // Hyphens are ordinary characters: no break inside a hyphenated word.
      {u"well-known", 40, true, {10, 80, 80, 80, 0}},
      // A newline ends the line before it and sets the flag.
      {u"ab\ncd", 100, true, {2, 16, 16, 16, 1}},
      // A tab after three characters reaches the stop at 32.
      {u"abc\tz", 100, true, {5, 32, 32, 40, 0}},
      // Without wrapping the whole run is one line.
      {u"ab cd ef", 20, false, {8, 20, 56, 56, 0}},
  };
  for (const Case& c : cases) {
    Measured got = measure(c.text, c.width, c.wrap);
    std::string name(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(got.displayLength, c.want.displayLength) << name;
    EXPECT_EQ(got.widthOfFirst, c.want.widthOfFirst) << name;
    EXPECT_EQ(got.widthOfWidest, c.want.widthOfWidest) << name;
    EXPECT_EQ(got.widthOfAll, c.want.widthOfAll) << name;
    EXPECT_EQ(got.flags, c.want.flags) << name;
  }
  // A tab width of 0 gives tabs no width instead of dividing by it.
  EXPECT_EQ(measure(u"a\tb", 100, true, 0).widthOfAll, 16);
  EXPECT_EQ(measure(u"a\tb", 100, true, -5).widthOfAll, 16);
}

TEST_F(FxTextLayoutTest, CalculateChecksItsRunAndWritesTheResults) {
  ObjHandle s = specs("xxab cdxx", 2, 5, 30);
  set(s, "zub/ui/DisplayLineSpecs", "widest", "I", 7);
  EXPECT_EQ(call(displayLineSpecsCalculate, {s, 0}), 1u);
  // Spaces are measured in the font (here the default one), other characters are 8 wide.
  int space;
  {
    FontSelection sel(0);
    space = fontTextWidth(sel.dc, u" ", 1);
  }
  ASSERT_GT(space, 0);
  ASSERT_LT(space, 8);
  EXPECT_EQ(field(s, "displayLength"), 3);
  EXPECT_EQ(field(s, "widthOfWidest"), 16 + space);
  EXPECT_EQ(field(s, "widest"), 16 + space);
  // Empty runs and runs outside the text: false, nothing touched.
  struct Bad {
    int start, length;
  } bad[] = {{0, 0}, {0, -3}, {-1, 2}, {5, 5}, {2, INT32_MAX}, {INT32_MAX, 1}};
  for (const Bad& b : bad) {
    ObjHandle t = specs("abc def", b.start, b.length, 30);
    set(t, "zub/ui/DisplayLineSpecs", "displayLength", "I", 99);
    EXPECT_EQ(call(displayLineSpecsCalculate, {t, 0}), 0u) << b.start << "," << b.length;
    EXPECT_EQ(field(t, "displayLength"), 99);
  }
  ObjHandle noText = specs("abc", 0, 3, 30);
  set(noText, "zub/ui/DisplayLineSpecs", "source", "[C", 0);
  EXPECT_EQ(call(displayLineSpecsCalculate, {noText, 0}), 0u);
  // Measured widths through the font of fm and the width cache.
  ObjHandle m = specs("ab ab", 0, 5, 1000, 32, -1);
  ObjHandle img = image(2, 2).obj;
  set(m, "zub/ui/DisplayLineSpecs", "fm", "Lzub/fx/FontMetrics;", metrics(font("Serif", 0, 14), img));
  set(m, "zub/ui/DisplayLineSpecs", "widthCacheChars", "[C", newArray(TYPE_CHAR, 256));
  set(m, "zub/ui/DisplayLineSpecs", "widthCache", "[I", newArray(TYPE_INT, 256));
  EXPECT_EQ(call(displayLineSpecsCalculate, {m, 1}), 1u);
  EXPECT_GT(field(m, "widthOfAll"), 0);
  ObjHandle cache = get(m, "zub/ui/DisplayLineSpecs", "widthCacheChars", "[C");
  EXPECT_EQ(reinterpret_cast<const char16_t*>(arrayData(handleToPointer(cache)))['a'], u'a');
  // A cache too small to hold 256 entries is not used (nor written past).
  set(m, "zub/ui/DisplayLineSpecs", "widthCacheChars", "[C", newArray(TYPE_CHAR, 3));
  int all = field(m, "widthOfAll");
  EXPECT_EQ(call(displayLineSpecsCalculate, {m, 1}), 1u);
  EXPECT_EQ(field(m, "widthOfAll"), all);
}

TEST_F(FxTextLayoutTest, LineWalksFindWidthsAndCharacters) {
  // Three lines: "abc\n", "de" (wrapped), "" with a newline.
  ObjHandle lines[3];
  const char* texts[3] = {"abc", "de", ""};
  int flags[3] = {1, 0, 1}, widths[3] = {30, 55, 0};
  for (int i = 0; i < 3; i++) {
    lines[i] = make("zub/ui/DisplayLine");
    set(lines[i], "zub/ui/DisplayLine", "line", "Ljava/lang/String;", str(texts[i]));
    set(lines[i], "zub/ui/DisplayLine", "flags", "I", uint32_t(flags[i]));
    set(lines[i], "zub/ui/DisplayLine", "width", "I", uint32_t(widths[i]));
    if (i) set(lines[i - 1], "zub/util/LinkedListElement", "next", "Lzub/util/LinkedListElement;", lines[i]);
  }
  EXPECT_EQ(call(displayLineSpecsGetWidth, {0, lines[0], 0, 0}), 55u);
  EXPECT_EQ(call(displayLineSpecsGetWidth, {0, lines[2], 0, 0}), 0u);
  EXPECT_EQ(call(displayLineSpecsGetWidth, {0, 0, 0, 0}), 0u);
  auto find = [&](int index, int* line, int* lineIndex, int* charIndex) {
    ObjHandle p = make("zub/ui/formatted/TextPosition");
    set(p, "zub/ui/formatted/TextPosition", "line", "Lzub/ui/DisplayLine;", lines[0]);
    bool found = call(textPositionFindCharacter, {p, uint32_t(index)}) != 0;
    ObjHandle at = get(p, "zub/ui/formatted/TextPosition", "line", "Lzub/ui/DisplayLine;");
    *line = at == lines[0] ? 0 : at == lines[1] ? 1 : at == lines[2] ? 2 : -1;
    *lineIndex = int32_t(get(p, "zub/ui/formatted/TextPosition", "lineIndex", "I"));
    *charIndex = int32_t(get(p, "zub/ui/formatted/TextPosition", "characterIndex", "I"));
    return found;
  };
  struct Case {
    int index;
    bool found;
    int line, lineIndex, charIndex;
  } cases[] = {{0, true, 0, 0, 0}, {3, true, 0, 0, 0},  // the newline belongs to its line
               {4, true, 1, 1, 4}, {5, true, 1, 1, 4}, {6, true, 2, 2, 6},
               {7, false, 2, 3, 7}, {-1, false, 0, 0, 0}};
  for (const Case& c : cases) {
    int line, lineIndex, charIndex;
    EXPECT_EQ(find(c.index, &line, &lineIndex, &charIndex), c.found) << c.index;
    EXPECT_EQ(line, c.line) << c.index;
    EXPECT_EQ(lineIndex, c.lineIndex) << c.index;
    EXPECT_EQ(charIndex, c.charIndex) << c.index;
  }
  // A cycle in the links ends the walk instead of hanging.
  set(lines[2], "zub/util/LinkedListElement", "next", "Lzub/util/LinkedListElement;", lines[0]);
  EXPECT_EQ(call(displayLineSpecsGetWidth, {0, lines[0], 0, 0}), 55u);
}

}  // namespace
