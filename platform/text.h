// Text conversions at the host boundary: UTF-16 wide strings <-> UTF-8, and
// the VM's "\" path separators <-> the host's "/".
#pragma once
#include "platform/types.h"

// UTF-8 of a UTF-16 string (unpaired surrogates become U+FFFD).
std::string platToUtf8(const char16_t* s, size_t n);
std::string platToUtf8(const WString& s);
// UTF-16 of UTF-8 text (invalid bytes become U+FFFD).
WString platFromUtf8(const char* s, size_t n);
WString platFromUtf8(const std::string& s);
// Length of a zero-terminated wide string.
size_t platWideLen(const char16_t* s);
// Host path of a VM path: every '\' becomes '/', UTF-8 encoded. Empty (which
// every caller takes as failure) when the path holds a NUL character.
std::string platHostPath(const WString& vmPath);
