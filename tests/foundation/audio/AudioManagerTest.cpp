/*
 * Drives an AudioManager built in code against small fixture clips and a null audio backend, so
 * playback can be judged by source state and by the number of starts. Clip loading is the thread
 * through most tests: a first request only reserves a source, the next harness step completes the
 * load and starts it, and later requests start inside the call. Tests that need immediate starts
 * therefore preload the table first. Stepping the harness also moves time forward, which ends
 * clips and opens the rate limit. The settings are shared through one instance, so the fixture
 * resets the registry before each test.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/AudioSettings.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::AudioSource;
using eng::GameObject;
using ropefall::AudioClipReference;
using ropefall::AudioInfoWithType;
using ropefall::AudioManager;
using ropefall::AudioSettings;
using ropefall::AudioType;

constexpr AudioType kShort = AudioType::SFX_Click;    // audio/short: 0.05 s
constexpr AudioType kLong = AudioType::SFX_EnemyHit;  // audio/long: 1 s
constexpr AudioType kTuneA = AudioType::BGM_Home;     // audio/tune_a
constexpr AudioType kTuneB = AudioType::BGM_Battle;   // audio/tune_b

// Prefixes each id with the folder, so "short" becomes the key "audio/short". An empty list is
// allowed and gives an entry without clips.
AudioInfoWithType Entry(AudioType type, std::vector<std::string> clips, bool loop = false) {
  std::vector<AudioClipReference> refs;
  for (auto& id : clips) refs.emplace_back("audio/" + id);
  return AudioInfoWithType(type, std::move(refs), 1, loop);
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // The harness and the log capture are members, so they already exist when this body runs. The
  // content root has to be set before a test asks for its first clip, or the fixture ids would not
  // be found there.
  AudioManagerTest() {
    ropefall::StaticRegistry::ResetAll();
    eng::AssetDatabase::Get().SetContentRoot(ROPEFALL_TEST_DIR "/foundation/audio/fixtures");
  }

  // A manager as the scene builds it: inactive while its fields are set, a music child.
  AudioManager* Make(int maxSource, std::vector<AudioInfoWithType> infos) {
    GameObject* go = GameObject::Create("AudioManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<AudioManager>();
    GameObject* music = GameObject::Create("Music", go->GetTransform());
    auto* source = music->AddComponent<AudioSource>();
    source->SetMusic(true);
    manager->musicSource = source;
    manager->maxSource = maxSource;
    manager->audioInfos = std::move(infos);
    // Activation comes last so that the manager wakes with its table, pool size and music source
    // in place. The mute state is already applied when this returns, without a step.
    go->SetActive(true);
    return manager;
  }
  AudioManager* MakeDefault(int maxSource = 3) {
    return Make(maxSource, {Entry(kShort, {"short"}), Entry(kLong, {"long"}),
                            Entry(kTuneA, {"tune_a"}, true), Entry(kTuneB, {"tune_b"}, true)});
  }
  // Loads every clip of the manager's table by playing each once, then silences everything.
  void Preload(AudioManager* m) {
    // Every entry is played on the music source, so the effect pool is still empty when the test
    // begins. Later requests simply take that source over from earlier ones, but each load still
    // runs to its end.
    for (auto& info : m->audioInfos) info.PlayClip(m->musicSource.Get());
    h.Step();
    // Looks at the first load of each entry, which is enough for tables with one clip per entry.
    // The map must not be empty here, so PlayClip has to come first.
    for (auto& info : m->audioInfos) ASSERT_TRUE(info._cacheOperations.begin()->second.Succeeded());
    // The step above can also start the home music, so the music source is silenced before the
    // test counts anything.
    m->StopMusic();
  }
  // A source that is reserved but still waiting for its clip is not counted, so this can be lower
  // than Sources().size().
  static int PlayingSources(const AudioManager* m) {
    int n = 0;
    for (auto& s : m->Sources()) n += s->IsPlaying() ? 1 : 0;
    return n;
  }
  // Gives an empty string for a null source or one without a clip, so a comparison fails with a
  // message instead of crashing.
  static std::string ClipId(const AudioSource* s) {
    return s && s->Clip() ? s->Clip()->Id() : std::string();
  }
  // The cast is unchecked and holds only while the audio system runs on the null backend.
  eng::NullAudioBackend& Backend() {
    return static_cast<eng::NullAudioBackend&>(eng::AudioSystem::Get().Backend());
  }

  test::Harness h;
  test::LogCapture log;
};

// --- the effect pool -----------------------------------------------------------------------------

TEST_F(AudioManagerTest, AFullPoolDropsTheNextEffectAndReusesTheFirstSourceThatFinished) {
  AudioManager* m = MakeDefault(3);
  Preload(m);

  // The clips are preloaded, so all three start inside their calls and fill the pool of 3. The
  // short one goes first so that source 0 is the first to become free.
  m->PlayAudio(kShort);
  m->PlayAudio(kLong);
  m->PlayAudio(kLong);
  ASSERT_EQ(m->Sources().size(), 3u);
  EXPECT_EQ(PlayingSources(m), 3);

  const int started = Backend().StartCount();
  m->PlayAudio(kShort);
  EXPECT_EQ(m->Sources().size(), 3u) << "never more than maxSource";
  EXPECT_EQ(Backend().StartCount(), started) << "the fourth effect is dropped";

  // 0.1 s lies between the two clip lengths: past the 0.05 s of the short clip, well before the 1
  // s of the long ones.
  h.StepSeconds(0.1);  // the short one is over, the long ones still play
  ASSERT_FALSE(m->Sources()[0]->IsPlaying());
  ASSERT_EQ(PlayingSources(m), 2);
  m->PlayAudio(kLong);
  EXPECT_EQ(m->Sources().size(), 3u);
  EXPECT_TRUE(m->Sources()[0]->IsPlaying()) << "the finished source is taken again";
  EXPECT_EQ(ClipId(m->Sources()[0].Get()), "audio/long");
}

TEST_F(AudioManagerTest, EffectsAskedWhileTheirClipLoadsEachGetTheirOwnSource) {
  AudioManager* m = MakeDefault(3);
  h.Step();
  // Nothing is preloaded here, so all three requests are pending together. If a waiting source
  // counted as free, they would pile up on source 0 and only one sound would be heard.
  m->PlayAudio(kShort);
  m->PlayAudio(kLong);
  m->PlayAudio(kLong);
  ASSERT_EQ(m->Sources().size(), 3u) << "a source waiting for its clip counts as busy";
  EXPECT_EQ(PlayingSources(m), 0) << "nothing plays inside the request";

  h.Step();
  EXPECT_EQ(PlayingSources(m), 3) << "the loads complete and every waiting source plays";
  EXPECT_EQ(ClipId(m->Sources()[0].Get()), "audio/short");
  EXPECT_EQ(ClipId(m->Sources()[1].Get()), "audio/long");
  EXPECT_EQ(ClipId(m->Sources()[2].Get()), "audio/long");
}

TEST_F(AudioManagerTest, TheFirstPlayOfAnUnloadedClipStartsWhenItsLoadCompletes) {
  AudioManager* m = MakeDefault();
  // The first step lets the home music be requested and the second completes its load. Its start
  // is then already in the count, and the increase by 1 below belongs to the effect alone.
  h.Step(2);  // the home music has started
  const int started = Backend().StartCount();
  m->PlayAudio(kShort);
  ASSERT_EQ(m->Sources().size(), 1u);
  EXPECT_FALSE(m->Sources()[0]->IsPlaying());
  EXPECT_EQ(Backend().StartCount(), started);

  h.Step();
  EXPECT_TRUE(m->Sources()[0]->IsPlaying());
  EXPECT_EQ(Backend().StartCount(), started + 1);
  // The entry remembers the source it played on; StopAudio relies on this.
  EXPECT_EQ(m->FindInfo(kShort)->_source.Get(), m->Sources()[0].Get());

  // Loaded now: the next play starts inside the call.
  m->PlayAudio(kShort);
  EXPECT_EQ(Backend().StartCount(), started + 2);
}

TEST_F(AudioManagerTest, OnlyTheFirstEntryOfATypeIsEverPlayed) {
  AudioManager* m = Make(3, {Entry(kShort, {"short"}), Entry(kShort, {"long"})});
  for (int i = 0; i < 5; ++i) {
    m->PlayAudio(kShort);
    // Each 0.1 s step outlasts the 0.05 s clip, so the pool never fills and all five requests are
    // really played.
    h.StepSeconds(0.1);
  }
  for (auto& s : m->Sources()) EXPECT_EQ(ClipId(s.Get()), "audio/short");
  EXPECT_TRUE(m->audioInfos[1]._cacheOperations.empty()) << "the second entry never loads";
}

TEST_F(AudioManagerTest, AnEntryPicksAmongItsClipsAtRandom) {
  AudioManager* m = Make(1, {Entry(kShort, {"short", "tune_a"})});
  std::set<std::string> heard;
  // If both clips are equally likely, 30 draws miss one of them with a chance of 2 in 2^30, about
  // 1 in 537 million. The table has no home music entry, so nothing else competes for the music
  // source.
  for (int i = 0; i < 30; ++i) {
    m->FindInfo(kShort)->PlayClip(m->musicSource.Get());
    h.Step();
    heard.insert(ClipId(m->musicSource.Get()));
  }
  EXPECT_EQ(heard, (std::set<std::string>{"audio/short", "audio/tune_a"}));
}

TEST_F(AudioManagerTest, ATypeWithoutAnEntryPlaysNothingAndSaysNothing) {
  AudioManager* m = MakeDefault();
  h.Step(2);
  // Cleared after the home music has started, so that only lines caused by the missing entries
  // could remain.
  log.Clear();
  const int started = Backend().StartCount();
  m->PlayAudio(AudioType::SFX_Win);
  m->PlayMusic(AudioType::BGM_Battle_Castle);
  // An interval of 0 leaves the rate limit no reason to refuse, so the false result comes from the
  // missing entry.
  EXPECT_FALSE(m->PlayAudio(AudioType::SFX_Win, 0));
  h.Step();
  EXPECT_EQ(Backend().StartCount(), started);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioManagerTest, AnEntryWithoutClipsPlaysNothingAndLogs) {
  AudioManager* m = Make(2, {AudioInfoWithType(kShort, {})});
  m->PlayAudio(kShort);
  h.Step();
  EXPECT_EQ(PlayingSources(m), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "SFX_Click has no clip"), 1);
}

// --- the rate-limited form -----------------------------------------------------------------------

TEST_F(AudioManagerTest, TheRateLimitedPlayCountsScaledTimeSinceItsLastPlay) {
  // The pool of 8 is far larger than the few plays below, so a refusal can only come from the
  // interval and not from a lack of free sources.
  AudioManager* m = Make(8, {Entry(AudioType::SFX_BallsReceiver, {"short"})});
  h.Step();
  EXPECT_FALSE(m->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f))
      << "the first play needs 0.1 s of game time";

  h.StepSeconds(0.2);
  EXPECT_TRUE(m->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f));
  EXPECT_FALSE(m->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f)) << "twice in one frame plays once";

  h.StepSeconds(0.05);
  EXPECT_FALSE(m->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f));
  // 0.05 + 0.07 = 0.12 s since the last accepted play, which passes 0.1. The refused call in
  // between must not restart the count, or only 0.07 s would have passed and this play would be
  // refused too.
  h.StepSeconds(0.07);
  EXPECT_TRUE(m->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f));

  // With a scale of 0 the 0.5 s step adds nothing to game time, so the interval since the play
  // just above stays closed.
  eng::Time::SetTimeScale(0);
  h.StepSeconds(0.5);
  EXPECT_FALSE(m->PlayAudio(AudioType::SFX_BallsReceiver, 0.1f))
      << "paused game time does not count";
  eng::Time::SetTimeScale(1);
}

// --- settings ------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, SoundOffMutesTheMusicAtOnceAndRefusesNewSounds) {
  AudioManager* m = MakeDefault();
  Preload(m);
  m->PlayMusic(kTuneA);
  m->PlayAudio(kLong);
  AudioSource* music = m->musicSource.Get();
  ASSERT_TRUE(music->IsPlaying());

  // The manager reacts inside SetValue; no step is needed before the mute can be seen.
  AudioSettings::Instance()->isSoundOn.SetValue(false);
  EXPECT_TRUE(music->Mute());
  EXPECT_TRUE(music->IsPlaying()) << "muted, not stopped";
  EXPECT_TRUE(m->Sources()[0]->IsPlaying()) << "effects already playing go on";

  const int started = Backend().StartCount();
  // tune_b is preloaded and would replace the clip inside this call, so finding tune_a afterwards
  // proves the request was refused and not merely delayed.
  m->PlayMusic(kTuneB);
  EXPECT_EQ(ClipId(music), "audio/tune_a") << "the music source is left untouched";
  m->PlayAudio(kShort);
  EXPECT_FALSE(m->PlayAudio(kShort, 0));
  EXPECT_EQ(Backend().StartCount(), started);

  AudioSettings::Instance()->isSoundOn.SetValue(true);
  EXPECT_FALSE(music->Mute());
  EXPECT_EQ(ClipId(music), "audio/tune_a") << "turning sound on starts nothing new";
}

// One row of the truth table: muted is expected unless both sound and music are on.
struct MuteCase {
  const char* name;
  bool sound;
  bool music;
  bool muted;
};

class MusicMuteTest : public AudioManagerTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MusicMuteTest, TheMusicIsHeardOnlyWithSoundAndMusicOn) {
  const MuteCase c = GetParam();
  AudioManager* m = MakeDefault();
  AudioSource* music = m->musicSource.Get();
  AudioSettings* settings = AudioSettings::Instance();

  settings->isSoundOn.SetValue(c.sound);
  settings->isMusicOn.SetValue(c.music);
  EXPECT_EQ(music->Mute(), c.muted) << "after a change";

  // Turning both back on must lift the mute from any of the four starting states.
  settings->isSoundOn.SetValue(true);
  settings->isMusicOn.SetValue(true);
  EXPECT_FALSE(music->Mute());
}

TEST_P(MusicMuteTest, TheStoredSwitchesHoldFromTheStart) {
  const MuteCase c = GetParam();
  // The values are stored before the manager is made and before this test touches AudioSettings,
  // so they are in place when the switches are first read.
  ropefall::LocalStorageUtils::SetBoolean("sk", c.sound);
  ropefall::LocalStorageUtils::SetBoolean("mk", c.music);
  AudioManager* m = MakeDefault();
  EXPECT_EQ(m->musicSource->Mute(), c.muted);
}

INSTANTIATE_TEST_SUITE_P(Switches, MusicMuteTest,
                         ::testing::Values(MuteCase{"BothOn", true, true, false},
                                           MuteCase{"MusicOff", true, false, true},
                                           MuteCase{"SoundOff", false, true, true},
                                           MuteCase{"BothOff", false, false, true}),
                         test::RowName());

TEST_F(AudioManagerTest, WithMusicOffTheMusicStillPlaysMutedAndIsHeardWhenTurnedOn) {
  AudioManager* m = MakeDefault();
  Preload(m);
  AudioSettings::Instance()->isMusicOn.SetValue(false);
  // Music off differs from sound off: the request is accepted and the source runs muted, so
  // turning music on later needs no new PlayMusic call.
  m->PlayMusic(kTuneB);
  AudioSource* music = m->musicSource.Get();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->Mute());
  AudioSettings::Instance()->isMusicOn.SetValue(true);
  EXPECT_FALSE(music->Mute());
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, ADisabledManagerNoLongerFollowsTheSettings) {
  AudioManager* m = MakeDefault();
  // Disabled before the switch changes, so the unmuted state below shows that the change no longer
  // reaches the manager.
  m->SetEnabled(false);
  AudioSettings::Instance()->isSoundOn.SetValue(false);
  EXPECT_FALSE(m->musicSource->Mute());
}

TEST_F(AudioManagerTest, TheSettingsUseTheirKeysAndDefaultToOn) {
  AudioSettings* s = AudioSettings::Instance();
  // The switches are stored under these keys, so renaming one would lose the values players have
  // already saved.
  EXPECT_EQ(s->isSoundOn.Key(), "sk");
  EXPECT_EQ(s->isMusicOn.Key(), "mk");
  EXPECT_EQ(s->isVibrateOn.Key(), "vik");
  EXPECT_TRUE(s->isSoundOn.Value());
  EXPECT_TRUE(s->isMusicOn.Value());
  EXPECT_TRUE(s->isVibrateOn.Value());
}

TEST_F(AudioManagerTest, VibrationPulsesOnlyWhileItIsOn) {
  AudioManager* m = MakeDefault();
  eng::Haptics& haptics = eng::Platform::Get().GetHaptics();
  // The history is kept by the platform object and not by the manager, so earlier pulses are
  // dropped before counting.
  haptics.ClearHistory();
  m->PlayVibrate(0.5f, 0.25f);
  ASSERT_EQ(haptics.History().size(), 1u);
  EXPECT_EQ(haptics.History().back(), (eng::HapticPulse{0.5f, 0.25f, 0}));

  AudioSettings::Instance()->isVibrateOn.SetValue(false);
  m->PlayVibrate(0.5f, 0.5f);
  EXPECT_EQ(haptics.History().size(), 1u);
}

// --- music and stopping --------------------------------------------------------------------------

TEST_F(AudioManagerTest, HomeMusicStartsBeforeTheFirstFrameAndPlayMusicReplacesIt) {
  AudioManager* m = MakeDefault();
  h.Step();  // Start asks for the home music; its clip loads
  h.Step();
  AudioSource* music = m->musicSource.Get();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(ClipId(music), "audio/tune_a");
  EXPECT_TRUE(music->Loop());

  m->PlayMusic(kTuneB);
  h.Step();
  EXPECT_EQ(ClipId(music), "audio/tune_b");
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(m->Sources().empty()) << "music never takes an effect source";
}

TEST_F(AudioManagerTest, AClipThatLoadsLateDoesNotReplaceNewerMusic) {
  AudioManager* m = MakeDefault();
  m->PlayMusic(kTuneB);
  h.Step();  // tune_b has loaded; Start asked for the home music (tune_a), still loading
  // tune_b is loaded by now, so this starts it inside the call and makes it the newest request
  // while tune_a is still on its way.
  m->PlayMusic(kTuneB);
  AudioSource* music = m->musicSource.Get();
  EXPECT_EQ(ClipId(music), "audio/tune_b");
  h.Step();  // tune_a completes now
  EXPECT_EQ(ClipId(music), "audio/tune_b") << "the latest request for a source wins";
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, StopAudioStopsTheSourceThatLastPlayedTheTypeAndStopMusicTheMusic) {
  AudioManager* m = MakeDefault();
  Preload(m);
  m->PlayAudio(kLong);
  // The second play takes source 1 and overwrites the source remembered by the entry, so source 0
  // can no longer be reached through StopAudio.
  m->PlayAudio(kLong);
  m->PlayMusic(kTuneA);
  ASSERT_EQ(PlayingSources(m), 2);

  m->StopAudio(kLong);
  EXPECT_TRUE(m->Sources()[0]->IsPlaying());
  EXPECT_FALSE(m->Sources()[1]->IsPlaying()) << "only the last one is remembered";
  m->StopAudio(kShort);  // never played: nothing to stop
  EXPECT_TRUE(m->Sources()[0]->IsPlaying());

  m->StopMusic();
  EXPECT_FALSE(m->musicSource->IsPlaying());
}

TEST_F(AudioManagerTest, ASingleClipRecordPlaysOnAFreeSourceAndKeepsItsLoad) {
  AudioManager* m = MakeDefault(2);
  // This record is not in the manager's table. It carries its own clip, volume, load and source,
  // and the manager only lends it a source from the pool.
  ropefall::BaseAudio record(AudioClipReference("audio/short"), 0.5f);
  m->PlayAudio(record);
  ASSERT_TRUE(record._cacheOperation.IsValid());
  // The source is assigned at the request, before the clip has loaded.
  EXPECT_FALSE(record._source->IsPlaying());
  h.Step();
  AudioSource* source = record._source.Get();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_EQ(source, m->Sources()[0].Get());

  record.StopAudio();
  EXPECT_FALSE(source->IsPlaying());
  AudioSettings::Instance()->isSoundOn.SetValue(false);
  // The clip is loaded by now and would start inside the call, so silence here comes from the
  // switch and not from a pending load.
  m->PlayAudio(record);
  EXPECT_FALSE(source->IsPlaying()) << "refused while sound is off";
}

}  // namespace
