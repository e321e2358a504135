// Byte sources of the image decoders (see codec_input.h).
#include "vm/natives/fx/codec_input.h"

#include <algorithm>
#include <cstring>

#include "vm/natives/io/stream_source.h"

namespace {

// With exact, a request longer than what is left fails before anything is copied; otherwise
// min(left, n) bytes are copied and the position advances. Length 10, position 8, n 4 gives -1
// exact and 2 otherwise, then 0.
int32_t memoryRead(void* context, uint8_t* dst, int32_t n, bool exact) {
  CodecMemory* m = static_cast<CodecMemory*>(context);
  int64_t left = m->length - m->position;
  if (n <= 0) return 0;
  if (exact && left < n) return -1;
  int32_t take = int32_t(std::min<int64_t>(left, n));
  if (take <= 0) return 0;
  std::memcpy(dst, m->data + m->position, size_t(take));
  m->position += take;
  return take;
}

// A null context (no readable stream) fails every read; only a non-exact -1 from streamSourceRead
// turns into the end (0), other negatives stay failures.
int32_t streamRead(void* context, uint8_t* dst, int32_t n, bool exact) {
  StreamSource* src = static_cast<StreamSource*>(context);
  if (!src || n < 0) return -1;
  if (n == 0) return 0;
  int32_t got = streamSourceRead(src, dst, n, exact);
  if (exact) return got == n ? n : -1;
  if (got == -1) return 0;  // the end of the data (or a failure: nothing more comes either way)
  return got < 0 ? -1 : got;
}

}  // namespace

bool codecSkip(const CodecInput& in, int64_t n) {
  uint8_t scratch[4096];
  while (n > 0) {
    // Steps of at most 4096 bytes keep each count within int32 whatever n is.
    int32_t step = int32_t(std::min<int64_t>(n, sizeof scratch));
    if (!codecReadExact(in, scratch, step)) return false;
    n -= step;
  }
  return true;
}

CodecInput codecMemoryInput(CodecMemory* memory) {
  CodecInput in;
  in.context = memory;
  in.read = memoryRead;
  return in;
}

CodecInput codecStreamInput(ObjHandle stream, uint32_t bufferSize) {
  CodecInput in;
  in.context = streamSourceCreate(stream, bufferSize);
  in.read = streamRead;
  return in;
}

void codecStreamClose(CodecInput* in) {
  streamSourceDestroy(static_cast<StreamSource*>(in->context));
  in->context = nullptr;
}
