// Any byte string as a record database file: the scan for live records from
// the start and from a block position taken from the input, then loading
// each record found (with and without a data processor's length) and looking
// up every field id in it, as the sort does. The file is an exact-size heap
// copy, so AddressSanitizer sees a read even one byte past it. Oracles: the
// scan writes no more than its room, its identifiers lie inside the file and
// rise strictly, and a record's fields lie inside its loaded data.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vm/natives/io/record_db_scan.h"

namespace {

struct Buffer {
  const uint8_t* data;
  size_t size;
};

int64_t readBuffer(void* context, int64_t position, uint8_t* out, int32_t count) {
  const Buffer& b = *static_cast<const Buffer*>(context);
  if (position < 0 || uint64_t(position) > b.size || count < 0) return -1;
  size_t n = b.size - size_t(position);
  if (size_t(count) < n) n = size_t(count);
  if (n) std::memcpy(out, b.data + position, n);
  return int64_t(n);
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);
  Buffer file{copy.data(), copy.size()};
  RecordSource source{&file, readBuffer, int64_t(file.size)};
  int64_t start = size ? int64_t(data[0] % 8) * RECORD_UNIT : 0;
  for (int64_t from : {int64_t(0), start}) {
    constexpr int32_t kRoom = 64;
    int32_t out[kRoom + 1];
    out[kRoom] = -12345;
    int32_t n = recordScan(source, from, out, kRoom);
    check(n >= -1 && n <= kRoom && out[kRoom] == -12345);
    for (int32_t i = 0; i < n; i++) {
      check(int64_t(out[i]) * RECORD_UNIT >= from && int64_t(out[i]) * RECORD_UNIT < int64_t(file.size));
      check(i == 0 || out[i] > out[i - 1]);
      for (bool processed : {false, true}) {
        std::vector<uint8_t> record;
        if (!recordReadData(source, int64_t(out[i]) * RECORD_UNIT, processed, &record)) continue;
        // An exact-size copy of the loaded data shows any read past it.
        std::vector<uint8_t> view(record.begin(), record.end());
        view.shrink_to_fit();
        int32_t length = 0;
        const uint8_t* entries = recordEntries(view, &length);
        check(length >= 0 && size_t(length) + (entries ? 4 : 0) <= view.size());
        for (int id = 0; id < 256; id += 17) {
          int32_t valueLength = 0, otherLength = 0;
          const uint8_t* v = recordFindField(entries, length, uint8_t(id), &valueLength);
          if (!v) continue;
          check(valueLength >= 0 && v >= entries && v + valueLength <= entries + length);
          const uint8_t* other = recordFindField(entries, length, uint8_t(id + 1), &otherLength);
          if (other)
            for (int type : {1, 3, 5, 7, 4}) recordCompareValues(type, id, v, valueLength, other, otherLength);
        }
      }
    }
  }
  return 0;
}
