// The game's own sound table: the main scene's AudioManager and the clips in content/audio/.

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/SceneManager.h"
#include "foundation/audio/AudioManager.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::AudioManager;
using ropefall::AudioType;

class AudioContentTest : public ::testing::Test {
 protected:
  // Returns null when the scene fails to load, so a caller has to assert on the pointer before
  // using it.
  AudioManager* LoadMainScene() {
    eng::AssetDatabase::Get();  // registers the content scenes
    if (!h.GetEngine().Scenes().LoadScene("MainScene")) return nullptr;
    return eng::FindObjectOfType<AudioManager>(true);
  }
  test::Harness h;
  test::LogCapture log;
};

TEST_F(AudioContentTest, EverySoundHasOneEntryWhoseClipLoads) {
  AudioManager* m = LoadMainScene();
  ASSERT_NE(m, nullptr);
  // Together with the loop below this rules out doubled entries. FindInfo would still find a type
  // that is listed twice, but the table would then be one entry too long.
  EXPECT_EQ(m->audioInfos.size(), ropefall::AllAudioTypes().size());
  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  for (AudioType type : ropefall::AllAudioTypes()) {
    const std::string name = ropefall::AudioTypeName(type);
    SCOPED_TRACE(name);
    const ropefall::AudioInfoWithType* info = m->FindInfo(type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, name);
    // An empty list would let the clip loop below pass without checking a single clip.
    ASSERT_FALSE(info->clipReferences.empty());
    EXPECT_EQ(info->isLoop, ropefall::IsMusic(type));
    for (const auto& ref : info->clipReferences) {
      auto clip = db.Load<eng::AudioClip>(ref.RuntimeKey());
      ASSERT_NE(clip, nullptr) << ref.RuntimeKey();
      // The kind of sound decides the allowed length: music must last 2 to 8 seconds and carry the
      // loop hint, while an effect must be longer than 0 and at most 0.5 seconds.
      if (ropefall::IsMusic(type)) {
        EXPECT_TRUE(clip->LoopHint());
        EXPECT_GE(clip->Duration(), 2.0f);
        EXPECT_LE(clip->Duration(), 8.0f);
      } else {
        EXPECT_GT(clip->Duration(), 0.0f);
        EXPECT_LE(clip->Duration(), 0.5f) << "effects stay short";
      }
    }
  }
}

TEST_F(AudioContentTest, TheSceneGivesTheManagerItsPoolSizeAndMusicSource) {
  AudioManager* m = LoadMainScene();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->maxSource, 8);
  ASSERT_NE(m->musicSource.Get(), nullptr);
  EXPECT_TRUE(m->musicSource->Music());
  EXPECT_EQ(m->musicSource->GetGameObject()->Name(), "Music");
  EXPECT_EQ(AudioManager::Instance(), m);

  // Nothing in the test asks for music. The steps give the manager time to request it and the clip
  // time to load.
  h.Step(3);
  EXPECT_TRUE(m->musicSource->IsPlaying()) << "the home music starts with the scene";
  ASSERT_NE(m->musicSource->Clip(), nullptr);
  EXPECT_EQ(m->musicSource->Clip()->Id(), "audio/BGM_Home");
  // Warnings may appear; only lines at error level fail the test.
  for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, eng::LogLevel::Error) << line;
}

}  // namespace
