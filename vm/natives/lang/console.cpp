// The natives of zub/sys/Console: the process's standard output and error,
// standard input and the wall clock, for command-line programs.
#include "platform/console.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/startup/vm_state.h"

// The byte range [off, off + len) of a byte array, or null after raising:
// NullPointerException for no array, ArrayIndexOutOfBoundsException for a
// range outside it.
static uint8_t* byteRange(ObjHandle arr, int32_t off, int32_t len) {
  if (!langIsArray(arr)) {
    throwByCode(VM_ERR_NULL_OBJECT);
    return nullptr;
  }
  uint32_t* a = handleToPointer(arr);
  if ((a[1] != TYPE_BYTE && a[1] != TYPE_BOOLEAN) || off < 0 || len < 0 ||
      int64_t(off) + len > arrayLength(a)) {
    throwByCode(VM_ERR_INDEX_RANGE);
    return nullptr;
  }
  return arrayData(a) + off;
}

// Writes len bytes of b from off to descriptor 1 or 2: the count written, -1
// on failure or for another descriptor.
ZUB_NATIVE("zub/sys/Console", "write", "(I[BII)I", consoleWrite)
Var* consoleWrite(Var* result, Var* args) {
  result[0] = uint32_t(-1);
  int32_t fd = int32_t(args[0]), off = int32_t(args[2]), len = int32_t(args[3]);
  uint8_t* bytes = byteRange(args[1], off, len);
  if (!bytes) return result;
  if (fd != 1 && fd != 2) return result;
  result[0] = uint32_t(int32_t(platConsoleWrite(fd, bytes, size_t(len))));
  return result;
}

// Reads up to len bytes of standard input into b from off: the count, 0 at
// the end of input, -1 on failure. The VM lock stays held while it waits, as
// with every blocking native.
ZUB_NATIVE("zub/sys/Console", "read", "([BII)I", consoleRead)
Var* consoleRead(Var* result, Var* args) {
  result[0] = uint32_t(-1);
  int32_t off = int32_t(args[1]), len = int32_t(args[2]);
  uint8_t* bytes = byteRange(args[0], off, len);
  if (!bytes) return result;
  if (len == 0) {
    result[0] = 0;
    return result;
  }
  // Nothing allocates while the lock is held, so the array stays in place.
  int64_t got = platConsoleRead(bytes, size_t(len));
  result[0] = uint32_t(int32_t(got < 0 ? -1 : got));
  return result;
}

// Milliseconds since 1970-01-01 00:00 UTC.
ZUB_NATIVE("zub/sys/Console", "currentTimeMillis", "()J", consoleCurrentTimeMillis)
Var* consoleCurrentTimeMillis(Var* result, Var* args) {
  (void)args;
  return nativeReturnLong(result, platWallClockMillis());
}
