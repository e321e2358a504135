// Message boxes. With the headless display driver a box prints
// "Title: text" on standard error ('\n' line ends, no trailing blanks) and
// answers with its default button.
#pragma once
#include "platform/types.h"

// Flags as the VM passes them: low nibble = buttons, 0x10 stop icon,
// 0x20 question, 0x30 exclamation, 0x40 information; 0x100/0x200 make the
// second/third button the default.
constexpr uint32_t PLAT_MB_OK = 0x0, PLAT_MB_OKCANCEL = 0x1, PLAT_MB_YESNOCANCEL = 0x3,
                   PLAT_MB_YESNO = 0x4, PLAT_MB_ICONHAND = 0x10, PLAT_MB_ICONQUESTION = 0x20,
                   PLAT_MB_ICONEXCLAMATION = 0x30, PLAT_MB_ICONINFORMATION = 0x40,
                   PLAT_MB_DEFBUTTON2 = 0x100, PLAT_MB_DEFBUTTON3 = 0x200;
// Answers.
constexpr int PLAT_IDOK = 1, PLAT_IDCANCEL = 2, PLAT_IDYES = 6, PLAT_IDNO = 7;

// Shows a message box and returns the button chosen.
int platMessageBox(PlatHandle owner, const WString& text, const WString& title, uint32_t flags);

// True when the display driver is the headless one.
bool platHeadless();
// Colour count of the display (-1 when unlimited / true colour).
int platDisplayColors();
// Shows or hides the system's wait cursor (nothing in headless mode).
void platShowWaitCursor(bool show);
