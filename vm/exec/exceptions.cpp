// Raising exceptions by name and by code.
#include "vm/exec/exceptions.h"

#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/exec/interp_state.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/startup/errors.h"

InterpreterState interp;

// The message string is pinned while findClass and newObject may allocate, and it is unpinned only
// if pinning succeeded. A class that cannot be found raises NoClassDefFoundError naming it, unless
// an exception is already pending or that error class is itself the one missing, which would
// recurse.
ObjHandle throwByName(const char* className, const char* message, int messageLength) {
  ObjHandle text = 0;
  bool pinned = false;
  if (message) {
    if (messageLength < 0) messageLength = int(std::strlen(message));
    text = newStringFromBytes(int32_t(messageLength), reinterpret_cast<const uint8_t*>(message));
    if (!text) return 0;
    pinned = pushNativeRef(text) == 0;
  }
  ObjHandle ex = 0;
  ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(className), uint32_t(std::strlen(className)), 0);
  if (!cls) {
    if (!interp.pendingException && std::strcmp(className, "java/lang/NoClassDefFoundError") != 0)
      ex = throwByName("java/lang/NoClassDefFoundError", className);
  } else if ((ex = newObject(cls)) != 0) {
    // Stores the message String, or 0 when there is none, in word 1 of the new object, since no
    // constructor runs to set it.
    handleToPointer(ex)[1] = text;
    interp.pendingException = ex;
  }
  if (pinned) popNativeRef();
  return ex;
}

void throwByCode(int code) {
  switch (code) {
    // Codes 16 and 17 both raise a NullPointerException.
    case 16:
    case 17:
      throwByName("java/lang/NullPointerException", nullptr);
      break;
    case 18:
      throwByName("java/lang/ArrayIndexOutOfBoundsException", nullptr);
      break;
    case 28:
      throwByName("java/lang/StringIndexOutOfBoundsException", nullptr);
      break;
    case 19:
      throwByName("java/lang/ArithmeticException", "/ by zero");
      break;
    default:
      recordVmError(uint16_t(code), nullptr, nullptr, 0, nullptr, 0);
      break;
  }
}

bool exceptionPending() { return interp.pendingException != 0; }

void clearPendingException() { interp.pendingException = 0; }
