/*
 * These tests look sprites up by "sheet/sprite" ids in a SpriteLibrary and check what comes back,
 * what is logged and what stays in its error list. The library tests write small JSON sheets into
 * a temporary folder, and the first Find on an id makes the library read the matching file under
 * sprites/. The last two tests skip the library and load the build's real sheets through
 * SpriteSheet::LoadFile with a shared FontCache.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/detail/FontCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using eng::SpriteLibrary;

constexpr const char* kDotSheet =
    R"({"sprites": [{"name": "dot", "size": [8, 8], "shapes": [{"kind": "circle", "center": [4, 4], "radius": 3, "fill": "#fff"}]}]})";

TEST(SpriteLibraryTest, LoadsSheetsFromTheContentFolderOnFirstUse) {
  test::TempDir dir;
  dir.Write("sprites/test.json", kDotSheet);
  SpriteLibrary library(dir.Path(), nullptr);
  const eng::Sprite* dot = library.Find("test/dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->Id(), "test/dot");
  // The same pointer must come back, so a repeated lookup is answered from the loaded sheet and
  // not by parsing the file again.
  EXPECT_EQ(library.Find("test/dot"), dot);
  EXPECT_TRUE(library.Errors().empty());
}

TEST(SpriteLibraryTest, MissesAreLoggedOnceAndReturnNull) {
  test::TempDir dir;
  dir.Write("sprites/test.json", kDotSheet);
  SpriteLibrary library(dir.Path(), nullptr);
  // Loading waits for the first Find, so a capture started after the constructor still sees the
  // load errors.
  test::LogCapture log;
  // Three rounds tell one report from one per call: without the library remembering its misses,
  // the counts below would be 3.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(library.Find("test/none"), nullptr);
    EXPECT_EQ(library.Find("nosheet/dot"), nullptr);
    EXPECT_EQ(library.Find("dot"), nullptr);
    EXPECT_EQ(library.Find("/dot"), nullptr);
    EXPECT_EQ(library.Find("test/"), nullptr);
    // Joined to the sprites folder, this path leads back to the real test.json and its dot, so
    // null means the name itself was refused.
    EXPECT_EQ(library.Find("../sprites/test/dot"), nullptr);
  }
  // The quotes are part of the searched text, which keeps "dot" from also matching the messages
  // for "/dot" and "nosheet/dot".
  EXPECT_EQ(log.Count("\"test/none\""), 1);
  EXPECT_EQ(log.Count("\"nosheet/dot\""), 1);
  EXPECT_EQ(log.Count("\"dot\""), 1);
  // The missing sheet's file is reported once too.
  EXPECT_EQ(log.Count("nosheet.json: cannot read the file"), 1);
  EXPECT_EQ(library.Errors().size(), 2u);  // nosheet.json and the bad sheet name
}

TEST(SpriteLibraryTest, BadSheetErrorsAreLoggedWithFileAndField) {
  test::TempDir dir;
  dir.Write("sprites/broken.json",
            R"({"sprites": [{"name": "x", "size": [4, 4], "shapes": [{"kind": "star"}]}]})");
  SpriteLibrary library(dir.Path(), nullptr);
  test::LogCapture log;
  EXPECT_EQ(library.Find("broken/x"), nullptr);
  ASSERT_EQ(library.Errors().size(), 1u);
  EXPECT_NE(
      library.Errors()[0].find("broken.json: sprites[0].shapes[0].kind: unknown shape \"star\""),
      std::string::npos);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "broken.json"), 1);
}

TEST(SpriteLibraryTest, ChangingTheFolderForgetsSheetsAndMovesTheGeneration) {
  test::TempDir a, b;
  a.Write("sprites/test.json", kDotSheet);
  b.Write("sprites/test.json", R"({"sprites": [{"name": "dot", "size": [16, 16], "shapes": []}]})");
  SpriteLibrary library(a.Path(), nullptr);
  EXPECT_EQ(library.Find("test/dot")->Width(), 8);
  const uint64_t before = library.Generation();
  // Both folders hold test/dot, 8 pixels wide in the first and 16 in the second, so the width
  // tells which sheet answered.
  library.SetContentDir(b.Path());
  EXPECT_NE(library.Generation(), before);
  EXPECT_EQ(library.Find("test/dot")->Width(), 16);
}

TEST(SpriteLibraryTest, EngineUsesTheBuildContentFolderByDefault) {
  test::Harness h;
  EXPECT_EQ(h.GetEngine().Render().ContentDir(), std::filesystem::path(eng::build::kContentDir));
  EXPECT_EQ(SpriteLibrary::Current(), &h.GetEngine().Render().Sprites());
}

// Every sheet we ship must load without a single error.
TEST(ContentSpritesTest, EveryShippedSheetLoadsCleanly) {
  eng::detail::FontCache fonts(eng::build::kFontDir);
  std::filesystem::path folder = std::filesystem::path(eng::build::kContentDir) / "sprites";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++sheets;
    std::vector<std::string> errors;
    // A sheet can be returned with some sprites left out, so a non-null result is not enough and
    // the error list is checked too.
    auto sheet = eng::SpriteSheet::LoadFile(entry.path(), &errors, &fonts);
    ASSERT_TRUE(sheet) << entry.path();
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_GT(sheet->SpriteCount(), 0) << entry.path();
  }
  // Without this, a folder with no .json files would pass, as the loop would have checked nothing.
  EXPECT_GT(sheets, 0);
}

TEST(ContentSpritesTest, PlaceholderGlyphIsDrawn) {
  eng::detail::FontCache fonts(eng::build::kFontDir);
  std::vector<std::string> errors;
  auto sheet = eng::SpriteSheet::LoadFile(
      std::filesystem::path(eng::build::kContentDir) / "sprites" / "placeholder.json", &errors,
      &fonts);
  ASSERT_TRUE(sheet);
  const eng::Sprite* star = sheet->Find("star");
  ASSERT_TRUE(star);
  EXPECT_GT(star->AlphaAt(0.5f, 0.5f), 0.9f);  // the star's body, not only its glow
}

}  // namespace
