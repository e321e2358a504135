// The "EDIT" system window class: a single- or multi-line text box drawn
// with the graphics device, with a blinking caret, selection by pen and
// Shift+arrows, scrolling, word wrap, case styles, a password character,
// the clipboard (Ctrl+X/C/V) and one level of undo (Ctrl+Z). Text is UTF-16;
// surrogate pairs and CR LF line breaks are never split.
#pragma once
#include "platform/window.h"

// Messages of the edit class (the host's numbers).
constexpr uint32_t PLAT_WM_SETTEXT = 0x000C, PLAT_WM_GETTEXT = 0x000D, PLAT_WM_GETTEXTLENGTH = 0x000E,
                   PLAT_WM_SETFONT = 0x0030, PLAT_WM_CUT = 0x0300, PLAT_WM_COPY = 0x0301,
                   PLAT_WM_PASTE = 0x0302, PLAT_WM_CLEAR = 0x0303, PLAT_WM_UNDO = 0x0304;
constexpr uint32_t PLAT_EM_GETSEL = 0x00B0, PLAT_EM_SETSEL = 0x00B1, PLAT_EM_UNDO = 0x00C7,
                   PLAT_EM_SETPASSWORDCHAR = 0x00CC, PLAT_EM_GETPASSWORDCHAR = 0x00D2,
                   PLAT_EM_GETFIRSTVISIBLELINE = 0x00CE, PLAT_EM_GETLINECOUNT = 0x00BA;
// Edit styles.
constexpr uint32_t PLAT_ES_MULTILINE = 0x4, PLAT_ES_UPPERCASE = 0x8, PLAT_ES_LOWERCASE = 0x10,
                   PLAT_ES_PASSWORD = 0x20, PLAT_ES_AUTOVSCROLL = 0x40, PLAT_ES_AUTOHSCROLL = 0x80,
                   PLAT_ES_WANTRETURN = 0x1000;

// Registers the class "EDIT" for this process (once; later calls do nothing).
bool platRegisterEditClass();
// Messages the edit class understands besides input and painting:
//  WM_SETTEXT (lParam: 0-terminated UTF-16), WM_GETTEXT (wParam: room in
//  units with the terminator, lParam: buffer; the units copied),
//  WM_GETTEXTLENGTH, WM_SETFONT (wParam: font, 0 the default; lParam
//  non-zero repaints), EM_SETSEL (start, end; end -1 the end of the text,
//  start -1 no selection), EM_GETSEL (wParam, lParam: uint32_t* or 0; the
//  result packs start and end in 16 bits each), EM_SETPASSWORDCHAR (0 still
//  hides the text behind '*' in a password box), EM_UNDO / WM_UNDO,
//  WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_GETLINECOUNT, EM_GETFIRSTVISIBLELINE.
