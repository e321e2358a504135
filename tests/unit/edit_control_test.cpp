// The "EDIT" window class: typing, editing keys, selection by keys and pen,
// the clipboard, undo, case styles, the password character, multi-line
// line breaks with vertical movement, word wrap and scrolling, and text with
// surrogate pairs kept whole. Each test runs on a fresh thread with its own
// parent window, driving the control with the messages a person's input makes.
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/edit.h"
#include "platform/linux/window_internal.h"
#include "platform/window.h"

// Runs during static initialization, before any test creates a window, so the platform layer
// starts headless; the value is kept only so the call runs.
static const int g_editHeadless = setenv("ZUB_VIDEO", "headless", 1);

namespace {

// Key codes sent as wParam of key-down messages; letters are sent as their upper-case characters.
constexpr int VK_BACK = 8, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_END = 35, VK_HOME = 36,
              VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46;

PlatResult parentProc(PlatHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return platDefWindowProc(w, msg, wParam, lParam);
}

// Runs body on a new thread and joins it, so each test's windows are created and destroyed on a
// thread of their own.
void onFreshThread(const std::function<void()>& body) { std::thread(body).join(); }

struct Box {
  PlatHandle parent = 0, edit = 0;
};

// The parent class is registered once through the static initializer, while registering the edit
// class must succeed on every call. Focus is set on the edit so that key messages act on it.
Box makeBox(uint32_t style, int width = 200, int height = 24) {
  static bool registered = [] {
    PlatWindowClass c;
    c.name = u"EditTestParent";
    c.proc = parentProc;
    return platRegisterClass(c);
  }();
  (void)registered;
  EXPECT_TRUE(platRegisterEditClass());
  Box b;
  b.parent = platCreateWindow(u"EditTestParent", u"edit test", PLAT_WS_VISIBLE, 0, 30, 300, 200, 0);
  b.edit = platCreateWindow(u"EDIT", u"", PLAT_WS_CHILD | PLAT_WS_VISIBLE | style, 5, 5, width, height, b.parent);
  EXPECT_NE(b.edit, 0u);
  platSetFocus(b.edit);
  return b;
}

// Only the parent is destroyed; the edit is its child.
void destroy(const Box& b) { platDestroyWindow(b.parent); }

// Asks for the length first and passes room for the terminator, then trims to the count that was
// actually copied.
std::u16string text(PlatHandle e) {
  size_t n = size_t(platSendMessage(e, PLAT_WM_GETTEXTLENGTH, 0, 0));
  std::u16string s(n + 1, u'\0');
  size_t got = size_t(platSendMessage(e, PLAT_WM_GETTEXT, n + 1, intptr_t(s.data())));
  s.resize(got);
  return s;
}
void setText(PlatHandle e, const std::u16string& s) { platSendMessage(e, PLAT_WM_SETTEXT, 0, intptr_t(s.c_str())); }
void type(PlatHandle e, const std::u16string& s) {
  for (char16_t c : s) platSendMessage(e, PLAT_WM_CHAR, c, 0);
}
void key(PlatHandle e, int vk) { platSendMessage(e, PLAT_WM_KEYDOWN, uintptr_t(vk), 1); }
// Marks the modifier as held while body runs, so the control sees Shift or Ctrl as down, then
// releases it.
void withKey(int modifier, const std::function<void()>& body) {
  wmNoteKey(modifier, true);
  body();
  wmNoteKey(modifier, false);
}
std::pair<uint32_t, uint32_t> sel(PlatHandle e) {
  uint32_t a = 0, b = 0;
  platSendMessage(e, PLAT_EM_GETSEL, uintptr_t(&a), intptr_t(&b));
  return {a, b};
}
// Packs x into the low 16 bits and y into the high 16, the way pen messages carry positions; a
// negative x such as -50 becomes 0xFFCE.
intptr_t point(int x, int y) { return intptr_t((uint32_t(y) << 16) | uint32_t(x & 0xFFFF)); }

// Trace: Backspace gives "hell", Home then '>' gives ">hell", and End, Left, Delete removes the
// last 'l', leaving ">hel".
TEST(EditControl, TypingAndEditingKeys) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_AUTOHSCROLL);
    type(b.edit, u"hello");
    EXPECT_EQ(text(b.edit), u"hello");
    key(b.edit, VK_BACK);
    key(b.edit, VK_HOME);
    type(b.edit, u">");
    key(b.edit, VK_END);
    key(b.edit, VK_LEFT);
    key(b.edit, VK_DELETE);
    EXPECT_EQ(text(b.edit), u">hel");
    type(b.edit, u"\r\x1b\x7f");  // control characters are not text
    EXPECT_EQ(text(b.edit), u">hel");
    key(b.edit, VK_RETURN);  // single line: no line break
    EXPECT_EQ(text(b.edit), u">hel");
    destroy(b);
  });
}

// Shift+Left twice from the end (6) selects 4 to 6, and typing replaces the selection. An end of
// -1 means the whole text, 99 is clamped to the length (5), and Ctrl+A selects everything.
TEST(EditControl, SelectionByKeysAndMessages) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_AUTOHSCROLL);
    setText(b.edit, u"abcdef");
    EXPECT_EQ(sel(b.edit), std::make_pair(0u, 0u));
    key(b.edit, VK_END);
    withKey(VK_SHIFT, [&] {
      key(b.edit, VK_LEFT);
      key(b.edit, VK_LEFT);
    });
    EXPECT_EQ(sel(b.edit), std::make_pair(4u, 6u));
    type(b.edit, u"X");
    EXPECT_EQ(text(b.edit), u"abcdX");
    platSendMessage(b.edit, PLAT_EM_SETSEL, 1, 3);
    EXPECT_EQ(sel(b.edit), std::make_pair(1u, 3u));
    key(b.edit, VK_LEFT);  // collapses to the start
    EXPECT_EQ(sel(b.edit), std::make_pair(1u, 1u));
    platSendMessage(b.edit, PLAT_EM_SETSEL, 0, intptr_t(-1));
    EXPECT_EQ(sel(b.edit), std::make_pair(0u, 5u));
    platSendMessage(b.edit, PLAT_EM_SETSEL, 2, 99);  // past the end: the end
    EXPECT_EQ(sel(b.edit), std::make_pair(2u, 5u));
    withKey(VK_CONTROL, [&] { key(b.edit, 'A'); });
    EXPECT_EQ(sel(b.edit), std::make_pair(0u, 5u));
    key(b.edit, VK_BACK);
    EXPECT_EQ(text(b.edit), u"");
    destroy(b);
  });
}

// Dragging from x=1 to x=400, past the text, selects all 14 characters. A click left of the box
// puts the caret at 0, and button-up releases the capture.
TEST(EditControl, PenSelects) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_AUTOHSCROLL);
    setText(b.edit, u"wide text here");
    platSendMessage(b.edit, PLAT_WM_LBUTTONDOWN, PLAT_MK_LBUTTON, point(1, 5));
    platSendMessage(b.edit, PLAT_WM_MOUSEMOVE, PLAT_MK_LBUTTON, point(400, 5));
    platSendMessage(b.edit, PLAT_WM_LBUTTONUP, 0, point(400, 5));
    EXPECT_EQ(sel(b.edit), std::make_pair(0u, 14u));
    platSendMessage(b.edit, PLAT_WM_LBUTTONDOWN, PLAT_MK_LBUTTON, point(-50, 5));
    platSendMessage(b.edit, PLAT_WM_LBUTTONUP, 0, point(-50, 5));
    EXPECT_EQ(sel(b.edit), std::make_pair(0u, 0u));
    EXPECT_EQ(platGetCapture(), 0u) << "the pen is released";
    destroy(b);
  });
}

// Ctrl+X takes "copy" away and Ctrl+V pastes it at the end. Ctrl+Z toggles the last edit. Copying
// " me" (0 to 3) and sending WM_PASTE appends it.
TEST(EditControl, ClipboardAndUndo) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_AUTOHSCROLL);
    setText(b.edit, u"copy me");
    platSendMessage(b.edit, PLAT_EM_SETSEL, 0, 4);
    withKey(VK_CONTROL, [&] { key(b.edit, 'X'); });
    EXPECT_EQ(text(b.edit), u" me");
    key(b.edit, VK_END);
    withKey(VK_CONTROL, [&] { key(b.edit, 'V'); });
    EXPECT_EQ(text(b.edit), u" mecopy");
    withKey(VK_CONTROL, [&] { key(b.edit, 'Z'); });
    EXPECT_EQ(text(b.edit), u" me") << "undo takes back the last edit";
    withKey(VK_CONTROL, [&] { key(b.edit, 'Z'); });
    EXPECT_EQ(text(b.edit), u" mecopy") << "undo again redoes it";
    platSendMessage(b.edit, PLAT_EM_SETSEL, 0, 3);
    withKey(VK_CONTROL, [&] { key(b.edit, 'C'); });
    EXPECT_EQ(text(b.edit), u" mecopy");
    key(b.edit, VK_END);
    platSendMessage(b.edit, PLAT_WM_PASTE, 0, 0);
    EXPECT_EQ(text(b.edit), u" mecopy me");
    destroy(b);
  });
}

// The clipboard is filled with "kept" (8 bytes) beforehand. Copy and cut in a password box change
// neither the text nor the clipboard, and a password character of 0 leaves '*' in use.
TEST(EditControl, PasswordHidesAndNeverCopiesOut) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_AUTOHSCROLL | PLAT_ES_PASSWORD);
    ASSERT_TRUE(platClipboardOpen(0));
    platClipboardEmpty();
    std::u16string before = u"kept";
    platClipboardSet(PLAT_CF_UNICODETEXT, before.data(), before.size() * 2);
    platClipboardClose();
    type(b.edit, u"secret");
    EXPECT_EQ(text(b.edit), u"secret") << "the text itself is the real one";
    platSendMessage(b.edit, PLAT_EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(platSendMessage(b.edit, PLAT_EM_GETPASSWORDCHAR, 0, 0), u'*') << "0 still hides";
    platSendMessage(b.edit, PLAT_EM_SETPASSWORDCHAR, u'#', 0);
    EXPECT_EQ(platSendMessage(b.edit, PLAT_EM_GETPASSWORDCHAR, 0, 0), u'#');
    platSendMessage(b.edit, PLAT_EM_SETSEL, 0, -1);
    platSendMessage(b.edit, PLAT_WM_COPY, 0, 0);
    platSendMessage(b.edit, PLAT_WM_CUT, 0, 0);
    EXPECT_EQ(text(b.edit), u"secret");
    std::vector<uint8_t> data;
    ASSERT_TRUE(platClipboardOpen(0));
    ASSERT_TRUE(platClipboardGet(PLAT_CF_UNICODETEXT, &data));
    platClipboardClose();
    EXPECT_EQ(data.size(), before.size() * 2) << "the clipboard still holds what it held";
    destroy(b);
  });
}

// Case styles apply beyond ASCII: é becomes É.
TEST(EditControl, UpperAndLowerCase) {
  onFreshThread([] {
    Box up = makeBox(PLAT_ES_UPPERCASE);
    type(up.edit, u"MiXed é");
    EXPECT_EQ(text(up.edit), u"MIXED É");
    destroy(up);
    Box low = makeBox(PLAT_ES_LOWERCASE);
    type(low.edit, u"MiXed");
    EXPECT_EQ(text(low.edit), u"mixed");
    destroy(low);
  });
}

// "a", the pair and "b" are 4 units. From the caret at 4, Left reaches 3 and a second Left jumps
// to 1. Delete and Backspace remove both halves. A buffer of 3 units holds only "x" and the
// terminator, because the pair would not fit whole.
TEST(EditControl, SurrogatePairsStayWhole) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_AUTOHSCROLL);
    const std::u16string face = u"\U0001F600";
    type(b.edit, u"a" + face + u"b");
    EXPECT_EQ(text(b.edit), u"a" + face + u"b");
    key(b.edit, VK_LEFT);
    key(b.edit, VK_LEFT);  // over the pair in one step
    EXPECT_EQ(sel(b.edit), std::make_pair(1u, 1u));
    key(b.edit, VK_DELETE);
    EXPECT_EQ(text(b.edit), u"ab");
    type(b.edit, face);
    key(b.edit, VK_BACK);
    EXPECT_EQ(text(b.edit), u"ab");
    platSendMessage(b.edit, PLAT_WM_CHAR, 0xDC00, 0);  // a lone low half is dropped
    EXPECT_EQ(text(b.edit), u"ab");
    setText(b.edit, u"x" + face);
    platSendMessage(b.edit, PLAT_EM_SETSEL, 2, 2);  // inside the pair: snapped before it
    EXPECT_EQ(sel(b.edit), std::make_pair(1u, 1u));
    char16_t small[3] = {};
    EXPECT_EQ(platSendMessage(b.edit, PLAT_WM_GETTEXT, 3, intptr_t(small)), 1) << "no half pair copied out";
    destroy(b);
  });
}

// Return inserts CR LF. Up then End puts the caret at 3, Right steps to 5 over both units, and
// Backspace removes them together.
TEST(EditControl, MultiLineBreaksAndMovesByLines) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_MULTILINE | PLAT_ES_AUTOVSCROLL | PLAT_ES_AUTOHSCROLL, 200, 80);
    type(b.edit, u"one");
    key(b.edit, VK_RETURN);
    type(b.edit, u"two");
    EXPECT_EQ(text(b.edit), u"one\r\ntwo");
    EXPECT_EQ(platSendMessage(b.edit, PLAT_EM_GETLINECOUNT, 0, 0), 2);
    key(b.edit, VK_UP);
    key(b.edit, VK_END);
    EXPECT_EQ(sel(b.edit), std::make_pair(3u, 3u));
    key(b.edit, VK_RIGHT);  // over CR LF in one step
    EXPECT_EQ(sel(b.edit), std::make_pair(5u, 5u));
    key(b.edit, VK_BACK);  // joins the lines
    EXPECT_EQ(text(b.edit), u"onetwo");
    destroy(b);
  });
}

TEST(EditControl, WrapsAndScrollsVertically) {
  onFreshThread([] {
    Box b = makeBox(PLAT_ES_MULTILINE | PLAT_ES_AUTOVSCROLL, 80, 40);
    type(b.edit, u"the quick brown fox jumps over the lazy dog again and again");
    int lines = int(platSendMessage(b.edit, PLAT_EM_GETLINECOUNT, 0, 0));
    EXPECT_GE(lines, 4) << "wrapped at the box's width";
    EXPECT_GT(platSendMessage(b.edit, PLAT_EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled to the caret";
    withKey(VK_CONTROL, [&] { key(b.edit, VK_HOME); });
    EXPECT_EQ(platSendMessage(b.edit, PLAT_EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_EQ(text(b.edit), u"the quick brown fox jumps over the lazy dog again and again") << "wrapping adds no text";
    key(b.edit, VK_DOWN);
    EXPECT_GT(sel(b.edit).first, 0u);
    destroy(b);
  });
}

}  // namespace
