// The display driver under the window manager: "sdl" shows each top-level
// window as a desktop window; "headless" keeps them as off-screen surfaces on
// a virtual screen and may play an input script. Chosen by ZUB_VIDEO, else
// sdl when a desktop is there (DISPLAY or WAYLAND_DISPLAY), else headless.
#pragma once
#include "platform/types.h"

// "sdl" or "headless" (the driver starts on first use of a window).
const char* platDisplayDriverName();
// The virtual screen size the headless driver uses when ZUB_SCREEN does not
// say otherwise (the command line's simulated screen size); call before the
// first window.
void platSetScreenSize(int width, int height);
// Size of the screen (the virtual one headless; the desktop's under SDL).
int platScreenWidth();
int platScreenHeight();
// Writes a PNG of the whole screen as composited (title empty) or of the
// top-level window with that title. False when it cannot.
bool platScreenshot(const WString& windowTitle, const std::string& pngPath);
