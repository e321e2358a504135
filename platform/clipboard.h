// The clipboard in the two formats the VM uses: 16-bit text and 8-bit text.
// With the SDL display driver it is the desktop's clipboard (text copied here
// can be pasted in other programs and back); headless it lives in this
// process.
#pragma once
#include <vector>

#include "platform/types.h"

constexpr uint32_t PLAT_CF_TEXT = 1;          // 8-bit text
constexpr uint32_t PLAT_CF_UNICODETEXT = 13;  // 16-bit text

// Opens the clipboard for a window (0: no owner); false when another thread
// holds it open.
bool platClipboardOpen(PlatHandle owner);
// Closes the clipboard this thread opened.
void platClipboardClose();
// Removes every format (the clipboard must be open).
bool platClipboardEmpty();
// Whether the format is present.
bool platClipboardHas(uint32_t format);
// The bytes of a format without the terminating zero (16-bit text as
// little-endian char16_t pairs); false when absent or not open.
bool platClipboardGet(uint32_t format, std::vector<uint8_t>* data);
// Stores a format (replacing what it held); false when not open.
bool platClipboardSet(uint32_t format, const void* data, size_t bytes);
