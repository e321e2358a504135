// Where the image decoders get their bytes: a stream object of the class
// library (through StreamSource) or, for tests and fuzzing, a byte range.
// The decoders see only this record, so they run without a VM.
#pragma once
#include <cstdint>

#include "vm/exec/native.h"

struct CodecInput {
  void* context = nullptr;
  // Up to n bytes into dst: the count (0 < count <= n), 0 at the end of the
  // data, -1 on failure. With exact, anything short of n is a failure (-1).
  int32_t (*read)(void* context, uint8_t* dst, int32_t n, bool exact) = nullptr;
};

// Exactly n bytes, or false.
inline bool codecReadExact(const CodecInput& in, uint8_t* dst, int32_t n) {
  if (n == 0) return true;
  return n > 0 && in.read(in.context, dst, n, true) == n;
}
// Reads and drops n bytes (in pieces, so any count is safe); false when
// the data ends first.
bool codecSkip(const CodecInput& in, int64_t n);

// A byte range read from its start.
struct CodecMemory {
  const uint8_t* data = nullptr;
  int64_t length = 0, position = 0;
};
CodecInput codecMemoryInput(CodecMemory* memory);

// A stream object read through StreamSource (exact reads for exact, else
// what the stream has). Null context when the stream cannot be read (no
// nonBlockingRead): every read fails. Release with codecStreamClose.
CodecInput codecStreamInput(ObjHandle stream, uint32_t bufferSize);
void codecStreamClose(CodecInput* in);
