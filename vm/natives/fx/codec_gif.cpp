// GIF image data: LZW codes of growing size read least significant bit
// first from the data sub-blocks, with the clear and end codes, bad codes
// tolerated, and lines stored in sequential or interlaced order.
#include <cstring>

#include "vm/natives/fx/codec.h"

namespace {

constexpr int MAX_CODES = 4096;

// The data sub-blocks as a stream of codes.
struct CodeReader {
  const CodecInput* in;
  uint8_t block[255];
  int blockLength = 0, blockPos = 0;
  uint32_t bits = 0;
  int bitCount = 0;
  bool ended = false;   // the zero-length block arrived
  bool failed = false;  // the stream failed inside the data
};

// The next code of size bits, or -1 when the data ends (ended or failed set).
int nextCode(CodeReader* r, int size) {
  while (r->bitCount < size) {
    if (r->blockPos >= r->blockLength) {
      if (r->ended) return -1;
      uint8_t n;
      if (!codecReadExact(*r->in, &n, 1)) {
        r->failed = true;
        return -1;
      }
      if (n == 0) {
        r->ended = true;
        return -1;
      }
      if (!codecReadExact(*r->in, r->block, n)) {
        r->failed = true;
        return -1;
      }
      r->blockLength = n, r->blockPos = 0;
    }
    r->bits |= uint32_t(r->block[r->blockPos++]) << r->bitCount;
    r->bitCount += 8;
  }
  int code = int(r->bits & ((1u << size) - 1));
  r->bits >>= size;
  r->bitCount -= size;
  return code;
}

// Where decoded pixels go: lines of width, rows in sequential or interlace order.
struct LineSink {
  const GifParams* params;
  CodecPicture* out;
  std::vector<uint32_t> line;
  int64_t column = 0, linesDone = 0;
  int pass = 0;
  int64_t row = 0;
};

// The row of the next line in interlace order, advancing the pass; -1 past the last pass.
int64_t advanceInterlaced(LineSink* s) {
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  int64_t r = s->row;
  s->row += kStep[s->pass];
  while (s->pass < 4 && s->row >= s->out->height) {
    s->pass++;
    if (s->pass < 4) s->row = kStart[s->pass];
  }
  return r;
}

void storeLine(LineSink* s) {
  int64_t row = s->linesDone;
  if (s->params->interlaced) row = s->pass < 4 ? advanceInterlaced(s) : -1;
  if (row >= 0 && row < s->out->height) {
    std::memcpy(s->out->argb.data() + row * s->out->width, s->line.data(), size_t(s->out->width) * 4);
    s->out->rowDone[size_t(row)] = 1;
  }
  s->linesDone++;
  s->column = 0;
}

inline uint32_t colourOf(const GifParams& p, uint32_t index) {
  if (!p.table) return index * 50 + index * 50 * 256 + index * 50 * 65536;
  if (index >= uint32_t(p.tableLength)) return index;
  uint32_t c = p.table[index];
  return int32_t(index) == p.transparentIndex ? c : c | 0xFF000000;
}

}  // namespace

CodecResult gifDecode(const GifParams& p, const CodecInput& in, int64_t maxPixels, CodecPicture* out) {
  if (p.width < 1 || p.height < 1) return CodecResult::badHeader;
  if (p.width > maxPixels || p.height > maxPixels || p.width * p.height > maxPixels) return CodecResult::tooLarge;
  uint8_t minSize;
  if (!codecReadExact(in, &minSize, 1) || minSize < 2 || minSize > 9) return CodecResult::badHeader;
  if (!codecPictureInit(out, p.width, p.height, maxPixels)) return CodecResult::tooLarge;
  out->rowDone.assign(size_t(p.height), 0);
  out->hasAlpha = p.transparentIndex >= 0;
  LineSink sink;
  sink.params = &p, sink.out = out;
  sink.line.assign(size_t(p.width), 0);
  CodeReader reader;
  reader.in = &in;
  std::vector<uint16_t> prefix(MAX_CODES);
  std::vector<uint8_t> suffix(MAX_CODES), stack(MAX_CODES + 2);
  const int clear = 1 << minSize, end = clear + 1;
  int size = minSize + 1, next = clear + 2, prev = -1;
  uint8_t first = 0;
  for (int i = 0; i < clear; i++) prefix[size_t(i)] = 0, suffix[size_t(i)] = uint8_t(i);
  while (sink.linesDone < p.height) {
    int code = nextCode(&reader, size);
    if (code < 0) {
      if (reader.failed) return CodecResult::failed;
      break;  // the data ended
    }
    if (code == clear) {
      size = minSize + 1, next = clear + 2, prev = -1;
      continue;
    }
    if (code == end) break;
    int top = 0, c = code;
    bool unknown = c >= next;
    if (prev < 0) {
      if (unknown) code = c = 0;  // the first code after a clear must be in the table
    } else if (unknown) {
      // The code being defined (or a bad one): the previous string and its first character.
      stack[size_t(top++)] = first;
      c = prev;
    }
    while (c >= clear && top < MAX_CODES) {
      stack[size_t(top++)] = suffix[size_t(c)];
      c = prefix[size_t(c)];
    }
    stack[size_t(top++)] = uint8_t(c);
    first = uint8_t(c);
    int added = -1;
    if (prev >= 0 && next < MAX_CODES) {
      prefix[size_t(next)] = uint16_t(prev), suffix[size_t(next)] = first;
      added = next++;
      if (next == (1 << size) && size < 12) size++;
    }
    // An unknown code stands for the string just added.
    prev = unknown && added >= 0 ? added : unknown && prev >= 0 ? prev : code;
    while (top > 0 && sink.linesDone < p.height) {
      sink.line[size_t(sink.column++)] = colourOf(p, stack[size_t(--top)]);
      if (sink.column == p.width) storeLine(&sink);
    }
  }
  // A short final line is a failure.
  return sink.column == 0 ? CodecResult::ok : CodecResult::failed;
}
