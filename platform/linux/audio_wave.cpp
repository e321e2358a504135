// Wave file images: a RIFF "WAVE" file with a "fmt " chunk describing PCM
// samples (8-bit unsigned or 16-bit signed, mono or stereo, any rate) and a
// "data" chunk holding them. Every size is checked against the bytes there
// are before it is used, so a truncated file or one whose chunk sizes lie is
// refused instead of being read past its end.
#include <cstring>

#include "platform/audio.h"

namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;  // the format tag sits in the sub-format's first bytes
constexpr uint32_t kMaxRate = 384000;

}  // namespace

PlatWaveResult platWaveParse(const uint8_t* data, size_t size, PlatWave* out) {
  *out = PlatWave();
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return PLAT_WAVE_NOT_RIFF;
  uint64_t riffEnd = uint64_t(le32(data + 4)) + 8;
  if (riffEnd > size || riffEnd < 12) return PLAT_WAVE_BAD_SIZES;
  bool haveFormat = false;
  PlatWave wave;
  uint32_t frameBytes = 0;
  uint64_t at = 12;
  while (at + 8 <= riffEnd) {
    const uint8_t* chunk = data + at;
    uint64_t length = le32(chunk + 4);
    uint64_t body = at + 8;
    if (body + length > riffEnd) return PLAT_WAVE_BAD_SIZES;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return PLAT_WAVE_BAD_SIZES;
      const uint8_t* f = data + body;
      uint16_t tag = le16(f);
      if (tag == kFormatExtensible) {
        // cbSize (2), valid bits (2), channel mask (4), then the sub-format GUID
        // whose first two bytes are the format tag.
        if (length < 40 || le16(f + 16) < 22) return PLAT_WAVE_BAD_SIZES;
        tag = le16(f + 24);
      }
      wave.channels = le16(f + 2);
      wave.samplesPerSecond = le32(f + 4);
      uint16_t blockAlign = le16(f + 12);
      wave.bitsPerSample = le16(f + 14);
      if (tag != kFormatPcm) return PLAT_WAVE_NOT_PCM;
      if ((wave.channels != 1 && wave.channels != 2) || (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) ||
          wave.samplesPerSecond == 0 || wave.samplesPerSecond > kMaxRate)
        return PLAT_WAVE_NOT_PCM;
      frameBytes = uint32_t(wave.channels) * wave.bitsPerSample / 8;
      if (blockAlign != frameBytes) return PLAT_WAVE_NOT_PCM;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return PLAT_WAVE_NO_DATA;
      wave.samples = data + body;
      wave.sampleBytes = uint32_t(length - length % frameBytes);  // a partial last frame is not played
      *out = wave;
      return PLAT_WAVE_OK;
    }
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  if (at < riffEnd && riffEnd - at < 8) return PLAT_WAVE_BAD_SIZES;  // a chunk header cut short
  return PLAT_WAVE_NO_DATA;
}
