// The sound and printing natives over the real class library: SoundClip's
// native copy (made once, kept in a native word, freed with the sound
// stopped first), Vm.playSound's lookup order (container entries, the
// resource list, files), releaseResource while its sound plays, and the
// printer job that does not exist. The voice runs headless here; the
// platform test covers SDL.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "tests/unit/classlib_fixture.h"
#include "tests/unit/container_fixtures.h"
#include "tests/unit/wave_fixture.h"
#include "vm/classes/container.h"
#include "vm/exec/native.h"
#include "vm/exec/native_table.h"
#include "vm/memory/strings.h"
#include "vm/natives/fx/sound.h"
#include "vm/natives/lang/resource_list.h"

ZUB_NATIVE("zub/fx/SoundClip", "play", "(I)Z", soundClipPlay)
ZUB_NATIVE("zub/fx/SoundClip", "stop", "()Z", soundClipStop)
ZUB_NATIVE("zub/fx/SoundClip", "free", "()V", soundClipFree)
ZUB_NATIVE("zub/sys/Vm", "playSound", "(Ljava/lang/String;I)I", vmPlaySound)
ZUB_NATIVE("zub/sys/Vm", "releaseResource", "(Ljava/lang/String;)I", vmReleaseResource)
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeGetPrinterJob", "()Lzub/fx/print/PrinterJob;", printerJobGet)
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeStart", "()Z", printerJobStart)
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativePrintPage", "()Z", printerJobPrintPage)

namespace {

constexpr uint32_t ASYNC_LOOP = PLAT_SND_ASYNC | PLAT_SND_LOOP;
constexpr uint32_t DATA = 1, FIXED_DATA = 3;  // SoundClip's field words

struct SoundNativesTest : ClasslibTest {
  void SetUp() override {
    setenv("ZUB_AUDIO", "headless", 1);
    platAudioShutdown();
    ClasslibTest::SetUp();
  }
  void TearDown() override {
    platAudioShutdown();
    resourceListClear();
    unsetenv("ZUB_AUDIO");
    ClasslibTest::TearDown();
  }
  static ObjHandle str(const std::string& s) {
    return newStringFromBytes(int32_t(s.size()), reinterpret_cast<const uint8_t*>(s.data()));
  }
  static ObjHandle byteArray(const std::vector<uint8_t>& bytes) {
    ObjHandle a = newArray(TYPE_BYTE, int32_t(bytes.size()));
    if (!bytes.empty()) std::memcpy(arrayData(handleToPointer(a)), bytes.data(), bytes.size());
    return a;
  }
  static bool play(ObjHandle clip, uint32_t flags) {
    Var args[2] = {clip, flags}, r = 0;
    soundClipPlay(&r, args);
    return r != 0;
  }
  static int32_t playSound(const std::string& name, uint32_t flags) {
    Var args[2] = {str(name), flags}, r = 0;
    vmPlaySound(&r, args);
    return int32_t(r);
  }
  static uint32_t& word(ObjHandle obj, uint32_t index) { return handleToPointer(obj)[index]; }
  void playClipThroughItsLife();
};

// Through the headless voice and through SDL's dummy audio driver alike.
TEST_F(SoundNativesTest, ClipCopiesOnceAndFreesWithTheSoundStopped) {
  for (const char* driver : {"headless", "sdl"}) {
    SCOPED_TRACE(driver);
    setenv("ZUB_AUDIO", driver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platAudioShutdown();
    ASSERT_STREQ(platAudioDriverName(), driver);
    playClipThroughItsLife();
  }
}

void SoundNativesTest::playClipThroughItsLife() {
  ClassRec* cls = startupLoadClass("zub/fx/SoundClip");
  ASSERT_NE(cls, nullptr);
  uint32_t nativeWord = firstExtraWord(cls);
  ASSERT_GT(nativeWord, FIXED_DATA);  // the copy's key lives beyond the fields
  ObjHandle clip = newObject(cls);
  pushNativeRef(clip);
  // Null and empty data play nothing.
  EXPECT_FALSE(play(clip, ASYNC_LOOP));
  word(clip, DATA) = byteArray({});
  EXPECT_FALSE(play(clip, ASYNC_LOOP));
  EXPECT_EQ(word(clip, nativeWord), 0u);
  // The first play copies the data; a second play uses that copy even after
  // the data changed into something that is no wave at all.
  word(clip, DATA) = byteArray(makeWave(1, 8, 8000, 800));
  EXPECT_TRUE(play(clip, ASYNC_LOOP | 0x40000));  // the resource bit is dropped
  uint32_t key = word(clip, nativeWord);
  EXPECT_NE(key, 0u);
  EXPECT_EQ(word(clip, FIXED_DATA), key);
  EXPECT_TRUE(platSoundPlaying());
  word(clip, DATA) = byteArray({1, 2, 3});
  EXPECT_TRUE(play(clip, ASYNC_LOOP));
  EXPECT_EQ(word(clip, nativeWord), key);
  // Bytecode can overwrite fixedData: nothing is found or freed through it.
  word(clip, FIXED_DATA) = 0x12345678;
  // Stop ends the sound.
  Var self[1] = {clip}, r = 0;
  soundClipStop(&r, self);
  EXPECT_EQ(r, 1u);
  EXPECT_FALSE(platSoundPlaying());
  // Free while playing: the sound stops first, the data and the copy go.
  EXPECT_TRUE(play(clip, ASYNC_LOOP));
  soundClipFree(&r, self);
  EXPECT_FALSE(platSoundPlaying());
  EXPECT_EQ(word(clip, DATA), 0u);
  EXPECT_EQ(word(clip, FIXED_DATA), 0u);
  EXPECT_EQ(word(clip, nativeWord), 0u);
  soundClipFree(&r, self);  // again: nothing to do
  EXPECT_FALSE(play(clip, ASYNC_LOOP));
  // A clip collected while it plays: the destroy hook stops and frees.
  word(clip, DATA) = byteArray(makeWave(2, 16, 22050, 100));
  EXPECT_TRUE(play(clip, ASYNC_LOOP));
  soundClipDestroyHook(clip, 0);
  EXPECT_FALSE(platSoundPlaying());
  EXPECT_EQ(word(clip, nativeWord), 0u);
  popNativeRef();
}

TEST_F(SoundNativesTest, PlaySoundLooksInContainersThenTheResourceListThenFiles) {
  TempFolder dir;
  std::string file = dir.file("tone.wav");
  writeWaveFile(file, makeWave(1, 8, 8000, 800));
  std::vector<uint8_t> box = packEntries({{"sounds/ding.wav", makeWave(1, 16, 11025, 500)},
                                          {"sounds/bad.wav", makeWave(1, 16, 8000, 10, 0, 3)}});
  ASSERT_NE(mapContainerBytes(box.data(), box.size(), false, u"sounds"), nullptr);
  // A container entry, played from memory.
  EXPECT_EQ(playSound("sounds/ding.wav", PLAT_SND_RESOURCE | ASYNC_LOOP), 1);
  EXPECT_TRUE(platSoundPlaying());
  EXPECT_EQ(playSound("sounds/bad.wav", PLAT_SND_RESOURCE | PLAT_SND_ASYNC), 0);  // not PCM
  // No such entry: the name is played as a file.
  EXPECT_EQ(playSound(file, PLAT_SND_RESOURCE | ASYNC_LOOP), 1);
  EXPECT_EQ(playSound(dir.file("none.wav"), PLAT_SND_RESOURCE | PLAT_SND_ASYNC), 0);
  // SND_MEMORY alone: resource-list names only, never files.
  EXPECT_EQ(playSound(file, PLAT_SND_MEMORY | PLAT_SND_ASYNC), 0);
  ASSERT_EQ(resourceListRead(platFromUtf8(file), u"tone"), RESOURCE_READ_OK);
  EXPECT_EQ(playSound("tone", PLAT_SND_MEMORY | ASYNC_LOOP), 1);
  EXPECT_TRUE(platSoundPlaying());
  // Releasing the resource that plays stops the sound first.
  Var name[1] = {str("tone")}, r = 9;
  vmReleaseResource(&r, name);
  EXPECT_EQ(r, 0u);
  EXPECT_FALSE(platSoundPlaying());
  EXPECT_EQ(playSound("tone", PLAT_SND_MEMORY | PLAT_SND_ASYNC), 0);
  // Plain names: files and system sounds; a name too long is refused, not cut.
  EXPECT_EQ(playSound(file, PLAT_SND_FILENAME | ASYNC_LOOP), 1);
  EXPECT_EQ(playSound("SystemExclamation", PLAT_SND_ALIAS | PLAT_SND_ASYNC), 1);
  EXPECT_EQ(playSound("/" + std::string(300, 'a'), PLAT_SND_FILENAME | PLAT_SND_ASYNC), 0);
  // A null name stops the sound.
  EXPECT_EQ(playSound(file, PLAT_SND_FILENAME | ASYNC_LOOP), 1);
  Var none[2] = {0, 0};
  vmPlaySound(&r, none);
  EXPECT_FALSE(platSoundPlaying());
}

TEST_F(SoundNativesTest, NoPrinterJobExists) {
  Var r = 7;
  printerJobGet(&r, nullptr);
  EXPECT_EQ(r, 0u);
  ObjHandle job = newObject(startupLoadClass("zub/fx/print/PrinterJob"));
  Var self[1] = {job};
  r = 7;
  printerJobStart(&r, self);
  EXPECT_EQ(r, 0u);
  r = 7;
  printerJobPrintPage(&r, self);
  EXPECT_EQ(r, 0u);
}

}  // namespace
