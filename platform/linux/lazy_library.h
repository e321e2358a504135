// Libraries that only some programs need (the desktop, fonts, PNG files) are
// opened on their first use instead of at start-up: a program that never
// opens a window does not pay for loading them. Each call site resolves its
// function once:  SDL(SDL_CreateWindow)(...), FONT(FT_Init_FreeType)(...).
#pragma once

// The library (opened once, for the whole run) or null when it cannot be
// loaded.
void* lazyLibrary(const char* file);

// The function `name` of the library `file`. A library or function that is
// missing ends the process with a message naming both: the installation is
// broken, and going on would call through a null pointer.
void* lazySymbol(const char* file, const char* name);

#define ZUB_LAZY_CALL(file, name) \
  ([] { static auto fn = reinterpret_cast<decltype(&name)>(lazySymbol(file, #name)); return fn; }())

#define ZUB_SDL_LIBRARY "libSDL2-2.0.so.0"
#define ZUB_FREETYPE_LIBRARY "libfreetype.so.6"
#define ZUB_FONTCONFIG_LIBRARY "libfontconfig.so.1"
#define ZUB_PNG_LIBRARY "libpng16.so.16"

#define SDL(name) ZUB_LAZY_CALL(ZUB_SDL_LIBRARY, name)
#define FT(name) ZUB_LAZY_CALL(ZUB_FREETYPE_LIBRARY, name)
#define FC(name) ZUB_LAZY_CALL(ZUB_FONTCONFIG_LIBRARY, name)
#define PNG(name) ZUB_LAZY_CALL(ZUB_PNG_LIBRARY, name)
