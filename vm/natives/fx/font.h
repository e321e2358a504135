// Native fonts for zub/fx/Font objects and text measuring on the screen
// context, shared by drawing, the native text input and the text layout.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "vm/classes/class_model.h"

// The font description of a Font object (null: the default 12-pixel face).
PlatLogFont fontDescriptionOf(ObjHandle font);
// The face a Font name maps to: the three generic names, the default for an
// empty name, else the name itself cut to 31 characters.
WString fontFaceFor(const char16_t* name, int32_t length);

// The native font of a Font object through the one-entry cache. The cache
// owns the handle: callers select it for the length of one call and never
// delete it; the cache deletes it when it moves on or the Font dies. 0 when
// no font can be made.
PlatHandle fontHandleFor(ObjHandle font);
// A native font of its own for a caller that keeps one (the native text
// input): the caller deletes it; the cache never sees it.
PlatHandle fontCreateOwned(ObjHandle font);
// Empties the cache (shutdown).
void fontCacheRelease();

// Width of a run in the font selected into dc; a run of two or more
// characters ending in 0 carries a mnemonic marker and its last two
// characters are not measured.
int32_t fontTextWidth(PlatHandle dc, const char16_t* text, int32_t count);
// The run length that is drawn or measured (the marker left out).
int32_t fontVisibleLength(const char16_t* text, int32_t count);

// Selects the Font object's native font into the screen context and puts the
// previous one back when it goes out of scope.
struct FontSelection {
  PlatHandle dc = 0;
  PlatHandle previous = 0;
  explicit FontSelection(ObjHandle font);
  ~FontSelection();
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;
};

// Tab positions: x after each character, a tab moving x to the next multiple
// of tabWidth (a full step when x is one); widths of other characters from
// charWidth. A tab width of 0 or less gives tabs no width.
template <typename CharWidth>
void fontTabPositions(const char16_t* text, int32_t count, int32_t tabWidth, int32_t* positions,
                      CharWidth charWidth) {
  int64_t x = 0;
  for (int32_t i = 0; i < count; i++) {
    if (text[i] == 9) {
      if (tabWidth > 0) x += tabWidth - (x % tabWidth);
    } else {
      x += charWidth(text[i]);
    }
    positions[i] = x > INT32_MAX ? INT32_MAX : int32_t(x);
  }
}

// Destroy hook of zub/fx/Font: a collected cached Font takes its native font.
void fontDestroyHook(ObjHandle font, int32_t isFinalize);
