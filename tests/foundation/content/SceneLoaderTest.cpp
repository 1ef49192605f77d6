/*
 * Drives the scene loader, which keeps one additional scene, a map or a named additive scene,
 * beside the permanent main scene. Requests only start work; the scenes change as the engine
 * steps, so the cases step and then look at the scene list, the active scene and the loader's own
 * state. Scenes are registered in code with a single root object each, which keeps the cases
 * independent of content files.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/content/SceneLoader.h"
#include "foundation/content/SceneName.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::SceneLoader;

class SceneLoaderTest : public ::testing::Test {
 protected:
  // Map indices become names with two digits, so index 1 asks for "Map01". No "Map09" is
  // registered, which the failing case relies on.
  SceneLoaderTest() {
    ropefall::StaticRegistry::ResetAll();
    for (const char* name : {"Map01", "Map02", "Arena"})
      Scenes().Register(
          name, [name](eng::Scene&) { eng::GameObject::Create(std::string(name) + " Root"); });
  }
  eng::SceneManager& Scenes() { return h.GetEngine().Scenes(); }
  bool Loaded(const std::string& name) { return Scenes().GetSceneByName(name) != nullptr; }
  // Gives an empty string when no scene is active, so a comparison fails cleanly without following
  // a null pointer.
  std::string Active() {
    return Scenes().GetActiveScene() ? Scenes().GetActiveScene()->Name() : "";
  }
  // Counts instead of searching by name, because a scene loaded twice would look the same to
  // Loaded().
  int Count(const std::string& name) {
    int n = 0;
    for (int i = 0; i < Scenes().SceneCount(); ++i)
      n += Scenes().GetSceneAt(i)->Name() == name ? 1 : 0;
    return n;
  }

  // Members are initialised in this order, so the engine and its main scene exist before
  // SceneLoader::Instance() is asked for.
  test::Harness h{test::HarnessOptions{.sceneName = ropefall::SceneName::MAIN_SCENE}};
  test::LogCapture log;
  SceneLoader* loader = SceneLoader::Instance();
};

TEST_F(SceneLoaderTest, AMapLoadsBesideTheMainSceneAndBecomesActive) {
  // The two flags differ: IsSceneLoaded is true when no load is running, even with no map, while
  // IsHasLoadedScene needs a finished additional scene.
  EXPECT_TRUE(loader->IsSceneLoaded()) << "nothing is loading";
  loader->LoadMapSceneAsync(1);
  EXPECT_EQ(loader->CurrentIndexOfMap(), 1) << "set when the load starts";
  EXPECT_FALSE(loader->IsHasLoadedScene());
  EXPECT_FALSE(loader->IsSceneLoaded());

  ASSERT_TRUE(h.StepUntil([&] { return loader->IsHasLoadedScene(); }, 10));
  EXPECT_TRUE(loader->IsSceneLoaded());
  EXPECT_TRUE(Loaded("Map01"));
  EXPECT_TRUE(Loaded("MainScene"));
  EXPECT_EQ(Active(), "Map01");
  ASSERT_NE(loader->CurrentLoadedScene(), nullptr);
  EXPECT_EQ(loader->CurrentLoadedScene()->Name(), "Map01");
  EXPECT_EQ(SceneLoader::MainScene(), Scenes().GetSceneByName("MainScene"));
}

// The repeated request is recognised by its index. Switching to map 2 sets the index at once, and
// Map01's unload has to leave it alone; clearing it would make the later request for map 2 load a
// second copy.
TEST_F(SceneLoaderTest, TheSameMapTwiceLoadsOnceAndAnotherMapReplacesIt) {
  loader->LoadMapSceneAsync(1);
  h.Step(4);
  loader->LoadMapSceneAsync(1);
  h.Step(4);
  EXPECT_EQ(Count("Map01"), 1) << "the second request does nothing";

  loader->LoadMapSceneAsync(2);
  ASSERT_TRUE(
      h.StepUntil([&] { return loader->IsSceneLoaded() && loader->IsHasLoadedScene(); }, 10));
  h.Step();
  EXPECT_FALSE(Loaded("Map01"));
  EXPECT_TRUE(Loaded("Map02"));
  EXPECT_EQ(Active(), "Map02");
  EXPECT_EQ(loader->CurrentIndexOfMap(), 2) << "the old map's unload does not clear the new index";

  loader->LoadMapSceneAsync(2);
  h.Step(4);
  EXPECT_EQ(Count("Map02"), 1);
}

// All three calls come before any step. The second repeats the first, and the third overtakes a
// load that cannot be taken back, so Map01 is removed again when it arrives.
TEST_F(SceneLoaderTest, TwoRequestsInOneFrameLeaveOnlyTheLatestMap) {
  loader->LoadMapSceneAsync(1);
  loader->LoadMapSceneAsync(1);
  loader->LoadMapSceneAsync(2);
  h.Step(6);
  EXPECT_EQ(Count("Map01"), 0) << "an overtaken load is unloaded as it completes";
  EXPECT_EQ(Count("Map02"), 1);
  EXPECT_EQ(Active(), "Map02");
  EXPECT_EQ(loader->CurrentIndexOfMap(), 2);
}

struct UnloadCase {
  const char* name;
  const char* asked;  // empty: UnloadMapSceneAsync
  bool unloads;
};

class SceneLoaderUnload : public SceneLoaderTest,
                          public ::testing::WithParamInterface<UnloadCase> {};

// A request to unload a scene by another name is ignored. After a real unload the main scene
// becomes active again and the stored name is empty.
TEST_P(SceneLoaderUnload, OnlyTheCurrentAdditiveSceneIsUnloaded) {
  const UnloadCase c = GetParam();
  loader->LoadAdditiveSceneAsync("Arena");
  ASSERT_TRUE(h.StepUntil([&] { return loader->IsHasLoadedScene(); }, 10));
  EXPECT_EQ(loader->CurrentAdditiveSceneName(), "Arena");

  if (std::string(c.asked).empty())
    loader->UnloadMapSceneAsync();
  else
    loader->UnloadAdditiveScene(c.asked);
  h.Step();

  EXPECT_EQ(Loaded("Arena"), !c.unloads);
  EXPECT_EQ(loader->IsHasLoadedScene(), !c.unloads);
  EXPECT_EQ(loader->CurrentAdditiveSceneName(), c.unloads ? "" : "Arena");
  EXPECT_EQ(Active(), c.unloads ? "MainScene" : "Arena");
  // A scene loaded by name has no map index, so the value is -1 whether or not it was unloaded.
  EXPECT_EQ(loader->CurrentIndexOfMap(), -1);
}

INSTANTIATE_TEST_SUITE_P(Names, SceneLoaderUnload,
                         ::testing::Values(UnloadCase{"TheCurrentOne", "Arena", true},
                                           UnloadCase{"AnotherOne", "Map01", false},
                                           UnloadCase{"TheMap", "", true}),
                         test::RowName());

// Maps and named scenes share the same single slot. The map index is cleared inside the call,
// before Map01 has actually gone.
TEST_F(SceneLoaderTest, AnAdditiveSceneReplacesTheLoadedMap) {
  loader->LoadMapSceneAsync(1);
  h.Step(4);
  loader->LoadAdditiveSceneAsync("Arena");
  EXPECT_EQ(loader->CurrentIndexOfMap(), -1);
  h.Step(4);
  EXPECT_FALSE(Loaded("Map01"));
  EXPECT_TRUE(Loaded("Arena"));
  EXPECT_EQ(Active(), "Arena");
}

// The old map is given up before the new one is known to exist, so a failed load leaves the main
// scene alone. The index keeps the requested 9, which means it tells what was last asked for and
// not what is loaded.
TEST_F(SceneLoaderTest, AFailedLoadChangesNothingButTheMapIndex) {
  loader->LoadMapSceneAsync(1);
  h.Step(4);
  ASSERT_EQ(Active(), "Map01");
  loader->LoadMapSceneAsync(9);  // no such scene: Map01 is unloaded first, then the load fails
  h.Step(4);
  EXPECT_EQ(loader->CurrentIndexOfMap(), 9);
  EXPECT_FALSE(loader->IsHasLoadedScene());
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Map09"), 1);

  // With nothing loaded the unload returns early and does not reset the index to -1.
  loader->UnloadMapSceneAsync();  // nothing is loaded: nothing to do
  EXPECT_EQ(loader->CurrentIndexOfMap(), 9);
}

// The answer does not depend on the index: even -1, the value for no map, gives true.
TEST_F(SceneLoaderTest, EveryMapCountsAsTheSameSceneMap) {
  EXPECT_TRUE(loader->IsSameSceneMap(1));
  EXPECT_TRUE(loader->IsSameSceneMap(-1));
}

}  // namespace
