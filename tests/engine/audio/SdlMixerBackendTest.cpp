// The device back end, run against SDL's dummy audio driver: silent, and present everywhere.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/detail/Wav.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::SdlMixerBackend;
using eng::VoiceStart;

// The cast truncates, which is fine here because no test in this group counts the frames of these
// clips.
std::shared_ptr<eng::AudioClip> MakeClip(const char* name, double seconds) {
  const auto frames = static_cast<size_t>(seconds * eng::AudioClip::kDefaultSampleRate);
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(frames, 0.25f));
}

// Sets an environment variable for the life of the object; SDL reads its driver from there.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv, since the pointer from getenv may not
  // survive the change. The name is kept as a bare pointer and has to outlive the object; the
  // callers pass literals.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    const char* old = std::getenv(name);
    _had = old != nullptr;
    if (old) _old = old;
    setenv(name, value, 1);
  }
  // A variable that was set but empty goes back to empty, and one that was not set is removed;
  // _had tells the two apart.
  ~ScopedEnv() {
    if (_had)
      setenv(_name, _old.c_str(), 1);
    else
      unsetenv(_name);
  }
  // A copy would restore the variable twice, the second time over whatever had been set in
  // between.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  std::string _old;
  bool _had = false;
};

// Little-endian, as WAV stores its numbers. The top byte is widened first because a uint8_t
// promotes to int, where shifting 128 or more by 24 would run into the sign bit. There is no range
// check: at + 3 must lie inside the vector.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// 100 samples on 2 channels are 50 frames; at 2 bytes a sample that makes 200 bytes after a
// 44-byte header. The size at offset 4 leaves out the first 8 bytes, hence 36 + 200.
TEST(WavTest, HeaderDescribesTheClip) {
  eng::AudioClip clip("tone", std::vector<float>(100, 0.0f), 22050, 2);
  const auto wav = eng::detail::EncodeWav16(clip);
  // Fatal, because the reads below index the vector without checking.
  ASSERT_EQ(wav.size(), 44u + 200u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(Read32(wav, 4), 36u + 200u);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Read16(wav, 20), 1) << "PCM";
  EXPECT_EQ(Read16(wav, 22), 2) << "channels";
  EXPECT_EQ(Read32(wav, 24), 22050u);
  EXPECT_EQ(Read32(wav, 28), 22050u * 4) << "bytes per second";
  EXPECT_EQ(Read16(wav, 32), 4) << "bytes per frame";
  EXPECT_EQ(Read16(wav, 34), 16) << "bits";
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(Read32(wav, 40), 200u);
}

// Full scale is 32767 both ways, so -1 gives -32767 and not -32768. 0.5 gives 16383.5, which
// rounds away from zero to 16384, and inputs beyond full scale stop at its ends.
TEST(WavTest, SamplesAreRoundedAndClipped) {
  struct Case {
    float in;
    int16_t out;
  };
  const Case cases[] = {{0, 0},          {1, 32767}, {-1, -32767}, {0.5f, 16384},
                        {-0.5f, -16384}, {2, 32767}, {-3, -32767}};
  std::vector<float> samples;
  for (auto& c : cases) samples.push_back(c.in);
  const auto wav = eng::detail::EncodeWav16(eng::AudioClip("s", samples));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(static_cast<int16_t>(Read16(wav, 44 + 2 * i)), cases[i].out)
        << "sample " << cases[i].in;
}

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  // Opens the device in SetUp and not in a constructor, because ASSERT needs a function returning
  // void, and a failure here keeps the test body from using a null back end.
  void SetUp() override {
    eng::AudioOptions options;
    options.useDevice = true;
    options.channels = 4;
    std::string error;
    backend = SdlMixerBackend::Open(options, &error);
    ASSERT_NE(backend, nullptr) << error;
  }

  VoiceStart Voice(eng::VoiceId id, bool music = false) {
    VoiceStart v;
    v.id = id;
    v.clip = clip;
    v.loop = true;  // stays audible whatever the dummy device's pace
    v.music = music;
    return v;
  }

  // Declared first, so the driver is chosen before SetUp opens the device and the old value
  // returns only after the back end below has been destroyed.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::shared_ptr<eng::AudioClip> clip = MakeClip("hum", 0.2);
  std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, StartsAndStopsAVoice) {
  EXPECT_STREQ(backend->Name(), "sdl-mixer");
  EXPECT_NE(backend->Describe().find("Hz"), std::string::npos);
  EXPECT_TRUE(backend->Start(Voice(1)));
  EXPECT_TRUE(backend->IsSounding(1));
  backend->SetGain(1, 0.5f);
  backend->Stop(1);
  EXPECT_FALSE(backend->IsSounding(1));
  backend->Stop(1);
  backend->Stop(99);  // unknown voices are ignored
}

// Of kMaxChannels + 4 effect requests kMaxChannels - 1 succeed, so the last five are refused.
// Refusal is a false result from Start, and the refused id does not count as sounding.
TEST_F(SdlMixerBackendTest, ChannelsGrowWhenAllAreBusyUpToTheLimit) {
  const int total = SdlMixerBackend::kMaxChannels + 4;
  int started = 0;
  for (int i = 1; i <= total; ++i)
    started += backend->Start(Voice(static_cast<eng::VoiceId>(i))) ? 1 : 0;
  EXPECT_EQ(backend->ChannelCount(), SdlMixerBackend::kMaxChannels);
  // Channel 0 is kept for music, so effects get one fewer.
  EXPECT_EQ(started, SdlMixerBackend::kMaxChannels - 1);
  EXPECT_FALSE(backend->IsSounding(static_cast<eng::VoiceId>(total)));
  EXPECT_TRUE(backend->Start(Voice(1000, true))) << "music still has its channel";
  backend->Stop(1);
  EXPECT_TRUE(backend->Start(Voice(1001))) << "a freed channel is reused";
}

TEST_F(SdlMixerBackendTest, MusicTakesAnEffectChannelWhenItsOwnIsBusy) {
  EXPECT_TRUE(backend->Start(Voice(1, true)));
  EXPECT_TRUE(backend->Start(Voice(2, true)));
  EXPECT_TRUE(backend->IsSounding(1));
  EXPECT_TRUE(backend->IsSounding(2));
}

// Two voices share one converted clip. Stopping them does not free it; that takes an Update after
// the clip itself has died. The VoiceStart temporaries have gone by then, so the reset drops the
// last handle the test holds.
TEST_F(SdlMixerBackendTest, EachClipIsConvertedOnceAndFreedWhenUnused) {
  backend->Start(Voice(1));
  backend->Start(Voice(2));
  EXPECT_EQ(backend->CachedClipCount(), 1);
  backend->Stop(1);
  backend->Stop(2);
  backend->Update();
  EXPECT_EQ(backend->CachedClipCount(), 1) << "the clip is still alive";
  clip.reset();
  backend->Update();
  EXPECT_EQ(backend->CachedClipCount(), 0);
}

// Four channels less the one for music leave three for effects. Voices 2 to 4 fill exactly those,
// so a channel still held by the first start of voice 1 would force the count above 4.
TEST_F(SdlMixerBackendTest, RestartingAVoiceKeepsOneChannel) {
  backend->Start(Voice(1));
  backend->Start(Voice(1));
  backend->Stop(1);
  EXPECT_FALSE(backend->IsSounding(1));
  for (int i = 2; i < 2 + 3; ++i) EXPECT_TRUE(backend->Start(Voice(static_cast<eng::VoiceId>(i))));
  EXPECT_EQ(backend->ChannelCount(), 4) << "the restart did not leak a channel";
}

// The variable is set before the harness is made and restored after it is gone, so the engine sees
// the dummy driver for its whole life.
TEST(AudioSystemDeviceTest, AWindowedRunGetsTheDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  test::Harness h;
  test::LogCapture log;
  eng::AudioOptions options;
  options.useDevice = true;
  ASSERT_TRUE(eng::AudioSystem::Get().Configure(options));
  EXPECT_STREQ(eng::AudioSystem::Get().Backend().Name(), "sdl-mixer");
  EXPECT_TRUE(log.Contains("SDL2_mixer back end"));

  auto* source = eng::GameObject::Create("Music")->AddComponent<eng::AudioSource>();
  source->SetClip(MakeClip("tune", 0.5));
  source->SetMusic(true);
  source->SetLoop(true);
  source->Play();
  h.Step(3);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

// A failed open is reported by the return value and the log only. The null back end takes over,
// and a source played afterwards still counts as playing.
TEST(AudioSystemDeviceTest, ADeviceThatWillNotOpenFallsBackToSilence) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  test::Harness h;
  test::LogCapture log;
  eng::AudioOptions options;
  options.useDevice = true;
  EXPECT_FALSE(eng::AudioSystem::Get().Configure(options));
  EXPECT_STREQ(eng::AudioSystem::Get().Backend().Name(), "null");
  EXPECT_TRUE(log.Contains("cannot open the audio device"));
  auto* source = eng::GameObject::Create("Beeper")->AddComponent<eng::AudioSource>();
  source->SetClip(MakeClip("beep", 0.1));
  source->Play();
  EXPECT_TRUE(source->IsPlaying()) << "game logic sees the same sources without a device";
}

}  // namespace
