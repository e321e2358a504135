// Fonts and text: the face-name mapping and font description, metrics that
// match the drawn glyphs, widths with the mnemonic marker and tab stops, the
// installed families, text runs with their mnemonic underline, text blocks
// placed and aligned in a rectangle, and the one-entry font cache.
#include <algorithm>
#include <string>

#include "tests/unit/fx_fixture.h"
#include "vm/natives/fx/font.h"

namespace {

struct FxFontTest : FxTest {};

std::string ascii(const WString& w) { return std::string(w.begin(), w.end()); }

TEST_F(FxFontTest, FaceNamesAndStylesMapToTheFontDescription) {
  struct Case {
    const char* name;
    const char* face;
  } cases[] = {{"Monospaced", "Courier New"}, {"Serif", "Times New Roman"}, {"Sans Serif", "Arial"},
               {"", "Arial"}, {"serif", "serif"}, {"DejaVu Sans Mono", "DejaVu Sans Mono"},
               {"An unknown face with a name longer than thirty-one", "An unknown face with a name lon"}};
  for (const Case& c : cases) {
    WString n(c.name, c.name + std::strlen(c.name));
    EXPECT_EQ(ascii(fontFaceFor(n.data(), int32_t(n.size()))), c.face) << c.name;
  }
  PlatLogFont lf = fontDescriptionOf(font("Serif", 1 | 2, 17));
  EXPECT_EQ(lf.height, 17);
  EXPECT_EQ(lf.weight, 700);
  EXPECT_TRUE(lf.italic);
  EXPECT_FALSE(lf.underline);
  lf = fontDescriptionOf(font("x", 4 | 16, 9));
  EXPECT_EQ(lf.weight, 400);
  EXPECT_TRUE(lf.underline && lf.strikeOut && !lf.italic);
  lf = fontDescriptionOf(0);
  EXPECT_EQ(ascii(lf.face), "Arial");
  EXPECT_EQ(lf.height, 12);
  lf = fontDescriptionOf(font(nullptr, 0, 10));  // no name: the default face
  EXPECT_EQ(ascii(lf.face), "Arial");
}

TEST_F(FxFontTest, MetricsMatchTheDrawnGlyphs) {
  FxImage img = image(200, 60);
  ObjHandle f = font("Sans Serif", 0, 24), fm = metrics(f, img.obj);
  int ascent = int32_t(get(fm, "zub/fx/FontMetrics", "ascent", "I"));
  int descent = int32_t(get(fm, "zub/fx/FontMetrics", "descent", "I"));
  ASSERT_GT(ascent, 0);
  ASSERT_GT(descent, 0);
  EXPECT_GE(ascent + descent, 24 - 2);
  EXPECT_LE(ascent + descent, 24 + 4);
  ObjHandle g = graphicsOn(img);
  call(graphicsSetFont, {g, f});
  call(graphicsDrawTextString, {g, str("Mgjy"), 10, 10});
  int top = 1000, bottom = -1, right = -1;
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 200; x++)
      if (img.at(x, y) != WHITE) top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
  ASSERT_GE(bottom, 0) << "nothing drawn";
  // The ink lies within the line: ascent above the base line, descent below.
  EXPECT_GE(top, 10);
  EXPECT_LT(bottom, 10 + ascent + descent);
  EXPECT_GE(bottom, 10 + ascent);  // g, j and y reach below the base line
  int width = int32_t(call(fontMetricsTextWidthString, {fm, str("Mgjy")}));
  EXPECT_NEAR(right + 1 - 10, width, 3);
  // Printer jobs and missing fonts have no metrics.
  ObjHandle none = metrics(0, img.obj);
  EXPECT_EQ(get(none, "zub/fx/FontMetrics", "ascent", "I"), 0u);
  EXPECT_EQ(call(fontMetricsTextWidthString, {none, str("abc")}), 0u);
  ObjHandle printed = metrics(f, make("zub/fx/print/PrinterJob"));
  EXPECT_EQ(get(printed, "zub/fx/FontMetrics", "descent", "I"), 0u);
}

TEST_F(FxFontTest, WidthsLeaveOutTheMnemonicMarkerAndFollowTabStops) {
  FxImage img = image(4, 4);
  ObjHandle fm = metrics(font("Serif", 0, 14), img.obj);
  int save = int32_t(call(fontMetricsTextWidthString, {fm, str("Save")}));
  ASSERT_GT(save, 0);
  std::u16string marked = u"SaveS";
  marked.push_back(0);
  ObjHandle chars = charArray(marked);
  EXPECT_EQ(int32_t(call(fontMetricsTextWidthChars, {fm, chars, 0, 6})), save);
  EXPECT_EQ(int32_t(call(fontMetricsTextWidthChars, {fm, chars, 0, 4})), save);
  EXPECT_GT(int32_t(call(fontMetricsTextWidthChars, {fm, chars, 0, 5})), save);
  // Ranges outside the array measure nothing.
  for (auto r : {std::pair<int, int>{-1, 2}, {0, 7}, {5, -1}, {INT32_MAX, 2}})
    EXPECT_EQ(call(fontMetricsTextWidthChars, {fm, chars, uint32_t(r.first), uint32_t(r.second)}), 0u);
  int a = int32_t(call(fontMetricsCharWidth, {fm, 'a'})), b = int32_t(call(fontMetricsCharWidth, {fm, 'b'}));
  ObjHandle pos = intArray({-1, -1, -1, -1});
  call(fontMetricsFormattedTextPositions, {fm, str("a\tb\t"), 0, pos, 20});
  const int32_t* p = reinterpret_cast<const int32_t*>(arrayData(handleToPointer(pos)));
  EXPECT_EQ(p[0], a);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 20 + b);
  EXPECT_EQ(p[3], 40);
  // A tab width of 0 and a positions array shorter than the text: no division, no overrun.
  ObjHandle shortPos = intArray({-1, -1});
  call(fontMetricsFormattedTextPositions, {fm, str("a\tbcdef"), 0, shortPos, 0});
  p = reinterpret_cast<const int32_t*>(arrayData(handleToPointer(shortPos)));
  EXPECT_EQ(p[0], a);
  EXPECT_EQ(p[1], a);
}

TEST_F(FxFontTest, ListFontsNamesTheInstalledFamilies) {
  Var r = call(fontListFonts, {make("zub/fx/print/PrinterJob")});
  ASSERT_NE(r, 0u);
  EXPECT_EQ(arrayLength(handleToPointer(r)), 0);
  r = call(fontListFonts, {0});
  EXPECT_EQ(pending(), "java/lang/NullPointerException");
  clear();
  FxImage img = image(2, 2);
  r = call(fontListFonts, {img.obj});
  ASSERT_NE(r, 0u);
  std::vector<std::string> names;
  for (int32_t i = 0; i < arrayLength(handleToPointer(r)); i++)
    names.push_back(text(reinterpret_cast<uint32_t*>(arrayData(handleToPointer(r)))[i]));
  for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"})
    EXPECT_NE(std::find(names.begin(), names.end(), family), names.end()) << family;
  // The last family reported comes first.
  std::vector<WString> platform = platEnumFontFamilies();
  ASSERT_FALSE(platform.empty());
  EXPECT_EQ(names.front(), ascii(platform.back()));
}

TEST_F(FxFontTest, TheFontCacheOwnsOneFontAtATime) {
  ObjHandle a = font("Serif", 0, 12), b = font("Serif", 1, 12);
  PlatHandle ha = fontHandleFor(a);
  ASSERT_NE(ha, 0u);
  EXPECT_EQ(fontHandleFor(a), ha);
  PlatHandle hb = fontHandleFor(b);
  EXPECT_NE(hb, 0u);
  EXPECT_EQ(platGetObjectType(ha), 0) << "the cache deletes the font it moves away from";
  // A font of its own for a keeper outlives the cache moving on.
  PlatHandle owned = fontCreateOwned(b);
  fontHandleFor(a);
  EXPECT_EQ(platGetObjectType(owned), PLAT_OBJ_FONT);
  EXPECT_EQ(platGetObjectType(hb), 0);
  platDeleteObject(owned);
  // The cached Font dying takes its native font with it.
  PlatHandle cached = fontHandleFor(a);
  fontDestroyHook(a, 0);
  EXPECT_EQ(platGetObjectType(cached), 0);
  fontDestroyHook(b, 0);  // not the cached one: nothing
  EXPECT_NE(fontHandleFor(b), 0u);
  fontCacheRelease();
}

TEST_F(FxFontTest, TextRunsAndBlocksAreAlignedAndUnderlineTheMnemonic) {
  FxImage img = image(160, 100);
  ObjHandle g = graphicsOn(img), f = font("Sans Serif", 0, 16), fm = metrics(f, img.obj);
  call(graphicsSetFont, {g, f});
  call(graphicsSetColor, {g, 255, 0, 0});
  std::u16string marked = u"elf";
  marked += u'F';
  marked.push_back(0);
  ObjHandle chars = charArray(marked);
  call(graphicsDrawTextChars, {g, chars, 0, 5, 4, 2});
  int ascent = int32_t(get(fm, "zub/fx/FontMetrics", "ascent", "I"));
  int descent = int32_t(get(fm, "zub/fx/FontMetrics", "descent", "I"));
  int before = int32_t(call(fontMetricsTextWidthString, {fm, str("el")}));
  int fw = int32_t(call(fontMetricsCharWidth, {fm, 'f'}));
  // The underline of the first f (the marker names F) on the last row of the line.
  int line = 2 + ascent + descent - 1;
  for (int x = 4 + before; x < 4 + before + fw; x++) EXPECT_EQ(img.at(x, line), RED) << x;
  EXPECT_NE(img.at(4 + before + fw, line), RED);
  EXPECT_NE(img.at(4 + before - 1, line), RED);
  // Bad ranges draw nothing.
  FxImage clean = image(40, 20);
  ObjHandle g2 = graphicsOn(clean);
  call(graphicsDrawTextChars, {g2, chars, 3, 5, 0, 0});
  call(graphicsDrawTextChars, {g2, chars, uint32_t(-1), 2, 0, 0});
  for (int i = 0; i < 40 * 20; i++) ASSERT_EQ(clean.px[i] & 0xFFFFFF, 0xFFFFFFu);

  // Block size: widest line, heights plus leading between lines; empty and null lines skipped.
  ObjHandle lines = stringArray({"ab", nullptr, "abcdef", "", "abc"});
  ObjHandle dim = make("zub/fx/Dimension");
  call(graphicsGetSize, {g, fm, lines, 0, 99, dim});
  int lead = int32_t(get(fm, "zub/fx/FontMetrics", "leading", "I"));
  int w6 = int32_t(call(fontMetricsTextWidthString, {fm, str("abcdef")}));
  EXPECT_EQ(int32_t(get(dim, "zub/fx/Dimension", "width", "I")), w6);
  EXPECT_EQ(int32_t(get(dim, "zub/fx/Dimension", "height", "I")), 3 * (ascent + descent) + 2 * lead);
  call(graphicsGetSize, {g, fm, lines, 3, 4, dim});
  EXPECT_EQ(get(dim, "zub/fx/Dimension", "width", "I"), 0u);

  // Alignment right in a box placed at the bottom right: each line ends at the box's right edge.
  FxImage blockImg = image(200, 120);
  ObjHandle gb = graphicsOn(blockImg);
  ObjHandle two = stringArray({"iii", "MMMMM"});
  call(graphicsDrawTextBlock, {gb, fm, two, rect(10, 10, 180, 100), 2, 2 | 8, 0, 2});
  int wm = int32_t(call(fontMetricsTextWidthString, {fm, str("MMMMM")}));
  int firstRowInk = -1, lastInkX = -1, firstInkX = 1000;
  for (int y = 0; y < 120; y++)
    for (int x = 0; x < 200; x++)
      if (blockImg.at(x, y) != WHITE) {
        if (firstRowInk < 0) firstRowInk = y;
        lastInkX = std::max(lastInkX, x);
        firstInkX = std::min(firstInkX, x);
      }
  ASSERT_GE(firstRowInk, 0);
  EXPECT_GE(firstRowInk, 110 - (2 * (ascent + descent) + lead));
  EXPECT_LE(lastInkX, 190);
  EXPECT_GE(lastInkX, 185);
  EXPECT_NEAR(firstInkX, 190 - wm, 3);
  // A start past the array draws nothing; an end past it is cut.
  FxImage empty = image(50, 50);
  ObjHandle ge = graphicsOn(empty);
  call(graphicsDrawTextBlock, {ge, fm, two, rect(0, 0, 50, 50), 0, 0, 3, 5});
  call(graphicsDrawTextBlock, {ge, fm, two, rect(0, 0, 50, 50), 0, 0, uint32_t(-1), 5});
  for (int i = 0; i < 50 * 50; i++) ASSERT_EQ(empty.px[i] & 0xFFFFFF, 0xFFFFFFu);
  call(graphicsDrawTextBlock, {ge, fm, two, rect(0, 0, 50, 50), 1, 1 | 4, 1, 99});
  EXPECT_EQ(pending(), "");
}

}  // namespace
