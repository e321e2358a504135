// What zubpack reads from and rewrites in class files: the class's own name,
// and the compact form whose Utf8 entries point into a shared `_UtfPool_`.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The name in this_class of a class file; false with a reason when the file
// is not a well-formed class file as far as the constant pool and header go.
bool classFileThisName(const std::vector<uint8_t>& bytes, std::string* name, std::string* error);

// The shared string table of compact class files.
struct UtfPoolBuilder {
  std::map<std::string, uint32_t> index;
  std::vector<std::string> strings;
  uint32_t add(const std::string& s);
  // The `_UtfPool_` entry: BE offsets (relative to its start) and the bytes.
  std::vector<uint8_t> bytes() const;
};

// Rewrites a class file with every Utf8 entry replaced by a compact
// reference into `pool` (two bytes for indexes below 16384, else four).
bool compactClassFile(const std::vector<uint8_t>& in, UtfPoolBuilder* pool, std::vector<uint8_t>* out,
                      std::string* error);
