// "Yrv1" container writer. Layout: magic, entry count N, N+1 big-endian
// offsets (the last is the total size), then per entry a 2-byte name field
// length L, the name padded with zeros to L bytes, and the data.
#include "tools/zubpack/container_writer.h"

#include <algorithm>

namespace {

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v >> 24);
  b[at + 1] = uint8_t(v >> 16);
  b[at + 2] = uint8_t(v >> 8);
  b[at + 3] = uint8_t(v);
}

}  // namespace

bool packBuildContainer(std::vector<PackEntry> entries, std::vector<uint8_t>* out, std::string* error) {
  std::sort(entries.begin(), entries.end(),
            [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });
  for (size_t i = 0; i < entries.size(); i++) {
    const std::string& n = entries[i].name;
    if (n.empty() || n.back() == '\0' || n.size() > 0xFFFF - 3) {
      *error = "bad entry name \"" + n + "\"";
      return false;
    }
    if (i > 0 && entries[i - 1].name == n) {
      *error = "duplicate entry \"" + n + "\"";
      return false;
    }
  }
  std::vector<uint8_t>& b = *out;
  size_t n = entries.size();
  b.assign(8 + 4 * (n + 1), 0);
  b[0] = 'Y', b[1] = 'r', b[2] = 'v', b[3] = '1';
  put32(b, 4, uint32_t(n));
  for (size_t i = 0; i < n; i++) {
    size_t start = b.size();
    put32(b, 8 + 4 * i, uint32_t(start));
    const PackEntry& e = entries[i];
    size_t nameField = e.name.size();
    while ((start + 2 + nameField) % 4 != 0) nameField++;
    b.push_back(uint8_t(nameField >> 8));
    b.push_back(uint8_t(nameField));
    b.insert(b.end(), e.name.begin(), e.name.end());
    b.resize(b.size() + (nameField - e.name.size()), 0);
    b.insert(b.end(), e.data.begin(), e.data.end());
  }
  if (b.size() > 0xFFFFFFFFu) {
    *error = "container larger than 4 GiB";
    return false;
  }
  put32(b, 8 + 4 * n, uint32_t(b.size()));
  return true;
}
