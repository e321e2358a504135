// Natives of zub/io/RandomAccessFile: a platform file handle kept as a plain
// word in `nativeRef` (-1 when closed), read, written, positioned and resized
// on the interpreter's thread. Ordinary failures are results with the reason
// in `error`; only nativeRead and nativeWrite raise exceptions. Ranges are
// checked in 64 bits and negative counts are refused, so no argument can make
// a native touch bytes outside the array.
#include "vm/natives/io/random_access_file.h"

#include "platform/fs.h"
#include "vm/exec/exceptions.h"
#include "vm/natives/io/io_support.h"

namespace {

// The all-ones word, which reads as -1 in the int `nativeRef` field.
constexpr uint32_t CLOSED = 0xFFFFFFFFu;

// The open handle of a RandomAccessFile, or PLAT_INVALID_FILE.
PlatHandle openHandle(ObjHandle self) {
  uint32_t h = ioField(self, RAF_NATIVE_REF_SLOT);
  // A zero word, CLOSED, or a word the platform maps to no descriptor all count as closed. This
  // keeps an unset or stale field from reaching the file calls.
  if (h == CLOSED || h == 0 || platFsDescriptor(h) < 0) return PLAT_INVALID_FILE;
  return h;
}

// One read or write for the nonBlocking natives.
Var* transferOnce(Var* result, Var* args, bool writing) {
  // Results are the bytes moved; -1 for a closed file, bad arguments or no bytes moved; -2 for a
  // host failure, with the reason in `error`. Bad arguments return -1 here rather than raising.
  ObjHandle self = args[0], buffer = args[1];
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  PlatHandle f = openHandle(self);
  if (f == PLAT_INVALID_FILE || !ioIsByteArray(buffer) ||
      !ioRangeFits(offset, count, arrayLength(handleToPointer(buffer)))) {
    *result = Var(-1);
    return result;
  }
  uint8_t* at = arrayData(handleToPointer(buffer)) + offset;
  int64_t n = writing ? platFsWriteSome(f, at, size_t(count)) : platFsReadSome(f, at, size_t(count));
  if (n < 0) {
    ioSetErrorText(self, writing ? "write() " : "read() ", platFsLastError(), "Could not access file.");
    *result = Var(-2);
  } else {
    *result = n == 0 ? Var(-1) : Var(int32_t(n));
  }
  return result;
}

// Argument checks shared by nativeRead and nativeWrite; false with the
// exception pending.
bool checkArrayArguments(ObjHandle buffer, int32_t offset, int32_t count) {
  // Null is checked first so it raises NullPointerException rather than the array exception.
  if (buffer == 0) {
    throwByName("java/lang/NullPointerException", nullptr);
    return false;
  }
  if (!ioIsByteArray(buffer) || !ioRangeFits(offset, count, arrayLength(handleToPointer(buffer)))) {
    throwByName("java/lang/ArrayIndexOutOfBoundsException", nullptr);
    return false;
  }
  return true;
}

}  // namespace

ZUB_NATIVE("zub/io/RandomAccessFile", "_nativeCreate", "(Ljava/lang/String;I)Z", randomAccessFileCreate)
Var* randomAccessFileCreate(Var* result, Var* args) {
  ObjHandle self = args[0], path = args[1];
  int32_t mode = int32_t(args[2]);
  // Cleared first so every early return leaves the object closed, never holding an older handle.
  ioField(self, RAF_NATIVE_REF_SLOT) = CLOSED;
  *result = 0;
  bool read, write, create;
  // Only read-only opens without creating. Both write modes and RAF_CREATE create a missing file.
  // An unknown mode returns false with no error text.
  switch (mode) {
    case RAF_READ_ONLY: read = true, write = false, create = false; break;
    case RAF_WRITE_ONLY: read = false, write = true, create = true; break;
    case RAF_READ_WRITE:
    case RAF_CREATE: read = true, write = true, create = true; break;
    default: return result;
  }
  WString p;
  // A NUL in the path raises FileNotFoundException, but a null path just returns false with
  // `error` untouched.
  if (ioRefuseInvalidPath(path) || !ioStringToPath(path, nullptr, &p)) return result;
  PlatHandle f = platFsOpen(p, read, write, create);
  if (f == PLAT_INVALID_FILE) {
    ioSetErrorText(self, nullptr, platFsLastError(), "Could not create file.");
    return result;
  }
  ioField(self, RAF_NATIVE_REF_SLOT) = f;
  *result = 1;
  return result;
}

// Flushing makes what was written durable: the platform keeps no buffer of
// ours, but the host's cache is written to the disk so that success means the
// bytes are there. A closed file has nothing to flush.
ZUB_NATIVE("zub/io/RandomAccessFile", "flushStream", "()Z", randomAccessFileFlushStream)
Var* randomAccessFileFlushStream(Var* result, Var* args) {
  PlatHandle f = openHandle(args[0]);
  *result = f == PLAT_INVALID_FILE || platFsSync(f) ? 1 : 0;
  if (!*result) ioSetErrorText(args[0], "write() ", platFsLastError(), "Could not flush file.");
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "getLength", "()I", randomAccessFileGetLength)
Var* randomAccessFileGetLength(Var* result, Var* args) {
  PlatHandle f = openHandle(args[0]);
  int64_t n = f == PLAT_INVALID_FILE ? 0 : platFsLength(f);
  *result = n < 0 ? 0 : Var(uint32_t(uint64_t(n)));
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "getFilePosition", "()I", randomAccessFileGetFilePosition)
Var* randomAccessFileGetFilePosition(Var* result, Var* args) {
  PlatHandle f = openHandle(args[0]);
  // Truncated to 32 bits like getLength; a failure gives 0.
  int64_t n = f == PLAT_INVALID_FILE ? 0 : platFsPosition(f);
  *result = n < 0 ? 0 : Var(uint32_t(uint64_t(n)));
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "seek", "(I)Z", randomAccessFileSeek)
Var* randomAccessFileSeek(Var* result, Var* args) {
  ObjHandle self = args[0];
  int32_t pos = int32_t(args[1]);
  PlatHandle f = openHandle(self);
  *result = 0;
  if (f == PLAT_INVALID_FILE) {
    ioSetError(self, "File closed.");
    return result;
  }
  // Success needs the platform to report landing exactly on pos.
  if (platFsSeek(f, pos) != pos) {
    ioSetErrorText(self, "seek() ", platFsLastError(), "Could not move in file.");
    return result;
  }
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "nativeSetLength", "(J)I", randomAccessFileSetLength)
Var* randomAccessFileSetLength(Var* result, Var* args) {
  int64_t len = nativeLongArg(args, 1);
  PlatHandle f = openHandle(args[0]);
  *result = Var(-1);
  if (f == PLAT_INVALID_FILE) return result;
  // The position is saved, the file is positioned at len and resized, and the old position is
  // restored only when growing. From position 100, a len of 40 leaves the position at 40, while a
  // len of 200 returns it to 100.
  int64_t was = platFsPosition(f);
  if (was < 0 || platFsSeek(f, len) != len) return result;
  bool cut = platFsSetLength(f, len);
  // If this seek fails, the result is -1 even though the length has already changed.
  if (len > was && platFsSeek(f, was) != was) return result;
  *result = cut ? 1 : Var(-1);
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "close", "()Z", randomAccessFileClose)
Var* randomAccessFileClose(Var* result, Var* args) {
  PlatHandle f = openHandle(args[0]);
  // Cleared before the close call, so the object reads as closed even when the close reports an
  // error.
  ioField(args[0], RAF_NATIVE_REF_SLOT) = CLOSED;
  // A close that loses written bytes (the host reports it) is not a success.
  *result = f == PLAT_INVALID_FILE || platFsClose(f) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "nonBlockingRead", "([BII)I", randomAccessFileNonBlockingRead)
Var* randomAccessFileNonBlockingRead(Var* result, Var* args) { return transferOnce(result, args, false); }

ZUB_NATIVE("zub/io/RandomAccessFile", "nonBlockingWrite", "([BII)I", randomAccessFileNonBlockingWrite)
Var* randomAccessFileNonBlockingWrite(Var* result, Var* args) { return transferOnce(result, args, true); }

ZUB_NATIVE("zub/io/RandomAccessFile", "nativeRead", "([BIIZ)I", randomAccessFileNativeRead)
Var* randomAccessFileNativeRead(Var* result, Var* args) {
  ObjHandle self = args[0], buffer = args[1];
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  // With fully set, a short read raises "Stream ended." instead of returning the partial count.
  bool fully = args[4] != 0;
  *result = 0;
  // The arguments are checked before the handle, so bad arguments raise array exceptions even on a
  // closed file.
  if (!checkArrayArguments(buffer, offset, count)) return result;
  PlatHandle f = openHandle(self);
  if (f == PLAT_INVALID_FILE) {
    throwByName("zub/io/IOException", nullptr);
    return result;
  }
  int64_t got = rafReadFully(f, arrayData(handleToPointer(buffer)) + offset, count);
  if (got < 0) {
    throwByName("zub/io/IOException", nullptr);
    return result;
  }
  if (fully && got < count) {
    throwByName("zub/io/IOException", "Stream ended.");
    return result;
  }
  *result = got == 0 ? Var(-1) : Var(int32_t(got));
  return result;
}

ZUB_NATIVE("zub/io/RandomAccessFile", "nativeWrite", "([BII)I", randomAccessFileNativeWrite)
Var* randomAccessFileNativeWrite(Var* result, Var* args) {
  ObjHandle self = args[0], buffer = args[1];
  int32_t offset = int32_t(args[2]), count = int32_t(args[3]);
  *result = 0;
  if (!checkArrayArguments(buffer, offset, count)) return result;
  PlatHandle f = openHandle(self);
  if (f == PLAT_INVALID_FILE) {
    throwByName("zub/io/IOException", nullptr);
    return result;
  }
  const uint8_t* at = arrayData(handleToPointer(buffer)) + offset;
  int64_t done = 0;
  while (done < count) {
    int64_t n = platFsWriteSome(f, at + done, size_t(count - done));
    // A write that makes no progress is treated as a failure, so the loop cannot spin forever.
    if (n <= 0) {
      throwByName("zub/io/IOException", nullptr);
      return result;
    }
    done += n;
  }
  *result = Var(count);
  return result;
}

int64_t rafReadFully(PlatHandle f, uint8_t* dst, int64_t count) {
  int64_t done = 0;
  // A short read stops only at end of file, which is a read of zero bytes. A failure after some
  // bytes gives -1, and the partial count is lost.
  while (done < count) {
    int64_t n = platFsReadSome(f, dst + done, size_t(count - done));
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Gives other natives the same closed-handle rules as openHandle.
PlatHandle rafOpenHandle(ObjHandle self) { return openHandle(self); }

// Any close failure is ignored, and the flag is unused.
int randomAccessFileDestroy(ObjHandle obj, int) {
  PlatHandle f = openHandle(obj);
  if (f != PLAT_INVALID_FILE) platFsClose(f);
  ioField(obj, RAF_NATIVE_REF_SLOT) = CLOSED;
  return 0;
}

void randomAccessFileDestroyHook(ObjHandle obj, int32_t isFinalize) { randomAccessFileDestroy(obj, isFinalize); }
