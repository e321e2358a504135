// The one voice of the sound service. A sound is copied out of its wave file
// into the voice's own sample buffer before playing starts, so nothing the
// caller owns is read while it plays. SDL2 plays the voice at the wave's own
// rate and format (SDL converts to the device); headless, the voice is only
// timed, so that "playing" ends when the sound would have ended.
//
// A new sound replaces the one playing (unless NOSTOP); a SYNC sound returns
// when it has ended; a LOOP sound plays until the voice is stopped.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "platform/file.h"
#include "platform/thread.h"

// SDL's functions are reached through SDL(name): SDL is opened on first use.
#include "platform/lazy_library.h"

namespace {

enum AudioDriver { AUDIO_UNCHOSEN, AUDIO_SDL, AUDIO_HEADLESS };

struct Voice {
  std::vector<uint8_t> pcm;  // whole frames
  uint32_t frameBytes = 1;
  uint32_t rate = 1;
  bool sixteenBit = false;
  bool loop = false;
  uintptr_t tag = 0;
  size_t position = 0;       // next byte to play (audio thread only)
  bool finished = false;     // guarded by g_lock
  bool stopped = false;      // guarded by g_lock
  uint64_t startMs = 0;      // headless timing
  uint64_t durationMs = 0;
  SDL_AudioDeviceID device = 0;
};

std::mutex& g_lock = *new std::mutex;
std::condition_variable& g_ended = *new std::condition_variable;
std::shared_ptr<Voice>& g_voice = *new std::shared_ptr<Voice>;
AudioDriver g_driver = AUDIO_UNCHOSEN;

// Files larger than this are not sounds we play.
constexpr int64_t kMaxSoundFileBytes = int64_t(64) << 20;

bool envIs(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, value) == 0;
}

bool hasDesktop() {
  if (envIs("ZUB_VIDEO", "headless")) return false;
  if (envIs("ZUB_VIDEO", "sdl")) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Chooses once (until platAudioShutdown). SDL audio that cannot start (no
// sound server, no device) leaves the voice headless: sounds are accepted
// and not heard.
AudioDriver driver() {
  if (g_driver != AUDIO_UNCHOSEN) return g_driver;
  bool wantSdl = envIs("ZUB_AUDIO", "sdl") || (!envIs("ZUB_AUDIO", "headless") && hasDesktop());
  g_driver = AUDIO_HEADLESS;
  if (wantSdl && lazyLibrary(ZUB_SDL_LIBRARY) && SDL(SDL_InitSubSystem)(SDL_INIT_AUDIO) == 0) g_driver = AUDIO_SDL;
  return g_driver;
}

// SDL's audio thread: copies the voice's samples out, wrapping for a loop;
// at the end it plays silence and marks the voice finished.
void fill(void* userdata, Uint8* stream, int length) {
  Voice* v = static_cast<Voice*>(userdata);
  size_t want = size_t(length), done = 0;
  while (done < want && v->position < v->pcm.size()) {
    size_t n = std::min(want - done, v->pcm.size() - v->position);
    std::memcpy(stream + done, v->pcm.data() + v->position, n);
    done += n;
    v->position += n;
    if (v->position == v->pcm.size() && v->loop) v->position = 0;
  }
  if (done < want) {
    std::memset(stream + done, v->sixteenBit ? 0 : 0x80, want - done);
    std::lock_guard<std::mutex> g(g_lock);
    if (!v->finished) {
      v->finished = true;
      g_ended.notify_all();
    }
  }
}

bool playingLocked(const Voice* v) {
  if (!v || v->stopped || v->finished) return false;
  if (v->device) return true;
  return v->loop || platTickCount64() < v->startMs + v->durationMs;
}

// Takes the voice off the device; the caller closes the device without the
// lock (closing waits for the audio thread, which takes the lock).
std::shared_ptr<Voice> detachLocked() {
  std::shared_ptr<Voice> v = std::move(g_voice);
  if (v) {
    v->stopped = true;
    g_ended.notify_all();
  }
  return v;
}

void closeDevice(const std::shared_ptr<Voice>& v) {
  if (v && v->device) SDL(SDL_CloseAudioDevice)(v->device);
}

// Starts a voice (replacing the one playing); for SYNC waits until it ends.
bool start(std::shared_ptr<Voice> v, uint32_t flags) {
  bool sync = !(flags & PLAT_SND_ASYNC);
  if (v->loop && sync) return false;  // a sound that never ends cannot be waited for
  {
    std::unique_lock<std::mutex> lk(g_lock);
    if ((flags & PLAT_SND_NOSTOP) && playingLocked(g_voice.get())) return false;
    std::shared_ptr<Voice> old = detachLocked();
    lk.unlock();
    closeDevice(old);
  }
  uint64_t bytesPerSecond = uint64_t(v->frameBytes) * v->rate;
  v->durationMs = (uint64_t(v->pcm.size()) * 1000 + bytesPerSecond - 1) / bytesPerSecond;
  v->startMs = platTickCount64();
  if (v->pcm.empty()) v->finished = true;
  if (driver() == AUDIO_SDL && !v->pcm.empty()) {
    SDL_AudioSpec want{}, have{};
    want.freq = int(v->rate);
    want.format = v->sixteenBit ? AUDIO_S16LSB : AUDIO_U8;
    want.channels = uint8_t(v->frameBytes / (v->sixteenBit ? 2 : 1));
    want.samples = v->rate <= 11025 ? 256 : v->rate <= 22050 ? 512 : 1024;
    want.callback = fill;
    want.userdata = v.get();
    v->device = SDL(SDL_OpenAudioDevice)(nullptr, 0, &want, &have, 0);  // SDL converts to the device
    if (!v->device) return false;
  }
  {
    std::lock_guard<std::mutex> g(g_lock);
    g_voice = v;
  }
  if (v->device) SDL(SDL_PauseAudioDevice)(v->device, 0);
  if (!sync) return true;
  if (v->device) {
    // A device that stops calling back must not hold the caller for ever.
    uint64_t limit = platTickCount64() + v->durationMs + 2000;
    std::unique_lock<std::mutex> lk(g_lock);
    while (!v->finished && !v->stopped && platTickCount64() < limit)
      g_ended.wait_for(lk, std::chrono::milliseconds(50));
    if (g_voice == v) {
      std::shared_ptr<Voice> done = detachLocked();
      lk.unlock();
      closeDevice(done);
    }
  } else {
    std::lock_guard<std::mutex> g(g_lock);  // headless: not heard, so not waited for
    if (g_voice == v) detachLocked();
  }
  return true;
}

// A voice of the samples of a wave file image; null when it is refused.
std::shared_ptr<Voice> voiceOfWave(const uint8_t* data, size_t size) {
  PlatWave w;
  if (platWaveParse(data, size, &w) != PLAT_WAVE_OK) return nullptr;
  auto v = std::make_shared<Voice>();
  v->pcm.assign(w.samples, w.samples + w.sampleBytes);
  v->frameBytes = uint32_t(w.channels) * w.bitsPerSample / 8;
  v->rate = w.samplesPerSecond;
  v->sixteenBit = w.bitsPerSample == 16;
  return v;
}

// A short tone (16-bit mono) with soft edges: the system sounds and beeps.
std::shared_ptr<Voice> toneVoice(double hertz, uint32_t ms) {
  auto v = std::make_shared<Voice>();
  v->rate = 22050;
  v->frameBytes = 2;
  v->sixteenBit = true;
  uint32_t frames = v->rate * ms / 1000, edge = v->rate / 200;
  v->pcm.resize(size_t(frames) * 2);
  for (uint32_t i = 0; i < frames; i++) {
    double gain = std::min({1.0, double(i) / edge, double(frames - i) / edge});
    int16_t s = int16_t(std::lround(9000.0 * gain * std::sin(2 * M_PI * hertz * i / v->rate)));
    v->pcm[2 * i] = uint8_t(s), v->pcm[2 * i + 1] = uint8_t(uint16_t(s) >> 8);
  }
  return v;
}

struct SystemSound {
  const char16_t* name;
  uint32_t beepType;
};
const SystemSound kSystemSounds[] = {
    {u"SystemDefault", 0xFFFFFFFFu}, {u".Default", 0xFFFFFFFFu},  {u"SystemAsterisk", 0x40},
    {u"SystemExclamation", 0x30},    {u"SystemHand", 0x10},       {u"SystemQuestion", 0x20},
};

std::shared_ptr<Voice> beepVoice(uint32_t type) {
  switch (type) {
    case 0x10: return toneVoice(440, 220);   // stop
    case 0x20: return toneVoice(990, 120);   // question
    case 0x30: return toneVoice(660, 160);   // exclamation
    case 0x40: return toneVoice(1320, 120);  // information
    default: return toneVoice(880, 120);     // the simple beep and MB_OK
  }
}

bool sameNameNoCase(const WString& a, const char16_t* b) {
  size_t n = 0;
  for (; b[n]; n++) {
    if (n >= a.size()) return false;
    char16_t x = a[n], y = b[n];
    if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
    if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
    if (x != y) return false;
  }
  return n == a.size();
}

std::shared_ptr<Voice> voiceOfFile(const WString& path) {
  PlatHandle f = platFileOpenRead(path);
  if (f == PLAT_INVALID_FILE) return nullptr;
  int64_t size = platFileSize(f);
  std::vector<uint8_t> bytes;
  if (size > 0 && size <= kMaxSoundFileBytes) {
    bytes.resize(size_t(size));
    if (platFileRead(f, bytes.data(), bytes.size()) != size) bytes.clear();
  }
  platFileClose(f);
  return bytes.empty() ? nullptr : voiceOfWave(bytes.data(), bytes.size());
}

}  // namespace

bool platPlaySound(const WString* name, const uint8_t* memory, size_t bytes, uint32_t flags, uintptr_t tag) {
  std::shared_ptr<Voice> v;
  if ((flags & PLAT_SND_MEMORY) && memory) {
    v = voiceOfWave(memory, bytes);
  } else if (name && !(flags & PLAT_SND_MEMORY)) {
    if (!(flags & PLAT_SND_FILENAME))
      for (const SystemSound& s : kSystemSounds)
        if (sameNameNoCase(*name, s.name)) v = beepVoice(s.beepType);
    if (!v && !(flags & PLAT_SND_ALIAS)) v = voiceOfFile(*name);
  } else {
    return platStopSound();  // no sound: stop the one playing
  }
  // No default sound exists on this host: a sound that cannot be had plays
  // nothing, with or without NODEFAULT.
  if (!v) return false;
  v->loop = (flags & PLAT_SND_LOOP) != 0;
  v->tag = tag;
  return start(std::move(v), flags);
}

bool platStopSound() {
  std::unique_lock<std::mutex> lk(g_lock);
  std::shared_ptr<Voice> old = detachLocked();
  lk.unlock();
  closeDevice(old);
  return true;
}

bool platSoundPlaysTag(uintptr_t tag) {
  std::lock_guard<std::mutex> g(g_lock);
  return tag && g_voice && g_voice->tag == tag && playingLocked(g_voice.get());
}

bool platSoundPlaying() {
  std::lock_guard<std::mutex> g(g_lock);
  return playingLocked(g_voice.get());
}

bool platMessageBeep(uint32_t type) {
  std::shared_ptr<Voice> v = beepVoice(type);
  return start(std::move(v), PLAT_SND_ASYNC);
}

const char* platAudioDriverName() { return driver() == AUDIO_SDL ? "sdl" : "headless"; }

void platAudioShutdown() {
  platStopSound();
  if (g_driver == AUDIO_SDL) SDL(SDL_QuitSubSystem)(SDL_INIT_AUDIO);
  g_driver = AUDIO_UNCHOSEN;
}
