// The native text input: an "EDIT" control placed over a window, subclassed
// so that Enter, Escape, Up, Down and the soft keys end the input, with
// `_textEvent` reporting each change (when asked) and the end of input to the
// window. Only one input runs at a time; starting another ends the running
// one first, as if Escape had been pressed.
#include <string>

#include "platform/edit.h"
#include "platform/graphics.h"
#include "platform/thread.h"
#include "vm/memory/gc.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/ui/window_logic.h"
#include "vm/natives/ui/window_state.h"
#include "vm/startup/vm_state.h"

namespace {

// zub/ui/TextInputParameters flags and fields.
enum : uint32_t {
  FLAG_PASSWORD = 2, FLAG_UPPER_CASE = 4, FLAG_EVENT_ON_EACH_KEY = 32, FLAG_AUTO_WRAP = 32, FLAG_MULTILINE = 64,
  FLAG_WANT_RETURN = 128, FLAG_SELECT_ALL = 256, FLAG_LOWER_CASE = 512,
};
// Field indices of zub/ui/TextInputParameters as read through uiField; index 7 must hold a
// zub/fx/Rect and index 8 a zub/fx/Font for them to take effect.
enum { P_FLAGS = 0, P_INITIAL_TEXT = 1, P_CONTROL_RECT = 7, P_CONTROL_FONT = 8, P_PASSWORD_CHARACTER = 9 };
// End flags of zub/ui/TextEvent.
enum : int32_t { TEXT_WAS_ENTERED = 1, CLOSED_BY_UP = 2, CLOSED_BY_DOWN = 4, CLOSED_BY_ENTER = 8,
                 CLOSED_BY_SOFT_KEY = 16 };
constexpr uint32_t kEditStyle = 0x50801080;  // child, visible, border, want-return, auto-hscroll
constexpr int VK_RETURN = 13, VK_ESCAPE = 27, VK_UP = 38, VK_DOWN = 40, VK_F1 = 112, VK_F2 = 113;
constexpr int kFontBold = 1, kFontItalic = 2;

// State of the single running input, held in g_input; a control of 0 means no input is running,
// and every handler checks that field before touching the rest.
struct TextInput {
  ObjHandle window = 0;
  PlatHandle windowHandle = 0;
  PlatHandle control = 0;
  PlatWindowProc oldProc = nullptr;
  uint32_t flags = 0;
  bool multiline = false;
  ObjHandle initialText = 0;
  PlatHandle font = 0;
  std::u16string lastText;
};
TextInput g_input;

// Zeroes each character through a volatile pointer so the stores are kept, then empties the
// string, leaving no copy of typed text (passwords included) in the buffer.
void wipe(std::u16string& s) {
  volatile char16_t* p = s.data();
  for (size_t i = 0; i < s.size(); i++) p[i] = 0;
  s.clear();
}

// Asks the original procedure directly, not the subclass, so reading the text never re-enters
// subclassMessage; the buffer has room for the terminator (n + 1) and is cut back to the count
// actually copied.
std::u16string controlText(PlatHandle control) {
  size_t n = size_t(platCallWindowProc(g_input.oldProc, control, PLAT_WM_GETTEXTLENGTH, 0, 0));
  std::u16string s(n + 1, u'\0');
  size_t got = size_t(platCallWindowProc(g_input.oldProc, control, PLAT_WM_GETTEXT, n + 1, intptr_t(s.data())));
  s.resize(got);
  return s;
}

// Calls _textEvent on the input's window (vmLock held).
void textEvent(ObjHandle window, PlatHandle handle, int32_t type, int32_t flags, const std::u16string& text) {
  // If the string cannot be made, the event is dropped; otherwise it stays registered with
  // pushNativeRef across the upcall and is popped afterwards.
  ObjHandle s = langNewString(WString(text.begin(), text.end()));
  if (!s) return;
  pushNativeRef(s);
  Var args[4] = {Var(type), Var(flags), Var(s), Var(platTickCount())};
  uiUpcall(handle, window, "_textEvent", "(IILjava/lang/Object;I)V", args, 4);
  popNativeRef();
}

// Ends the running input with end flags f (vmLock held).
void endInput(int32_t f) {
  if (!g_input.control) return;
  // The state is copied and control cleared before anything else, so messages sent to the control
  // while it is destroyed or while the upcall runs find no running input: subclassMessage passes
  // them on and a nested endInput returns at once.
  TextInput in = g_input;
  g_input.control = 0;
  // The text is read before the control is destroyed, since it cannot be read afterwards.
  std::u16string text = controlText(in.control);
  platDestroyWindow(in.control);
  if (in.font) platDeleteObject(in.font);
  g_input.font = 0;
  if (in.initialText) removeGlobalRef(in.initialText);  // never shown
  g_input.initialText = 0;
  // Focus goes back to the owner only if that window still exists.
  if (platIsWindow(in.windowHandle)) platSetFocus(in.windowHandle);
  // An end flag of 0 (Escape, or a new input replacing this one) reports flags 0; any other end
  // adds TEXT_WAS_ENTERED, so CLOSED_BY_ENTER (8) is reported as 9.
  textEvent(in.window, in.windowHandle, UI_EVENT_TEXT_ENTERED, f ? (f | TEXT_WAS_ENTERED) : 0, text);
  wipe(text);
  wipe(g_input.lastText);
  // Releases the window's global reference taken in windowNativeTextInput, only after the final
  // upcall has used it.
  removeGlobalRef(in.window);
  g_input.window = 0;
}

// The old procedure handles the message; a change of text is reported when asked.
PlatResult passOn(PlatHandle control, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // The original procedure acts first so the comparison sees the text after this message; the
  // change check runs only while this control is still the running input and only when change
  // events were asked for.
  PlatResult r = platCallWindowProc(g_input.oldProc, control, msg, wParam, lParam);
  if ((g_input.flags & FLAG_EVENT_ON_EACH_KEY) && g_input.control == control) {
    std::u16string now = controlText(control);
    if (now != g_input.lastText) {
      wipe(g_input.lastText);
      g_input.lastText = now;
      textEvent(g_input.window, g_input.windowHandle, UI_EVENT_TEXT_CHANGED, 0, now);
    }
    wipe(now);
  }
  return r;
}

// Returning 0 marks the message as handled, so the edit control never sees the key that ended the
// input.
PlatResult endWith(int32_t f) {
  endInput(f);
  return 0;
}

// The owner is read before the input ends; the key is then posted back to it as UI_WM_HOTKEY so
// the window handles the soft key after the control is gone.
PlatResult softKey(uintptr_t wParam, intptr_t lParam) {
  PlatHandle owner = g_input.windowHandle;
  endWith(CLOSED_BY_SOFT_KEY);
  platPostMessage(owner, UI_WM_HOTKEY, wParam, lParam);
  return 0;
}

// The control's messages under vmLock (they read and end the input's state).
PlatResult subclassMessage(PlatHandle control, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // Messages for a control that is not the running input, including a just-ended one, go straight
  // to the original procedure.
  if (control != g_input.control) return platCallWindowProc(g_input.oldProc, control, msg, wParam, lParam);
  switch (msg) {
    // Arrives from the message posted in windowNativeTextInput once subclassing is done: after the
    // font is applied the initial text is set, its global reference is released, and lastText is
    // seeded so the first change event compares against the initial text.
    case PLAT_WM_SETFONT: {
      PlatResult r = platCallWindowProc(g_input.oldProc, control, msg, wParam, lParam);
      WString initial;
      if (g_input.initialText) langStringToWide(g_input.initialText, &initial);
      std::u16string s(initial.begin(), initial.end());
      platCallWindowProc(g_input.oldProc, control, PLAT_WM_SETTEXT, 0, intptr_t(s.c_str()));
      if (g_input.initialText) removeGlobalRef(g_input.initialText);
      g_input.initialText = 0;
      wipe(g_input.lastText);
      g_input.lastText = controlText(control);
      wipe(s);
      // EM_SETSEL with 0 and -1 selects the whole text.
      if (g_input.flags & FLAG_SELECT_ALL) platCallWindowProc(g_input.oldProc, control, PLAT_EM_SETSEL, 0, -1);
      return r;
    }
    case PLAT_WM_KEYDOWN:
      // In a single-line input Up and Down end the input; in a multiline one they reach the
      // control and move the caret.
      if ((wParam == VK_UP || wParam == VK_DOWN) && !g_input.multiline)
        return endWith(wParam == VK_UP ? CLOSED_BY_UP : CLOSED_BY_DOWN);
      if (wParam == VK_ESCAPE) return endWith(0);
      if (wParam == VK_F1 || wParam == VK_F2) return softKey(wParam, lParam);
      // This host's keyboard gives Enter as a key only (no character).
      if (wParam == VK_RETURN && !(g_input.multiline && (g_input.flags & FLAG_WANT_RETURN)))
        return endWith(CLOSED_BY_ENTER);
      return passOn(control, msg, wParam, lParam);
    case PLAT_WM_CHAR:
      // Enter as a character follows the same rule as the key-down: it ends the input unless it is
      // multiline with FLAG_WANT_RETURN.
      if (wParam == 13 && !(g_input.multiline && (g_input.flags & FLAG_WANT_RETURN))) return endWith(CLOSED_BY_ENTER);
      return passOn(control, msg, wParam, lParam);
    // These messages end the input only for the soft keys F1 and F2 given in wParam; otherwise
    // they pass on and may report a change.
    case PLAT_WM_KEYUP:
    case UI_WM_IME_CHAR:
    case 0:
    case UI_WM_HOTKEY:
      if (wParam == VK_F1 || wParam == VK_F2) return softKey(wParam, lParam);
      return passOn(control, msg, wParam, lParam);
    default:
      return platCallWindowProc(g_input.oldProc, control, msg, wParam, lParam);
  }
}

// The whole message runs under vmLock because the handlers read and change g_input and call back
// into the VM.
PlatResult subclassProc(PlatHandle control, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  platLockEnter(startup.vmLock);
  PlatResult r = subclassMessage(control, msg, wParam, lParam);
  platLockLeave(startup.vmLock);
  return r;
}

// Starts from a default PlatLogFont when no zub/fx/Font is given; the face name is limited to 31
// characters, a size from 1 to 999 is stored negated as the height, and the bold bit picks weight
// 700 over 400.
PlatHandle fontFor(ObjHandle font) {
  PlatLogFont lf;
  if (font && langIsInstanceOf(font, "zub/fx/Font")) {
    WString name;
    langStringToWide(uiField(font, 0), &name, 31);
    lf.face = name;
    int32_t style = int32_t(uiField(font, 1)), size = int32_t(uiField(font, 2));
    if (size > 0 && size < 1000) lf.height = -size;
    lf.weight = (style & kFontBold) ? 700 : 400;
    lf.italic = (style & kFontItalic) != 0;
  }
  return platCreateFontIndirect(lf);
}

}  // namespace

// Gives 0 while no input is running.
PlatHandle uiTextInputControl() { return g_input.control; }

ZUB_NATIVE("zub/ui/Window", "_nativeTextInput", "(Lzub/ui/TextInputParameters;)Z", windowNativeTextInput)
Var* windowNativeTextInput(Var* result, Var* args) {
  ObjHandle self = args[0], p = args[1];
  *result = 0;
  // On a wrong parameter object or a window with no native handle the result is false and a
  // running input is left alone, since it is ended only after these checks.
  if (!p || !langIsInstanceOf(p, "zub/ui/TextInputParameters")) return result;
  PlatHandle parent = uiWindowHandle(self);
  if (!parent) return result;
  endInput(0);  // one input at a time: the running one ends first

  // Without a zub/fx/Rect in the parameters the control is placed at (10, 10) with size 200 by 24.
  int32_t x = 10, y = 10, w = 200, h = 24;
  ObjHandle rect = uiField(p, P_CONTROL_RECT);
  if (rect && langIsInstanceOf(rect, "zub/fx/Rect")) {
    x = int32_t(uiField(rect, 0)), y = int32_t(uiField(rect, 1));
    w = int32_t(uiField(rect, 2)), h = int32_t(uiField(rect, 3));
  }
  uint32_t flags = uiField(p, P_FLAGS);
  ObjHandle initial = uiField(p, P_INITIAL_TEXT);
  char16_t passwordChar = char16_t(uiField(p, P_PASSWORD_CHARACTER));
  ObjHandle font = uiField(p, P_CONTROL_FONT);

  uint32_t style = kEditStyle;
  if (flags & FLAG_PASSWORD) style |= PLAT_ES_PASSWORD;
  bool multi = (flags & FLAG_MULTILINE) != 0;
  if (multi) {
    style |= PLAT_ES_MULTILINE | PLAT_ES_AUTOVSCROLL;
    if (flags & FLAG_WANT_RETURN) style |= PLAT_ES_WANTRETURN;
    // In a multiline input this drops horizontal auto-scroll so lines wrap at the control's width.
    if (flags & FLAG_AUTO_WRAP) style &= ~PLAT_ES_AUTOHSCROLL;
  }
  // Upper case wins when both case flags are set.
  if (flags & FLAG_UPPER_CASE) style |= PLAT_ES_UPPERCASE;
  else if (flags & FLAG_LOWER_CASE) style |= PLAT_ES_LOWERCASE;

  platRegisterEditClass();
  PlatHandle control = platCreateWindow(u"EDIT", u"", style, x, y, w, h, parent);
  if (!control) return result;
  // These references are held until the input ends: the window's is released in endInput, the
  // initial text's in the WM_SETFONT handler or in endInput.
  addGlobalRef(self);
  if (initial) addGlobalRef(initial);

  // Resets every field, so lastText starts empty and no font or text of an earlier input remains.
  g_input = TextInput{};
  g_input.window = self;
  g_input.windowHandle = parent;
  g_input.flags = flags;
  g_input.multiline = multi;
  g_input.initialText = initial;
  g_input.font = fontFor(font);
  // control is set only after the subclass is installed, so until then subclassMessage passes
  // every message on.
  g_input.oldProc = platSetWindowProc(control, subclassProc);
  g_input.control = control;
  // Posted rather than sent, so it reaches subclassMessage through the queue after g_input is
  // complete and sets the initial text there.
  platPostMessage(control, PLAT_WM_SETFONT, g_input.font, 0);
  // A password character of 0 still hides the text.
  if (flags & FLAG_PASSWORD) platPostMessage(control, PLAT_EM_SETPASSWORDCHAR, passwordChar ? passwordChar : u'*', 0);
  platSetFocus(control);
  *result = 1;
  return result;
}
