// The sound service: wave file images (good ones, truncated ones, lying
// chunk sizes, formats that are not PCM) and the voice's states, played
// through SDL's dummy audio driver and headless, which must agree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "tests/unit/wave_fixture.h"

namespace {

struct WaveCase {
  const char* what;
  std::vector<uint8_t> bytes;
  PlatWaveResult expected;
};

TEST(WaveParse, FormatsSizesAndRefusals) {
  std::vector<uint8_t> mono8 = makeWave(1, 8, 8000, 100);
  std::vector<uint8_t> lyingRiff = mono8;
  putLe32(&lyingRiff, 4, uint32_t(mono8.size()));  // 8 more than there are
  std::vector<uint8_t> lyingData = mono8;
  putLe32(&lyingData, 40, 101);  // one byte past the RIFF
  std::vector<uint8_t> oddFrame = makeWave(2, 16, 44100, 4);
  putLe32(&oddFrame, 40, 15);  // a partial last frame: not played
  oddFrame.resize(oddFrame.size() - 1);
  putLe32(&oddFrame, 4, uint32_t(oddFrame.size() - 8));
  std::vector<uint8_t> noData(mono8.begin(), mono8.begin() + 36);
  putLe32(&noData, 4, 28);
  std::vector<uint8_t> dataFirst = mono8;  // "data" before "fmt "
  std::copy(mono8.begin() + 36, mono8.end(), dataFirst.begin() + 12);
  std::copy(mono8.begin() + 12, mono8.begin() + 36, dataFirst.begin() + 12 + 8 + 100);
  std::vector<uint8_t> withList = makeWave(1, 16, 22050, 10, /*listBytes=*/3);  // odd chunk, padded
  const WaveCase cases[] = {
      {"8-bit mono", mono8, PLAT_WAVE_OK},
      {"16-bit stereo", makeWave(2, 16, 44100, 50), PLAT_WAVE_OK},
      {"16-bit mono, odd rate", makeWave(1, 16, 11111, 7), PLAT_WAVE_OK},
      {"8-bit stereo", makeWave(2, 8, 48000, 9), PLAT_WAVE_OK},
      {"no samples", makeWave(1, 8, 8000, 0), PLAT_WAVE_OK},
      {"odd-sized chunk before the data", withList, PLAT_WAVE_OK},
      {"partial last frame", oddFrame, PLAT_WAVE_OK},
      {"extensible PCM", makeWave(2, 16, 44100, 5, 0, 0xFFFE), PLAT_WAVE_OK},
      {"float", makeWave(1, 16, 8000, 10, 0, 3), PLAT_WAVE_NOT_PCM},
      {"ADPCM", makeWave(1, 16, 8000, 10, 0, 2), PLAT_WAVE_NOT_PCM},
      {"extensible float", makeWave(1, 16, 8000, 10, 0, 0xFFFE, 3), PLAT_WAVE_NOT_PCM},
      {"24-bit", makeWave(1, 24, 8000, 10), PLAT_WAVE_NOT_PCM},
      {"three channels", makeWave(3, 16, 8000, 10), PLAT_WAVE_NOT_PCM},
      {"rate 0", makeWave(1, 8, 0, 10), PLAT_WAVE_NOT_PCM},
      {"RIFF size beyond the file", lyingRiff, PLAT_WAVE_BAD_SIZES},
      {"data size beyond the RIFF", lyingData, PLAT_WAVE_BAD_SIZES},
      {"no data chunk", noData, PLAT_WAVE_NO_DATA},
      {"data before its format", dataFirst, PLAT_WAVE_NO_DATA},
      {"not RIFF", bytesOfText("RIFX\x10\0\0\0WAVEfmt "), PLAT_WAVE_NOT_RIFF},
      {"not WAVE", bytesOfText("RIFF\x04\0\0\0AVI "), PLAT_WAVE_NOT_RIFF},
      {"empty", {}, PLAT_WAVE_NOT_RIFF},
  };
  for (const WaveCase& c : cases) {
    PlatWave w;
    EXPECT_EQ(platWaveParse(c.bytes.data(), c.bytes.size(), &w), c.expected) << c.what;
  }
  PlatWave w;
  ASSERT_EQ(platWaveParse(oddFrame.data(), oddFrame.size(), &w), PLAT_WAVE_OK);
  EXPECT_EQ(w.sampleBytes, 12u);
  ASSERT_EQ(platWaveParse(mono8.data(), mono8.size(), &w), PLAT_WAVE_OK);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bitsPerSample, 8);
  EXPECT_EQ(w.samplesPerSecond, 8000u);
  EXPECT_EQ(w.sampleBytes, 100u);
  EXPECT_EQ(w.samples, mono8.data() + 44);
}

// Every cut of a good file is refused (its sizes then claim more than there
// is), and nothing is read past the cut (the sanitizer build checks).
TEST(WaveParse, EveryTruncationIsRefused) {
  std::vector<uint8_t> full = makeWave(2, 16, 22050, 64, 5);
  for (size_t n = 0; n < full.size(); n++) {
    std::vector<uint8_t> cut(full.begin(), full.begin() + n);
    PlatWave w;
    EXPECT_NE(platWaveParse(cut.data(), cut.size(), &w), PLAT_WAVE_OK) << n;
  }
}

// The voice under each driver; the state changes must be the same.
struct VoiceTest : ::testing::TestWithParam<const char*> {
  void SetUp() override {
    setenv("ZUB_AUDIO", GetParam(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platAudioShutdown();
    ASSERT_STREQ(platAudioDriverName(), GetParam());
  }
  void TearDown() override {
    platAudioShutdown();
    unsetenv("ZUB_AUDIO");
  }
  static bool waitUntilQuiet(uint32_t ms) {
    uint64_t end = platTickCount64() + ms;
    while (platSoundPlaying() && platTickCount64() < end) platSleep(10);
    return !platSoundPlaying();
  }
};

TEST_P(VoiceTest, StartEndStopAndReplace) {
  std::vector<uint8_t> shortWave = makeWave(1, 8, 8000, 800);    // 0.1 s
  std::vector<uint8_t> longWave = makeWave(2, 16, 22050, 22050);  // 1 s
  // An async sound plays, then ends by itself.
  EXPECT_TRUE(platPlaySound(nullptr, shortWave.data(), shortWave.size(), PLAT_SND_ASYNC | PLAT_SND_MEMORY, 1));
  EXPECT_TRUE(platSoundPlaysTag(1));
  EXPECT_TRUE(waitUntilQuiet(3000));
  EXPECT_FALSE(platSoundPlaysTag(1));
  // A looping sound plays past its length until stopped.
  EXPECT_TRUE(platPlaySound(nullptr, shortWave.data(), shortWave.size(),
                            PLAT_SND_ASYNC | PLAT_SND_LOOP | PLAT_SND_MEMORY, 2));
  platSleep(300);
  EXPECT_TRUE(platSoundPlaysTag(2));
  EXPECT_TRUE(platStopSound());
  EXPECT_FALSE(platSoundPlaying());
  // Playing while playing: the new sound replaces the old one; with NOSTOP it
  // is refused and the old one plays on.
  EXPECT_TRUE(platPlaySound(nullptr, longWave.data(), longWave.size(), PLAT_SND_ASYNC | PLAT_SND_MEMORY, 3));
  EXPECT_TRUE(platPlaySound(nullptr, longWave.data(), longWave.size(), PLAT_SND_ASYNC | PLAT_SND_MEMORY, 4));
  EXPECT_FALSE(platSoundPlaysTag(3));
  EXPECT_TRUE(platSoundPlaysTag(4));
  EXPECT_FALSE(platPlaySound(nullptr, shortWave.data(), shortWave.size(),
                             PLAT_SND_ASYNC | PLAT_SND_NOSTOP | PLAT_SND_MEMORY, 5));
  EXPECT_TRUE(platSoundPlaysTag(4));
  // A synchronous sound has ended when the call returns.
  EXPECT_TRUE(platPlaySound(nullptr, shortWave.data(), shortWave.size(), PLAT_SND_SYNC | PLAT_SND_MEMORY, 6));
  EXPECT_FALSE(platSoundPlaying());
  // A loop that would be waited for, a refused wave and a missing file play nothing.
  EXPECT_FALSE(platPlaySound(nullptr, shortWave.data(), shortWave.size(), PLAT_SND_LOOP | PLAT_SND_MEMORY, 7));
  std::vector<uint8_t> bad = makeWave(1, 16, 8000, 10, 0, 3);
  EXPECT_FALSE(platPlaySound(nullptr, bad.data(), bad.size(), PLAT_SND_ASYNC | PLAT_SND_MEMORY, 8));
  WString missing = u"/no/such/sound.wav";
  EXPECT_FALSE(platPlaySound(&missing, nullptr, 0, PLAT_SND_ASYNC | PLAT_SND_FILENAME));
  EXPECT_FALSE(platSoundPlaying());
  // The memory may go as soon as the call returns: the voice has its own copy.
  {
    std::vector<uint8_t> gone = longWave;
    EXPECT_TRUE(platPlaySound(nullptr, gone.data(), gone.size(), PLAT_SND_ASYNC | PLAT_SND_MEMORY, 9));
  }
  platSleep(50);
  EXPECT_TRUE(platSoundPlaysTag(9));
  // System sounds and beeps play on the same voice.
  WString alias = u"SystemQuestion";
  EXPECT_TRUE(platPlaySound(&alias, nullptr, 0, PLAT_SND_ASYNC | PLAT_SND_ALIAS));
  EXPECT_FALSE(platSoundPlaysTag(9));
  WString unknown = u"NoSuchSystemSound";
  EXPECT_FALSE(platPlaySound(&unknown, nullptr, 0, PLAT_SND_ASYNC | PLAT_SND_ALIAS));
  EXPECT_TRUE(platMessageBeep(0x30));
  EXPECT_TRUE(waitUntilQuiet(3000));
  // No sound at all stops the voice.
  EXPECT_TRUE(platPlaySound(nullptr, longWave.data(), longWave.size(), PLAT_SND_ASYNC | PLAT_SND_MEMORY, 10));
  EXPECT_TRUE(platPlaySound(nullptr, nullptr, 0, 0));
  EXPECT_FALSE(platSoundPlaying());
}

TEST_P(VoiceTest, PlaysWaveFilesByPath) {
  std::string path = "/tmp/zub_sound_" + std::to_string(getpid()) + ".wav";
  writeWaveFile(path, makeWave(1, 16, 8000, 8000));
  WString name = platFromUtf8(path);
  EXPECT_TRUE(platPlaySound(&name, nullptr, 0, PLAT_SND_ASYNC | PLAT_SND_FILENAME, 0));
  EXPECT_TRUE(platSoundPlaying());
  platStopSound();
  EXPECT_TRUE(platPlaySound(&name, nullptr, 0, PLAT_SND_ASYNC, 0));  // neither alias nor file said: a file
  platStopSound();
  EXPECT_FALSE(platPlaySound(&name, nullptr, 0, PLAT_SND_ASYNC | PLAT_SND_ALIAS, 0));  // not a system sound
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Drivers, VoiceTest, ::testing::Values("sdl", "headless"));

}  // namespace
