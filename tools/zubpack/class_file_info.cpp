// Constant-pool walking for zubpack: every read is bounds-checked, so a
// broken class file is reported instead of packed.
#include "tools/zubpack/class_file_info.h"

namespace {

// Reads a big-endian 16-bit value; the caller must have checked that at + 1 is inside the buffer.
uint16_t be16(const std::vector<uint8_t>& b, size_t at) { return uint16_t((b[at] << 8) | b[at + 1]); }

// Offsets of the constant-pool entries (0 for unusable slots) and the end of
// the pool; false with a reason when it runs past the file.
bool walkPool(const std::vector<uint8_t>& b, std::vector<size_t>* offsets, size_t* end, std::string* error) {
  // Ten bytes hold the magic, the minor and major versions and the 16-bit pool count.
  if (b.size() < 10 || b[0] != 0xCA || b[1] != 0xFE || b[2] != 0xBA || b[3] != 0xBE) {
    *error = "not a class file";
    return false;
  }
  uint16_t count = be16(b, 8);
  // The count includes the unused slot 0, so 1 means an empty pool and 0 is invalid.
  if (count == 0) return *error = "empty constant pool", false;
  offsets->assign(count, 0);
  size_t at = 10;
  for (uint32_t i = 1; i < count; i++) {
    if (at >= b.size()) return *error = "constant pool runs past the end", false;
    (*offsets)[i] = at;
    uint8_t tag = b[at];
    size_t size;
    switch (tag) {
      case 1:
        // The 3-byte Utf8 header must fit before its length can be read.
        if (at + 3 > b.size()) return *error = "constant pool runs past the end", false;
        size = 3 + be16(b, at + 1);
        break;
      case 3: case 4: case 9: case 10: case 11: case 12: size = 5; break;
      case 5: case 6: size = 9; break;
      case 7: case 8: size = 3; break;
      default:
        // Tags from 0x80 up are the compact references that compactClassFile writes (4 bytes below
        // 0xC0, 2 bytes from 0xC0), so compacted output walks too.
        if (tag >= 0xC0) size = 2;
        else if (tag >= 0x80) size = 4;
        else return *error = "unsupported constant-pool entry " + std::to_string(tag), false;
    }
    at += size;
    if (at > b.size()) return *error = "constant pool runs past the end", false;
    // Long and double take two slots; the skipped slot keeps offset 0.
    if (tag == 5 || tag == 6) i++;
  }
  *end = at;
  return true;
}

}  // namespace

bool classFileThisName(const std::vector<uint8_t>& b, std::string* name, std::string* error) {
  std::vector<size_t> off;
  size_t end;
  if (!walkPool(b, &off, &end, error)) return false;
  // Access flags, this_class, super_class and the interface count take 8 bytes after the pool;
  // this_class is at end + 2.
  if (end + 8 > b.size()) return *error = "class header runs past the end", false;
  uint16_t thisIndex = be16(b, end + 2);
  if (thisIndex == 0 || thisIndex >= off.size() || !off[thisIndex] || b[off[thisIndex]] != 7)
    return *error = "this_class is not a Class entry", false;
  uint16_t u = be16(b, off[thisIndex] + 1);
  if (u == 0 || u >= off.size() || !off[u] || b[off[u]] != 1) return *error = "class name is not a Utf8 entry", false;
  // walkPool already checked that the whole Utf8 entry lies inside the file.
  name->assign(reinterpret_cast<const char*>(b.data() + off[u] + 3), be16(b, off[u] + 1));
  if (name->empty()) return *error = "empty class name", false;
  return true;
}

// Duplicate strings get the index of their first insertion.
uint32_t UtfPoolBuilder::add(const std::string& s) {
  auto it = index.find(s);
  if (it != index.end()) return it->second;
  uint32_t i = uint32_t(strings.size());
  index[s] = i;
  strings.push_back(s);
  return i;
}

std::vector<uint8_t> UtfPoolBuilder::bytes() const {
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
  };
  // The offset table has one word per string plus a final end offset. For "ab" and "c" it starts
  // at 12 and holds 12, 14 and 15.
  uint32_t at = 4 * uint32_t(strings.size() + 1);
  for (const std::string& s : strings) {
    put32(at);
    at += uint32_t(s.size());
  }
  put32(at);
  for (const std::string& s : strings) out.insert(out.end(), s.begin(), s.end());
  return out;
}

bool compactClassFile(const std::vector<uint8_t>& in, UtfPoolBuilder* pool, std::vector<uint8_t>* out,
                      std::string* error) {
  std::vector<size_t> off;
  size_t end;
  if (!walkPool(in, &off, &end, error)) return false;
  out->assign(in.begin(), in.begin() + 10);
  // A zero offset marks the second slot of a long or double, which has no bytes of its own.
  for (size_t i = 1; i < off.size(); i++) {
    if (!off[i]) continue;
    // An entry ends where the next used entry starts, and the last one ends at the pool end.
    size_t next = end;
    for (size_t j = i + 1; j < off.size(); j++)
      if (off[j]) {
        next = off[j];
        break;
      }
    if (in[off[i]] != 1) {
      out->insert(out->end(), in.begin() + long(off[i]), in.begin() + long(next));
      continue;
    }
    std::string s(reinterpret_cast<const char*>(in.data() + off[i] + 3), be16(in, off[i] + 1));
    uint32_t k = pool->add(s);
    // For example, k = 300 becomes 0xC1 0x2C, with the top 6 bits of k joined to the tag.
    if (k < 0x4000) {
      out->push_back(uint8_t(0xC0 | (k >> 8)));
      out->push_back(uint8_t(k));
    } else {
      if (k > 0x3FFFFFFF) return *error = "too many strings", false;
      out->push_back(uint8_t(0x80 | (k >> 24)));
      out->push_back(uint8_t(k >> 16));
      out->push_back(uint8_t(k >> 8));
      out->push_back(uint8_t(k));
    }
  }
  // Everything after the pool is copied as is, which is valid because every entry keeps its slot
  // number.
  out->insert(out->end(), in.begin() + long(end), in.end());
  return true;
}
