// The record-file reading of the record database natives: every value read
// from the file is bounded by the bytes that are actually there before it is
// used as a length or a position.
#include "vm/natives/io/record_db_scan.h"

#include <cstring>

namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Exactly count bytes at position, or false.
bool readExact(const RecordSource& source, int64_t position, uint8_t* out, int32_t count) {
  if (position < 0 || count < 0 || position > source.length || count > source.length - position) return false;
  return source.readAt(source.context, position, out, count) == count;
}

}  // namespace

int32_t recordScan(const RecordSource& source, int64_t start, int32_t* out, int32_t room) {
  if (start < 0 || start % RECORD_UNIT != 0) return -1;
  int32_t count = 0;
  int64_t p = start;
  while (count < room) {
    uint8_t header[4];
    int64_t got = p + 4 <= source.length ? source.readAt(source.context, p, header, 4) : 0;
    if (got != 4) return -1;
    uint32_t units = be32(header) & 0xFFFFFF;
    if (be32(header) == 0) break;
    // A block of no length would never move on, and one that runs past the
    // end of the file (or into the identifier's limit) overlaps what is not
    // there: the chain is broken and ends here.
    int64_t next = p + int64_t(units) * RECORD_UNIT;
    if (units == 0 || next > source.length) break;
    if (header[0] == RECORD_LIVE) {
      if (p / RECORD_UNIT > INT32_MAX) break;
      out[count++] = int32_t(p / RECORD_UNIT);
    }
    p = next;
  }
  return count;
}

bool recordReadData(const RecordSource& source, int64_t position, bool processed, std::vector<uint8_t>* data) {
  uint8_t locator[8];
  if (!readExact(source, position + RECORD_UNIT, locator, 8)) return false;
  int64_t at = be32(locator);
  int64_t length = be32(locator + 4);
  if (processed) {
    uint8_t n[4];
    if (!readExact(source, at, n, 4)) return false;
    length = be32(n);
    at += 4;
  }
  if (at > source.length || length > source.length - at || length > INT32_MAX) return false;
  data->resize(size_t(length));
  return readExact(source, at, data->data(), int32_t(length));
}

const uint8_t* recordEntries(const std::vector<uint8_t>& data, int32_t* length) {
  *length = 0;
  if (data.size() < 4) return nullptr;
  uint32_t n = be32(data.data());
  size_t there = data.size() - 4;
  *length = int32_t(n < there ? n : there);
  return data.data() + 4;
}

const uint8_t* recordFindField(const uint8_t* entries, int32_t length, uint8_t id, int32_t* valueLength) {
  int32_t p = 0;
  while (entries && length - p >= 4) {
    int32_t n = (int32_t(entries[p + 2]) << 8) | entries[p + 3];
    if (n > length - p - 4) return nullptr;
    if (entries[p] == id) {
      *valueLength = n;
      return entries + p + 4;
    }
    p += 4 + n;
  }
  return nullptr;
}

namespace {

int64_t integerValue(const uint8_t* v, int32_t n) {
  if (n > 4) {
    uint64_t x = 0;
    for (int i = 0; i < 8; i++) x = (x << 8) | (i < n ? v[i] : 0);
    return int64_t(x);
  }
  uint32_t x = 0;
  for (int i = 0; i < n; i++) x = (x << 8) | v[i];
  return int32_t(x);
}

// A signed value of the low `bits` bits.
int64_t signedBits(uint32_t word, int bits) {
  uint32_t mask = (1u << bits) - 1, sign = 1u << (bits - 1);
  uint32_t v = word & mask;
  return (v & sign) ? int64_t(v) - int64_t(mask) - 1 : int64_t(v);
}

}  // namespace

int64_t recordCompareValues(int32_t type, int32_t flags, const uint8_t* a, int32_t aLength, const uint8_t* b,
                            int32_t bLength) {
  switch (type) {
    case FIELD_INT1:
    case FIELD_INT2:
    case FIELD_INT3: {
      int64_t x = integerValue(a, aLength), y = integerValue(b, bLength);
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case FIELD_DOUBLE: {
      if (aLength < 8 || bLength < 8) return 0;
      uint64_t xa = 0, xb = 0;
      for (int i = 0; i < 8; i++) xa = (xa << 8) | a[i], xb = (xb << 8) | b[i];
      double x, y;
      std::memcpy(&x, &xa, 8);
      std::memcpy(&y, &xb, 8);
      return x > y ? 1 : x < y ? -1 : 0;
    }
    case FIELD_DATE_TIME: {
      if (aLength < 8 || bLength < 8) return 0;
      if (!(flags & SORT_IGNORE_DATE)) {
        int64_t d = signedBits(be32(a), 25) - signedBits(be32(b), 25);
        if (d) return d;
      }
      if (!(flags & SORT_IGNORE_TIME)) return int64_t(be32(a + 4) & 0x7FFFFFF) - int64_t(be32(b + 4) & 0x7FFFFFF);
      return 0;
    }
    default:
      return 0;
  }
}
