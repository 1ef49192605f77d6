// The game's own content: the main scene carries the foundation's managers.

#include <string>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/SceneManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/content/AtlasLoader.h"
#include "foundation/content/DataAssetHolder.h"
#include "foundation/content/SceneLoader.h"
#include "foundation/content/SceneName.h"
#include "foundation/core/Executors.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/logging/QelLogger.h"
#include "foundation/pool/QelPoolers.h"
#include "foundation/time/QelTimerController.h"
#include "tests/support/Harness.h"

namespace {

// Runs on the game's real content instead of fixtures, so an edit to the main scene or its data
// can make these cases fail.
class MainSceneTest : public ::testing::Test {
 protected:
  MainSceneTest() { eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir); }
  std::string Errors() const {
    std::string out;
    for (const auto& [level, line] : log.Lines())
      if (level == eng::LogLevel::Error) out += line + "\n";
    return out;
  }
  test::Harness h;
  test::LogCapture log;
};

TEST_F(MainSceneTest, TheMainSceneCarriesTheFoundationsManagers) {
  // The remaining checks need the scene's objects, so a failed load ends the test here.
  ASSERT_TRUE(h.GetEngine().Scenes().LoadScene(ropefall::SceneName::MAIN_SCENE));
  h.Step();
  // The log is joined into the failure message, which shows the content errors directly in the
  // test output.
  EXPECT_TRUE(Errors().empty()) << Errors();

  for (ropefall::ObjectID id :
       {ropefall::ObjectID::PopupHolder, ropefall::ObjectID::ScreenHolder,
        ropefall::ObjectID::TutorialHolder, ropefall::ObjectID::FlashPanelHolder}) {
    eng::Transform* holder = ropefall::ObjectFinder::GetObject(id);
    ASSERT_NE(holder, nullptr) << static_cast<int>(id);
    // The finder maps ids to transforms. Comparing the object's name with the enumerator's name
    // catches two holders wired to each other's id, which a null check would miss.
    EXPECT_EQ(holder->GetGameObject()->Name(), eng::EnumName(id));
  }
  // Each reference is resolved here, and the message gives the id of one that does not load.
  for (const auto& data : ropefall::ObjectFinder::Instance()->dataHolders)
    EXPECT_NE(data.Get(), nullptr) << data.Id();

  // Clearing first leaves only the lines written by the Instance() calls below. A manager absent
  // from the scene would be created on demand under a name ending in " Singleton", so a non-null
  // result alone does not prove that the scene carries it.
  log.Clear();
  EXPECT_NE(ropefall::AudioManager::Instance(), nullptr);
  EXPECT_NE(ropefall::Executors::Instance(), nullptr);
  EXPECT_NE(ropefall::QelPoolers::Instance(), nullptr);
  EXPECT_NE(ropefall::QelTimerController::Instance(), nullptr);
  EXPECT_NE(ropefall::QelLogger::Instance(), nullptr);
  EXPECT_NE(ropefall::AtlasLoader::Instance(), nullptr);
  EXPECT_NE(ropefall::SceneLoader::Instance(), nullptr);
  // Each is found in the scene, none made empty.
  for (const auto& [level, line] : log.Lines())
    EXPECT_EQ(line.find(" Singleton"), std::string::npos) << line;
  EXPECT_EQ(eng::FindGameObject("AudioManager Singleton"), nullptr);
  // The scene loader must treat the scene loaded above as its main scene, since maps are loaded
  // beside it.
  EXPECT_EQ(ropefall::SceneLoader::MainScene(), h.GetEngine().Scenes().GetActiveScene());
}

// The start-up list is found without loading any scene.
TEST_F(MainSceneTest, TheStartUpListIsAResource) {
  ropefall::DataAssetHolder* holder = ropefall::DataAssetHolder::Instance();
  ASSERT_NE(holder, nullptr) << Errors();
  EXPECT_EQ(holder->Id(), "resources/Data/Singleton");
}

}  // namespace
