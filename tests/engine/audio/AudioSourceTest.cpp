/*
 * Plays clips on an AudioSource inside a harness engine and checks the outcome from three sides:
 * the source's own state, the AudioSystem's count of playing sources, and the voices held by a
 * NullAudioBackend. The fixture installs that back end before it creates the source and keeps a
 * raw pointer to it for reading. Frames last 0.05 s and the usual clip 0.1 s, so expected
 * positions can be counted in steps. Two tables cover scripts of operations and the causes that
 * silence a source; the single tests cover timing, refusals, settings and the system's lifetime.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::AudioSource;
using eng::AudioSystem;

// The + 0.5 rounds to the nearest frame count before the cast truncates. Without it a product that
// lands just under a whole number would lose a frame and shift the clip's end.
std::shared_ptr<eng::AudioClip> MakeClip(const char* name, double seconds) {
  const auto frames = static_cast<size_t>(seconds * eng::AudioClip::kDefaultSampleRate + 0.5);
  return std::make_shared<eng::AudioClip>(name, std::vector<float>(frames, 0.5f));
}

// A 0.1 s clip on a source under a parent object, frames of 0.05 s, and the null back end
// watched so every test can see what would be heard.
class AudioSourceTest : public ::testing::Test {
 public:
  // The raw pointer is taken before the move, because afterwards the unique_ptr is empty and the
  // system owns the back end. The clip is already set here, since member initialisers run before
  // the constructor body.
  AudioSourceTest() {
    h.SetDt(0.05f);
    auto backend = std::make_unique<eng::NullAudioBackend>();
    null = backend.get();
    AudioSystem::Get().SetBackend(std::move(backend));
    parent = eng::GameObject::Create("Speakers");
    go = eng::GameObject::Create("Speaker", parent->GetTransform());
    source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
  }

  // Counts voices, not audible ones: a muted source still has its voice here, with a gain of 0.
  int Sounding() const { return static_cast<int>(null->Voices().size()); }
  // Reads the first voice only, so the result is meaningful when exactly one is sounding. With
  // none it gives -1, which no expected gain from 0 to 1 can match.
  float HeardGain() const { return null->Voices().empty() ? -1.0f : null->Voices().front().gain; }

  // Declared first, so the engine exists before the constructor body asks for the AudioSystem, and
  // is torn down after the clip handle below is released.
  test::Harness h;
  std::shared_ptr<eng::AudioClip> clip = MakeClip("beep", 0.1);
  // Not owned. A test that installs another back end has to point this at the new one before it
  // calls Sounding or HeardGain.
  eng::NullAudioBackend* null = nullptr;
  eng::GameObject* parent = nullptr;
  eng::GameObject* go = nullptr;
  AudioSource* source = nullptr;
};

// --- play, stop, loop, mute as scripts -------------------------------------------------------

enum class Op { Play, Stop, Step, Mute, Unmute, HalfVolume, LoopOn, LoopOff };

// One script and the state expected after its last operation. The loop flag is set before the
// first operation; volume and mute start at the source's defaults.
struct ScriptCase {
  const char* name;
  bool loop;
  std::vector<Op> ops;
  bool playing;
  float time;
  int sounding;  // voices the back end is making heard
  // Checked only when sounding is 1; rows with no voice put 0 here as filler.
  float gain;    // of the one sounding voice
  int starts;    // voices the back end was asked to start
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from Test
// and a second Test base would be ambiguous.
class AudioSourceScriptTest : public AudioSourceTest,
                              public ::testing::WithParamInterface<ScriptCase> {};

// Runs the row's operations in order and looks only at the end state. Time moves in Step alone, so
// a script without one expects position 0.
TEST_P(AudioSourceScriptTest, EndsInTheExpectedState) {
  const auto& c = GetParam();
  source->SetLoop(c.loop);
  for (Op op : c.ops) {
    switch (op) {
      case Op::Play:
        source->Play();
        break;
      case Op::Stop:
        source->Stop();
        break;
      case Op::Step:
        h.Step();
        break;
      case Op::Mute:
        source->SetMute(true);
        break;
      case Op::Unmute:
        source->SetMute(false);
        break;
      case Op::HalfVolume:
        source->SetVolume(0.5f);
        break;
      case Op::LoopOn:
        source->SetLoop(true);
        break;
      case Op::LoopOff:
        source->SetLoop(false);
        break;
    }
  }
  EXPECT_EQ(source->IsPlaying(), c.playing);
  // The tolerance covers the frame time being a float: 0.05f is not exactly 0.05, and the error
  // adds up over the steps.
  EXPECT_NEAR(source->GetTime(), c.time, 1e-5);
  EXPECT_EQ(Sounding(), c.sounding);
  // Without this condition a silent row would compare its filler gain with the -1 from HeardGain.
  if (c.sounding == 1) {
    EXPECT_FLOAT_EQ(HeardGain(), c.gain);
  }
  // Tells a restart from a voice that simply went on: Play during play leaves one voice sounding
  // but has asked for two starts.
  EXPECT_EQ(null->StartCount(), c.starts);
  // The fixture has a single source, so the system's count has to agree with that source's own
  // flag.
  EXPECT_EQ(AudioSystem::Get().PlayingCount(), c.playing ? 1u : 0u);
}

using O = Op;
// Positions follow from 0.05 s steps on a 0.1 s clip. Two steps reach the end, so a one-shot stops
// and reads 0. Three looped steps make 0.15 s, which wraps to 0.05; five make 0.25 s, which wraps
// twice to 0.05 again. In LoopOnKeepsAOneShotGoing the loop is switched on at 0.05 s, the next
// step wraps to 0 and the last one gives 0.05, all on the first voice.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AudioSourceScriptTest,
    ::testing::Values(
        ScriptCase{"OneShotPlaysForItsDuration", false, {O::Play, O::Step}, true, 0.05f, 1, 1, 1},
        ScriptCase{"OneShotEndsByTime", false, {O::Play, O::Step, O::Step}, false, 0, 0, 0, 1},
        ScriptCase{
            "LoopWrapsAround", true, {O::Play, O::Step, O::Step, O::Step}, true, 0.05f, 1, 1, 1},
        ScriptCase{"LoopNeverEnds",
                   true,
                   {O::Play, O::Step, O::Step, O::Step, O::Step, O::Step},
                   true,
                   0.05f,
                   1,
                   1,
                   1},
        ScriptCase{"StopEndsAtOnce", false, {O::Play, O::Step, O::Stop}, false, 0, 0, 0, 1},
        ScriptCase{"StopEndsALoop",
                   true,
                   {O::Play, O::Step, O::Step, O::Stop, O::Step},
                   false,
                   0,
                   0,
                   0,
                   1},
        ScriptCase{"StopWhenSilentIsHarmless", false, {O::Stop, O::Step}, false, 0, 0, 0, 0},
        ScriptCase{"PlayAfterStopStartsOver",
                   false,
                   {O::Play, O::Step, O::Stop, O::Play, O::Step},
                   true,
                   0.05f,
                   1,
                   1,
                   2},
        ScriptCase{
            "PlayWhilePlayingRestarts", false, {O::Play, O::Step, O::Play}, true, 0, 1, 1, 2},
        ScriptCase{"PlayAfterTheEndPlaysAgain",
                   false,
                   {O::Play, O::Step, O::Step, O::Play},
                   true,
                   0,
                   1,
                   1,
                   2},
        ScriptCase{
            "MutedKeepsPlayingUnheard", false, {O::Play, O::Mute, O::Step}, true, 0.05f, 1, 0, 1},
        ScriptCase{
            "MutedStillEndsByTime", false, {O::Play, O::Mute, O::Step, O::Step}, false, 0, 0, 0, 1},
        ScriptCase{"UnmutedIsHeardAgain",
                   false,
                   {O::Play, O::Mute, O::Step, O::Unmute},
                   true,
                   0.05f,
                   1,
                   1,
                   1},
        ScriptCase{"MutedBeforePlayStartsUnheard", false, {O::Mute, O::Play}, true, 0, 1, 0, 1},
        ScriptCase{"VolumeIsHeardAtOnce", false, {O::Play, O::HalfVolume}, true, 0, 1, 0.5f, 1},
        ScriptCase{"VolumeBeforePlay", false, {O::HalfVolume, O::Play}, true, 0, 1, 0.5f, 1},
        ScriptCase{
            "MuteWinsOverVolume", false, {O::HalfVolume, O::Play, O::Mute}, true, 0, 1, 0, 1},
        ScriptCase{"LoopOffEndsAtTheEndOfThePass",
                   true,
                   {O::Play, O::Step, O::LoopOff, O::Step},
                   false,
                   0,
                   0,
                   0,
                   1},
        ScriptCase{"LoopOnKeepsAOneShotGoing",
                   false,
                   {O::Play, O::Step, O::LoopOn, O::Step, O::Step},
                   true,
                   0.05f,
                   1,
                   1,
                   1}),
    test::RowName());

// --- timing ---------------------------------------------------------------------------------

struct PlaysInUpdate : eng::Behaviour {
  // Has to be set before the first step, as Update uses it unchecked.
  AudioSource* source = nullptr;
  bool played = false;
  void Update() override {
    // Plays once only. Without the guard each frame would restart the clip and its position would
    // never leave 0.
    if (played) return;
    played = true;
    source->Play();
  }
};

// The first step runs Update, which starts the clip at position 0. The second brings it to 0.05 s
// and the third to 0.1 s, its end, so a clip started inside a frame takes one step more than one
// started between frames.
TEST_F(AudioSourceTest, AClipStartedInAFrameCountsFromTheNextFrame) {
  go->AddComponent<PlaysInUpdate>()->source = source;
  h.Step();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0, 1e-6) << "the frame's time went by before the play";
  h.Step();
  EXPECT_NEAR(source->GetTime(), 0.05, 1e-5);
  h.Step();
  EXPECT_FALSE(source->IsPlaying());
}

// Two frames make 0.1 s, short of 0.12 s; the third makes 0.15 s and passes the end. A source ends
// on a frame boundary, not at the exact moment its clip runs out.
TEST_F(AudioSourceTest, AClipLongerThanWholeFramesEndsInTheFrameThatPassesIt) {
  source->SetClip(MakeClip("long", 0.12));
  source->Play();
  h.Step(2);
  EXPECT_TRUE(source->IsPlaying()) << "0.1 s of 0.12 s";
  h.Step();
  EXPECT_FALSE(source->IsPlaying());
}

// With a scale of 0 game time stands still, yet the clip still ends after two frames, so its
// position has to advance by unscaled time.
TEST_F(AudioSourceTest, SoundIgnoresTheTimeScale) {
  eng::Time::SetTimeScale(0);
  source->Play();
  h.Step();
  EXPECT_NEAR(source->GetTime(), 0.05, 1e-5);
  h.Step();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausingTheApplicationHoldsEverySound) {
  source->Play();
  h.Step();
  h.GetEngine().SetPaused(true);
  // Five frames would be 0.25 s, more than twice the clip, so a position that still moved during
  // the pause would have ended it.
  h.Step(5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.05, 1e-5);
  EXPECT_TRUE(null->Paused());
  h.GetEngine().SetPaused(false);
  // The back end's paused flag is read after a step both times; this test does not settle whether
  // it changes before one.
  h.Step();
  EXPECT_FALSE(null->Paused());
  EXPECT_FALSE(source->IsPlaying()) << "the remaining 0.05 s went by after resuming";
}

// --- what stops a source --------------------------------------------------------------------

struct StopCase {
  // A way to silence a source. The two flags tell the test how long it may still touch the source
  // pointer.
  const char* name;
  std::function<void(AudioSourceTest&)> act;
  // The source will be gone after the next step, so it must not be used from then on.
  bool destroyed;
  bool freed = false;  // the source's memory is gone when act returns
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class AudioSourceStopTest : public AudioSourceTest,
                            public ::testing::WithParamInterface<StopCase> {};

// Checks each cause in two stages, straight after the act and again after a full frame, because a
// deferred destroy may finish only at the end of the frame.
TEST_P(AudioSourceStopTest, FallsSilent) {
  const auto& c = GetParam();
  // Looping keeps the clip from ending by itself. A one-shot would reach 0.1 s on the second step
  // and fall silent whatever the act did.
  source->SetLoop(true);
  source->Play();
  h.Step();
  ASSERT_EQ(Sounding(), 1);
  c.act(*this);
  // With the memory gone even IsPlaying would read freed storage, so only the back end is asked.
  // After a deferred destroy the object can still be read until the next step.
  if (c.freed) {
    EXPECT_EQ(Sounding(), 0) << "gone with its memory";
  } else {
    EXPECT_FALSE(source->IsPlaying()) << "at once";
  }
  if (!c.destroyed) {
    EXPECT_EQ(Sounding(), 0) << "at once";
    EXPECT_EQ(source->GetTime(), 0);
  }
  h.Step();
  EXPECT_EQ(Sounding(), 0) << "by the end of the frame";
  EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0u);
  if (!c.destroyed) {
    // Undoes all three ways of switching off, whichever one the row used, so that nothing but the
    // stop itself can keep the source silent.
    go->SetActive(true);
    parent->SetActive(true);
    source->SetEnabled(true);
    h.Step();
    EXPECT_FALSE(source->IsPlaying()) << "coming back does not resume";
  }
}

// The lambdas capture nothing and get the running fixture as an argument, because the rows are
// built before any fixture exists. Destroy is the deferred form; DestroyImmediate frees the object
// within the call and is the one row that sets freed.
INSTANTIATE_TEST_SUITE_P(
    Causes, AudioSourceStopTest,
    ::testing::Values(
        StopCase{"ObjectDeactivated", [](AudioSourceTest& t) { t.go->SetActive(false); }, false},
        StopCase{"ParentDeactivated", [](AudioSourceTest& t) { t.parent->SetActive(false); },
                 false},
        StopCase{"SourceDisabled", [](AudioSourceTest& t) { t.source->SetEnabled(false); }, false},
        StopCase{"ObjectDestroyed", [](AudioSourceTest& t) { eng::Destroy(t.go); }, true},
        StopCase{"ParentDestroyed", [](AudioSourceTest& t) { eng::Destroy(t.parent); }, true},
        StopCase{"SourceDestroyed", [](AudioSourceTest& t) { eng::Destroy(t.source); }, true},
        StopCase{"DestroyedAtOnce", [](AudioSourceTest& t) { eng::DestroyImmediate(t.go); }, true,
                 true}),
    test::RowName());

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlay) {
  // Created before the call under test so that it catches the message.
  test::LogCapture log;
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(null->StartCount(), 0);
  EXPECT_TRUE(log.Contains("cannot play a disabled audio source (Speaker)"));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  test::LogCapture log;
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(null->StartCount(), 0);
  EXPECT_TRUE(log.Contains("has no clip"));
}

TEST_F(AudioSourceTest, AnEmptyClipPlaysNothing) {
  test::LogCapture log;
  source->SetClip(std::make_shared<eng::AudioClip>("empty", std::vector<float>{}));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains("clip empty is empty"));
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
  source->Play();
  source->SetClip(clip);
  EXPECT_TRUE(source->IsPlaying()) << "the same clip again changes nothing";
  source->SetClip(MakeClip("other", 0.5));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Sounding(), 0);
  source->Play();
  h.Step(3);
  EXPECT_TRUE(source->IsPlaying()) << "the new clip's length counts";
}

// Once the fixture's handle is dropped, the weak pointer stays live only if the playing side holds
// the clip itself.
TEST_F(AudioSourceTest, TheSourceKeepsItsClipAlive) {
  std::weak_ptr<eng::AudioClip> watch = clip;
  source->Play();
  clip.reset();
  EXPECT_FALSE(watch.expired());
  h.Step();
  EXPECT_TRUE(source->IsPlaying());
}

// --- settings -------------------------------------------------------------------------------

TEST_F(AudioSourceTest, VolumeIsClamped) {
  source->SetVolume(3);
  EXPECT_EQ(source->Volume(), 1);
  source->SetVolume(-1);
  EXPECT_EQ(source->Volume(), 0);
}

// The back end's voice record keeps the start request, so the flags can be read as they were sent.
// Comparing the shared pointers shows that the same clip object arrived.
TEST_F(AudioSourceTest, MusicSourcesAskForTheMusicChannel) {
  source->SetMusic(true);
  source->SetLoop(true);
  source->Play();
  ASSERT_EQ(Sounding(), 1);
  EXPECT_TRUE(null->Voices()[0].start.music);
  EXPECT_TRUE(null->Voices()[0].start.loop);
  EXPECT_EQ(null->Voices()[0].start.clip, clip);
}

// The source is already playing when it is cloned, so a copied playing state would show up.
// Stopping the clone then checks that it did not inherit the original's voice.
TEST_F(AudioSourceTest, AClonePlaysNothingButKeepsTheSettings) {
  source->SetVolume(0.3f);
  source->SetLoop(true);
  source->SetMute(true);
  source->SetMusic(true);
  source->Play();
  eng::GameObject* copy = eng::Instantiate(go);
  auto* cloned = copy->GetComponent<AudioSource>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_FALSE(cloned->IsPlaying());
  EXPECT_EQ(cloned->Clip(), clip);
  EXPECT_FLOAT_EQ(cloned->Volume(), 0.3f);
  EXPECT_TRUE(cloned->Loop());
  EXPECT_TRUE(cloned->Mute());
  EXPECT_TRUE(cloned->Music());
  EXPECT_TRUE(source->IsPlaying());
  cloned->Stop();
  EXPECT_TRUE(source->IsPlaying()) << "stopping the clone leaves the original alone";
}

// Both volumes change while the voice sounds and the gain is their product: 0.5 * 0.5 = 0.25, then
// 1 * 0.5 = 0.5.
TEST_F(AudioSourceTest, MasterVolumeScalesEveryVoice) {
  source->SetVolume(0.5f);
  source->Play();
  AudioSystem::Get().SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(HeardGain(), 0.25f);
  source->SetVolume(1);
  EXPECT_FLOAT_EQ(HeardGain(), 0.5f);
}

// Two steps reach 0.1 s and end the first source; four more reach 0.3 s and end the second. Only
// the looping one is left, which accounts for the single voice.
TEST_F(AudioSourceTest, ManySourcesPlayAndEndIndependently) {
  auto* second = go->AddComponent<AudioSource>();
  second->SetClip(MakeClip("long", 0.3));
  auto* third = go->AddComponent<AudioSource>();
  third->SetClip(clip);
  third->SetLoop(true);
  source->Play();
  second->Play();
  third->Play();
  EXPECT_EQ(Sounding(), 3);
  h.Step(2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(third->IsPlaying());
  h.Step(4);
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_TRUE(third->IsPlaying()) << "a looping source stays busy until stopped";
  EXPECT_EQ(Sounding(), 1);
}

// --- the system -----------------------------------------------------------------------------

TEST_F(AudioSourceTest, ABackEndSwappedMidPlayTakesOverTheVoices) {
  // The step before the swap moves the position to 0.05 s, so a voice carried over can be told
  // from one started afresh at 0.
  source->SetLoop(true);
  source->Play();
  h.Step();
  auto next = std::make_unique<eng::NullAudioBackend>();
  auto* watched = next.get();
  AudioSystem::Get().SetBackend(std::move(next));
  null = watched;
  EXPECT_EQ(Sounding(), 1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.05, 1e-5);
  source->Stop();
  EXPECT_EQ(Sounding(), 0);
}

// The inner block ends the first engine while a looping source is still playing, the state most
// likely to leave something behind. Find only looks, while Get creates the system on first use, so
// Find has to be asked before any Get.
TEST(AudioSystemTest, EachEngineHasItsOwnSystemForItsLifetime) {
  {
    test::Harness h;
    EXPECT_EQ(AudioSystem::Find(), nullptr) << "made on first use";
    AudioSystem& system = AudioSystem::Get();
    EXPECT_EQ(&AudioSystem::Get(), &system);
    EXPECT_EQ(AudioSystem::Find(), &system);
    EXPECT_STREQ(system.Backend().Name(), "null");
    auto* source = eng::GameObject::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(MakeClip("tune", 1));
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(system.PlayingCount(), 1u);
  }
  EXPECT_EQ(AudioSystem::Find(), nullptr);
  test::Harness next;
  EXPECT_EQ(AudioSystem::Find(), nullptr) << "nothing is left over from the last engine";
  EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0u);
}

// Default options do not get a device here: Configure returns false, but the system stays usable
// on the null back end.
TEST(AudioSystemTest, WithoutADeviceTheNullBackEndIsUsedAndSaidSo) {
  test::Harness h;
  test::LogCapture log;
  EXPECT_FALSE(AudioSystem::Get().Configure({}));
  EXPECT_STREQ(AudioSystem::Get().Backend().Name(), "null");
  EXPECT_TRUE(log.Contains("using the null back end"));
}

}  // namespace
