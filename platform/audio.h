// Sound output: one voice that plays wave files (from memory, from a file or
// by a system-sound name) and the message beeps. With a desktop the voice
// plays through SDL2 audio; headless (no desktop, or ZUB_AUDIO=headless) a
// sound is accepted and timed as if it played, without a sound: a caller
// sees the same results and the same playing/stopped states either way.
// ZUB_AUDIO=sdl asks for SDL audio without a desktop (tests use it with SDL's
// dummy audio driver).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Flags as the VM passes them to platPlaySound.
constexpr uint32_t PLAT_SND_SYNC = 0x0;         // returns when the sound has ended
constexpr uint32_t PLAT_SND_ASYNC = 0x1;        // returns at once
constexpr uint32_t PLAT_SND_NODEFAULT = 0x2;    // no default sound when the named one is missing
constexpr uint32_t PLAT_SND_MEMORY = 0x4;       // the sound is a wave file image in memory
constexpr uint32_t PLAT_SND_LOOP = 0x8;         // repeats until stopped (needs ASYNC)
constexpr uint32_t PLAT_SND_NOSTOP = 0x10;      // fails instead of stopping a sound that plays
constexpr uint32_t PLAT_SND_NOWAIT = 0x2000;    // accepted; the voice is never busy
constexpr uint32_t PLAT_SND_ALIAS = 0x10000;    // the name is a system sound
constexpr uint32_t PLAT_SND_FILENAME = 0x20000; // the name is a file path (VM form)
constexpr uint32_t PLAT_SND_RESOURCE = 0x40004; // a module resource (the VM resolves these itself)

// The format of a PCM wave file and where its samples are.
struct PlatWave {
  uint16_t channels = 0;         // 1 or 2
  uint16_t bitsPerSample = 0;    // 8 (unsigned) or 16 (signed, little-endian)
  uint32_t samplesPerSecond = 0; // any rate from 1 to 384000; the output device converts
  const uint8_t* samples = nullptr;
  uint32_t sampleBytes = 0;      // whole frames only
};

// Why a wave file image is refused.
enum PlatWaveResult {
  PLAT_WAVE_OK = 0,
  PLAT_WAVE_NOT_RIFF,      // too short, or no "RIFF"/"WAVE" header
  PLAT_WAVE_BAD_SIZES,     // a chunk (or the RIFF) claims more bytes than there are
  PLAT_WAVE_NOT_PCM,       // a format other than PCM, or a channel/bit count we do not play
  PLAT_WAVE_NO_DATA,       // no "fmt " before "data", or no "data"
};
// Reads the header of a wave file image; never reads outside [data, data+size).
PlatWaveResult platWaveParse(const uint8_t* data, size_t size, PlatWave* out);

// Plays a sound. `memory` (with SND_MEMORY) is a wave file image, copied
// before this returns, so the caller may free it at once; otherwise `name`
// is a system sound ("SystemAsterisk", "SystemExclamation", "SystemHand",
// "SystemQuestion", "SystemDefault") or a file path. A null sound (memory
// null without name) stops the voice. `tag` names where the sound came from
// (platSoundPlaysTag). True when the sound was started (SYNC: played).
bool platPlaySound(const WString* name, const uint8_t* memory, size_t bytes, uint32_t flags, uintptr_t tag = 0);
// Stops the voice; true.
bool platStopSound();
// Whether the voice is playing a sound started with this tag (not 0).
bool platSoundPlaysTag(uintptr_t tag);
// Whether the voice is playing anything.
bool platSoundPlaying();
// A message beep: 0xFFFFFFFF the simple beep, 0, 0x10, 0x20, 0x30, 0x40 the
// message-box sounds. Played asynchronously on the voice.
bool platMessageBeep(uint32_t type);
// "sdl" or "headless" (chosen on first use).
const char* platAudioDriverName();
// Stops the voice, closes the device and forgets the driver choice (the next
// sound chooses again): VM shutdown and tests.
void platAudioShutdown();
