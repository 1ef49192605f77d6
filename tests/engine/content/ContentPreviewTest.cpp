/*
 * Takes the content preview from a name to a PNG: targets are resolved to prefab or scene ids,
 * rendered into a temporary folder, and judged by the file and by the objects left in the running
 * engine. The image itself is not compared with anything.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLoader.h"
#include "engine/content/ContentPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using eng::ContentPreview;

class ContentPreviewTest : public ::testing::Test {
 protected:
  test::TempDir temp;
  // Members are initialised in the order they are declared, so temp must stay above this line.
  const std::filesystem::path dir = temp.Path();
  test::Harness h;
  test::LogCapture log;
};

// A bare name is looked up among both prefabs and scenes, a ".json" ending is dropped, and an
// unknown name gives an empty string.
TEST_F(ContentPreviewTest, NamesResolveToPrefabsOrScenes) {
  EXPECT_EQ(ContentPreview::ResolveTarget("Ball"), "prefabs/Ball");
  EXPECT_EQ(ContentPreview::ResolveTarget("prefabs/Ball.json"), "prefabs/Ball");
  EXPECT_EQ(ContentPreview::ResolveTarget("ContentSample"), "scenes/ContentSample");
  EXPECT_EQ(ContentPreview::ResolveTarget("Nope"), "");
}

TEST_F(ContentPreviewTest, WritesAPngOfAPrefabWithACameraAdded) {
  std::string error;
  const auto png = dir / "cup.png";
  ASSERT_TRUE(ContentPreview::RenderToPng("Cup", png, error)) << error;
  // The size only rules out an empty or stunted file.
  EXPECT_GT(std::filesystem::file_size(png), 100u);
  ASSERT_NE(eng::Camera::Main(), nullptr);
  EXPECT_EQ(eng::Camera::Main()->GetGameObject()->Name(), "Preview Camera");
  EXPECT_NE(eng::FindGameObject("Cup/Counter"), nullptr);
}

TEST_F(ContentPreviewTest, WritesAPngOfASceneWithItsOwnCamera) {
  std::string error;
  const auto png = dir / "sample.png";
  ASSERT_TRUE(ContentPreview::RenderToPng("scenes/ContentSample", png, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_EQ(eng::Camera::Main()->GetGameObject()->Name(), "Main Camera");
}

TEST_F(ContentPreviewTest, AFrameAskedForIsDrawnAfterTheSceneHasPlayed) {
  std::string error;
  const int64_t before = eng::Time::FrameCount();
  ASSERT_TRUE(ContentPreview::RenderToPng("scenes/ContentSample", dir / "late.png", error, 30))
      << error;
  // At least 30 frames must have passed; the render may use more.
  EXPECT_GE(eng::Time::FrameCount() - before, 30);
  EXPECT_TRUE(std::filesystem::exists(dir / "late.png"));
}

TEST_F(ContentPreviewTest, RefusesWhatIsNotAPrefabOrScene) {
  eng::RegisterAudioLoaders();
  struct Case {
    const char* target;
    const char* error;
  };
  const Case cases[] = {
      {"Nope", "\"Nope\" is neither a prefab nor a scene"},
      {"data/Preload", "data/Preload: is a AssetList, neither a prefab nor a scene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string error;
    EXPECT_FALSE(ContentPreview::RenderToPng(c.target, dir / "x.png", error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Both cases write to the same path, so a file left by the first would also fail the second.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
  }
}

}  // namespace
