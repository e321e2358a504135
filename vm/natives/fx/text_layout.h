// Line measuring for zub/ui/DisplayLineSpecs: how much of a run of text
// forms one line in a given width, with word wrapping at spaces and tabs.
#pragma once
#include <cstdint>
#include <functional>

struct LineMeasure {
  // In.
  const char16_t* chars = nullptr;  // the run
  int32_t length = 0;
  int32_t displayWidth = 0, tabWidth = 0;
  bool wrap = true;
  // Results; widthOfWidest and flags are in and out.
  int32_t widthOfFirst = 0, widthOfWidest = 0, widthOfAll = 0, displayLength = 0, flags = 0;
};
// Measures the run; charWidth gives the width of any character other than
// space, tab and newline, spaceWidth that of a space. A tab width of 0 or
// less gives tabs no width.
void measureLine(LineMeasure& m, int32_t spaceWidth, const std::function<int32_t(char16_t)>& charWidth);
