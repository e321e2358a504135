// Fatal errors: the one record (first error wins), the code texts, and the
// "Program Error" dialog that ends the run.
#include "vm/startup/errors.h"

#include <cstring>

#include "platform/dialog.h"
#include "vm/startup/exit.h"
#include "vm/startup/vm_state.h"

RunningMethodFn runningMethodForErrors = nullptr;
ClassNameFn classNameForErrors = nullptr;

namespace {

const char* const kErrorTexts[] = {
    "",
    "sanity",
    "incompatible device",
    "can't access vosk classes",
    "can't access app classes",
    "can't allocate memory",
    "out of class memory",
    "out of object memory",
    "native stack overflow",
    "native stack underflow",
    "stack overflow",
    "bad class",
    "bad opcode",
    "can't find class",
    "can't find method",
    "can't find field",
    "null object access",
    "null array access",
    "index out of range",
    "divide by zero",
    "bad class cast",
    "class too large",
    "application error",
    "User Error 1",
    "Location Error",
    "invalid Coroutine call",
    "Not a valid application class",
    "Can't create application class",
    "string index out of range",
    "Can't find class library",
    "Out of system resources",
};

// Appends up to the room left in a buffer of `cap` bytes (terminator kept).
void append(char* dst, size_t cap, const char* src, int length) {
  if (!src || length <= 0) return;
  size_t used = std::strlen(dst);
  size_t room = cap - 1 - used;
  size_t n = size_t(length) < room ? size_t(length) : room;
  std::memcpy(dst + used, src, n);
  dst[used + n] = '\0';
}

// Appends 8-bit text widened byte by byte, cut to what fits in 255 characters;
// a class name in Java form has '.' for '/'.
void appendWide(WString& out, const char* text, bool javaName = false) {
  for (size_t i = 0; text[i] && out.size() < 255; i++)
    out += javaName && text[i] == '/' ? u'.' : char16_t(uint8_t(text[i]));
}

}  // namespace

void recordVmError(uint16_t code, const ClassRec* cls, const char* a, int aLength, const char* b,
                   int bLength) {
  if (startup.vmError != 0) return;
  startup.vmError = code;
  startup.errClass[0] = startup.errMethod[0] = startup.errTarget[0] = startup.errDetail[0] = '\0';
  const char *mc, *mn, *md;
  int mcl, mnl, mdl;
  if (runningMethodForErrors && runningMethodForErrors(&mc, &mcl, &mn, &mnl, &md, &mdl)) {
    append(startup.errClass, sizeof startup.errClass, mc, mcl);
    append(startup.errMethod, sizeof startup.errMethod, mn, mnl);
    append(startup.errMethod, sizeof startup.errMethod, md, mdl);
  }
  const char* cn;
  int cnl;
  if (cls && classNameForErrors && classNameForErrors(cls, &cn, &cnl))
    append(startup.errTarget, sizeof startup.errTarget, cn, cnl);
  append(startup.errDetail, sizeof startup.errDetail, a, aLength);
  append(startup.errDetail, sizeof startup.errDetail, b, bLength);
}

void clearVmError() {
  startup.vmError = 0;
  startup.errClass[0] = startup.errMethod[0] = startup.errTarget[0] = startup.errDetail[0] = '\0';
}

const char* vmErrorText(uint16_t code) {
  return code < sizeof kErrorTexts / sizeof kErrorTexts[0] ? kErrorTexts[code] : "";
}

WString programErrorText(uint16_t code, bool javaNames) {
  WString text;
  appendWide(text, "An error was found in the program being\nrun by the ZubVM.\n\nError: ");
  appendWide(text, vmErrorText(code == 0 ? uint16_t(VM_ERR_CANT_CREATE_APPLICATION) : code));
  appendWide(text, " ");
  if (startup.errTarget[0]) {
    appendWide(text, startup.errTarget, javaNames);
    appendWide(text, " ");
  }
  if (startup.errDetail[0]) {
    appendWide(text, startup.errDetail);
    appendWide(text, " ");
  }
  if (startup.errClass[0] || startup.errMethod[0]) {
    appendWide(text, "in\n");
    appendWide(text, startup.errClass, javaNames);
    if (startup.errMethod[0]) {
      appendWide(text, ".");
      appendWide(text, startup.errMethod);
    }
  }
  return text;
}

void showProgramError(PlatHandle owner, uint16_t code) {
  // A terminal shows class names as Java writes them.
  platMessageBox(owner, programErrorText(code, platHeadless()), u"Program Error", PLAT_MB_ICONEXCLAMATION);
  // A program error is a failure: callers of the process see a non-zero code.
  exitVm(EXIT_PROGRAM_ERROR);
}
