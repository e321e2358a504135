// Pulling bytes out of stream objects for other natives (see stream_source.h).
// A generic stream's byte array only grows, so repeated reads of one size
// allocate nothing. A stream's result is never trusted beyond what was asked
// for, and a stream that keeps returning 0 is taken as ended after a few
// tries instead of being polled forever.
#include "vm/natives/io/stream_source.h"

#include <cstdlib>
#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/exec/exceptions.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/natives/io/random_access_file.h"

namespace {

StreamMethodCaller g_caller = nullptr;
// Consecutive empty results after which a generic stream counts as ended.
constexpr int MAX_EMPTY_READS = 16;

ClassRec* randomAccessFileClass() {
  static const char name[] = "zub/io/RandomAccessFile";
  return findClass(reinterpret_cast<const uint8_t*>(name), sizeof name - 1, 0);
}

}  // namespace

void streamSourceSetCaller(StreamMethodCaller caller) { g_caller = caller; }

StreamSource* streamSourceCreate(ObjHandle stream, uint32_t bufferSize) {
  if (stream == 0 || !isHandle(stream)) return nullptr;
  ClassRec* cls = classOf(handleToPointer(stream));
  if (!cls) return nullptr;
  StreamSource* src = static_cast<StreamSource*>(std::calloc(1, sizeof(StreamSource)));
  if (!src) return nullptr;
  *src = StreamSource();
  src->stream = stream;
  src->isFile = cls == randomAccessFileClass();
  if (!src->isFile) {
    ClassRec* declaring = nullptr;
    src->readMethod = lookupMethod(cls, "nonBlockingRead", "([BII)I", true, &declaring);
    if (!src->readMethod) {
      std::free(src);
      return nullptr;
    }
  }
  if (bufferSize > 0) {
    src->buffer = static_cast<uint8_t*>(std::malloc(bufferSize));
    if (!src->buffer) {
      std::free(src);
      return nullptr;
    }
    src->bufferSize = bufferSize;
  }
  return src;
}

int32_t streamSourceRead(StreamSource* src, uint8_t* dst, int32_t length, bool exact) {
  if (!src || length < 0) return -1;
  if (src->isFile) {
    PlatHandle f = rafOpenHandle(src->stream);
    if (f == PLAT_INVALID_FILE) return -1;
    int64_t got = rafReadFully(f, dst, length);
    if (got < 0) return -1;
    if (exact && got < length) return -2;
    return int32_t(got);
  }
  if (src->arrayLength < length) {
    ObjHandle grown = newArray(TYPE_BYTE, length);
    if (!grown) return -1;
    addGlobalRef(grown);
    removeGlobalRef(src->array);
    src->array = grown;
    src->arrayLength = length;
  }
  if (!g_caller) return -1;
  int32_t total = 0;
  int empties = 0;
  while (total < length) {
    uint32_t callArgs[4] = {src->stream, src->array, uint32_t(total), uint32_t(length - total)};
    Var r = 0;
    if (!g_caller(src->readMethod, callArgs, 4, &r) || exceptionPending()) return -1;
    int32_t n = int32_t(r);
    if (n < -1) return n;
    if (n == -1 || (n == 0 && ++empties >= MAX_EMPTY_READS)) {
      if (exact) return -2;
      if (total == 0) return -1;
      break;
    }
    if (n == 0) continue;
    empties = 0;
    total += n > length - total ? length - total : n;
  }
  std::memcpy(dst, arrayData(handleToPointer(src->array)), size_t(total));
  return total;
}

void streamSourceDestroy(StreamSource* src) {
  if (!src) return;
  removeGlobalRef(src->array);
  std::free(src->buffer);
  std::free(src);
}
