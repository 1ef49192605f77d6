// Recipes as content: through the asset database, the shipped ones and broken ones.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using eng::AssetDatabase;
using eng::AudioClip;

// The largest distance from silence in either direction, or 0 when there are no samples.
float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// An id is the path below the content root without its extension, so `audio/click.json` becomes
// "audio/click". The folder is read without its subfolders, and the ids are sorted because its
// order isn't specified.
std::vector<std::string> RecipeIds() {
  std::vector<std::string> ids;
  for (const auto& entry : fs::directory_iterator(AssetDatabase::Get().ContentRoot() / "audio"))
    if (entry.path().extension() == ".json") ids.push_back("audio/" + entry.path().stem().string());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// No test code registers the loader, so it must already be there when the database is first asked.
TEST(AudioContentTest, RecipesLoadWithoutBeingAskedToRegister) {
  EXPECT_TRUE(AssetDatabase::Get().HasLoader("AudioClip"));
}

TEST(AudioContentTest, EveryShippedRecipeLoads) {
  test::Harness h;
  auto& db = AssetDatabase::Get();
  const auto ids = RecipeIds();
  const std::set<std::string> present(ids.begin(), ids.end());
  // Guards the loop below, which would pass without checking a thing if the folder held no
  // recipes.
  for (const char* expected : {"audio/click", "audio/coin", "audio/hit", "audio/music_loop"})
    EXPECT_TRUE(present.count(expected)) << expected << " is missing";

  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    auto clip = db.Load<AudioClip>(id);
    // Has to be an assertion, as the clip is used from here on. The first recipe that fails to
    // load therefore ends the test for those after it.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(db.ErrorsOf(id).empty()) << db.ErrorsOf(id).front();
    EXPECT_EQ(clip->Id(), id);
    EXPECT_EQ(clip->Name(), id);
    EXPECT_GT(Peak(clip->Samples()), 0.1f) << "audible";
    EXPECT_LE(Peak(clip->Samples()), 1.0f);
    if (clip->LoopHint()) {
      EXPECT_LE(clip->Duration(), 10.0f) << "a short loop";
      // Seamless: both ends meet at silence.
      EXPECT_LT(std::abs(clip->Samples().front()), 0.01f);
      EXPECT_LT(std::abs(clip->Samples().back()), 0.01f);
    } else {
      EXPECT_LE(clip->Duration(), 0.5f) << "effects stay short";
    }
  }
}

TEST(AudioContentTest, AnAsyncClipPlaysWhenItArrives) {
  test::Harness h;
  auto* source = eng::GameObject::Create("Button")->AddComponent<eng::AudioSource>();
  auto handle = AssetDatabase::Get().LoadAsync<AudioClip>("audio/click");
  int calls = 0;
  // Called from a later step, so the captured locals must live until then. The assertion inside
  // returns from the callback alone, not from the test.
  handle.OnCompleted([&](const eng::AssetHandle<AudioClip>& done) {
    ++calls;
    ASSERT_TRUE(done.Succeeded()) << done.Error();
    // The clip goes in before `Play`, as the source was created without one.
    source->SetClip(done.Shared());
    source->Play();
  });
  EXPECT_FALSE(handle.IsDone()) << "never inside the request";
  EXPECT_FALSE(source->IsPlaying());
  // One step delivers the clip and runs the callback, so the source is already playing when it
  // returns.
  h.Step();
  EXPECT_TRUE(handle.Succeeded()) << handle.Error();
  EXPECT_EQ(calls, 1);
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_EQ(handle.Get()->Id(), "audio/click");
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip().get(), handle.Get());
  h.Step(10);
  // Further steps don't call back again for the same request.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(source->IsPlaying()) << "the click is over";
  AssetDatabase::Get().Release(handle);
}

// A content root of its own, removed afterwards.
class BrokenContentTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the folder and the engine already exist when the database
  // is pointed at them.
  void SetUp() override { AssetDatabase::Get().SetContentRoot(root); }
  // The database is shared by the whole process. Resetting it keeps this root out of later tests,
  // and happens before the members, and with them the folder, are destroyed.
  void TearDown() override { AssetDatabase::Reset(); }
  void Write(const std::string& id, const std::string& text) { temp.Write(id + ".json", text); }

  test::TempDir temp;
  // Initialised from `temp`, so it must stay declared after it.
  const fs::path root = temp.Path();
  test::Harness h;
};

TEST_F(BrokenContentTest, ABrokenRecipeNamesTheFileAndEveryField) {
  test::LogCapture log;
  // The errors are spread over two layers, and the second has two of them, so reading must go on
  // after the first fault to report all three.
  Write("audio/bad", R"({ "type": "AudioClip", "duration": 0.2, "layers": [
      { "waveform": "sqare", "frequency": 440 }, { "waveform": "sine", "volume": 4 } ] })");
  auto& db = AssetDatabase::Get();
  EXPECT_EQ(db.Load<AudioClip>("audio/bad"), nullptr);
  const auto errors = db.ErrorsOf("audio/bad");
  // Looks for the text in any of the errors, since their order doesn't matter here.
  auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("audio/bad.json: layers[0].waveform: unknown waveform \"sqare\""));
  EXPECT_TRUE(has("audio/bad.json: layers[1].frequency: missing"));
  EXPECT_TRUE(has("audio/bad.json: layers[1].volume: must be from 0 to 1"));
  EXPECT_TRUE(log.Contains("audio/bad.json: layers[0].waveform"));
}

TEST_F(BrokenContentTest, ABrokenAsyncLoadFailsOnALaterFrame) {
  test::LogCapture log;
  Write("audio/silent", R"({ "type": "AudioClip", "duration": -1, "layers": [] })");
  auto handle = AssetDatabase::Get().LoadAsync<AudioClip>("audio/silent");
  bool called = false;
  // Becomes true only if the callback ran and saw a failure, so a callback that never comes and an
  // unexpected success both fail the test.
  handle.OnCompleted([&](const eng::AssetHandle<AudioClip>& done) { called = !done.Succeeded(); });
  h.Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(handle.State(), eng::AssetLoadState::Failed);
  // The handle carries the error text itself, starting from the file name, and its clip stays
  // null.
  EXPECT_NE(handle.Error().find("audio/silent.json: "), std::string::npos) << handle.Error();
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
