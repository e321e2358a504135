// Wave file images for the sound tests: RIFF "WAVE" with a "fmt " chunk, an
// optional "LIST" chunk and a "data" chunk of a rising saw tone.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline void putLe32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) (*b)[at + i] = uint8_t(v >> (8 * i));
}

inline void appendLe(std::vector<uint8_t>* b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) b->push_back(uint8_t(v >> (8 * i)));
}

inline void appendText(std::vector<uint8_t>* b, const char* four) { b->insert(b->end(), four, four + 4); }

// The bytes of a literal, embedded zeros included.
template <size_t N>
std::vector<uint8_t> bytesOfText(const char (&text)[N]) {
  return std::vector<uint8_t>(text, text + N - 1);
}

// formatTag 0xFFFE writes the extensible format with subTag as its sub-format.
inline std::vector<uint8_t> makeWave(uint16_t channels, uint16_t bits, uint32_t rate, uint32_t frames,
                                     uint32_t listBytes = 0, uint16_t formatTag = 1, uint16_t subTag = 1) {
  std::vector<uint8_t> b;
  appendText(&b, "RIFF");
  appendLe(&b, 0, 4);
  appendText(&b, "WAVE");
  appendText(&b, "fmt ");
  bool extensible = formatTag == 0xFFFE;
  appendLe(&b, extensible ? 40 : 16, 4);
  uint32_t block = uint32_t(channels) * bits / 8;
  appendLe(&b, formatTag, 2);
  appendLe(&b, channels, 2);
  appendLe(&b, rate, 4);
  appendLe(&b, rate * block, 4);
  appendLe(&b, block, 2);
  appendLe(&b, bits, 2);
  if (extensible) {
    appendLe(&b, 22, 2);
    appendLe(&b, bits, 2);
    appendLe(&b, channels == 2 ? 3 : 4, 4);
    appendLe(&b, subTag, 2);
    static const uint8_t rest[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    b.insert(b.end(), rest, rest + 14);
  }
  if (listBytes) {
    appendText(&b, "LIST");
    appendLe(&b, listBytes, 4);
    for (uint32_t i = 0; i < listBytes; i++) b.push_back('x');
    if (listBytes & 1) b.push_back(0);
  }
  appendText(&b, "data");
  uint32_t bytes = frames * block;
  appendLe(&b, bytes, 4);
  for (uint32_t i = 0; i < bytes; i++) b.push_back(uint8_t(i * 7));
  putLe32(&b, 4, uint32_t(b.size() - 8));
  return b;
}

inline void writeWaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
