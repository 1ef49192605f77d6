#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/detail/FontCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Color;
using eng::TextCache;

class TextCacheTest : public ::testing::Test {
 protected:
  eng::detail::FontCache fonts{eng::build::kFontDir};
  rendertest::RecordingRenderer renderer;
  TextCache cache{&renderer, &fonts};
};

TEST_F(TextCacheTest, SameTextTwiceIsOneTexture) {
  const eng::TextTexture* a = cache.Get("Ropefall", 32, Color::White());
  const eng::TextTexture* b = cache.Get("Ropefall", 32, Color::White());
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(cache.Size(), 1);
  EXPECT_EQ(cache.RasterisedCount(), 1);
  EXPECT_EQ(renderer.TextureCount(), 1);
  EXPECT_GT(a->width, 0);
  EXPECT_GT(a->height, 0);
}

TEST_F(TextCacheTest, EachKeyPartMakesItsOwnTexture) {
  cache.Get("Ropefall", 32, Color::White());
  cache.Get("Ropefall", 33, Color::White());
  cache.Get("Ropefall", 32, Color{1, 0, 0, 1});
  cache.Get("Ropefall", 32, Color::White(), eng::detail::FontCache::kBoldFont);
  cache.Get("Ropefall\nline", 32, Color::White(), {}, eng::TextAlignment::Left);
  cache.Get("Ropefall\nline", 32, Color::White(), {}, eng::TextAlignment::Right);
  cache.Get("ropefall", 32, Color::White());
  EXPECT_EQ(cache.Size(), 7);
  EXPECT_EQ(renderer.TextureCount(), 7);
}

TEST_F(TextCacheTest, AlphaIsNotPartOfTheKey) {
  const eng::TextTexture* opaque = cache.Get("Fade", 32, Color{1, 0.5f, 0, 1});
  const eng::TextTexture* faded = cache.Get("Fade", 32, Color{1, 0.5f, 0, 0.25f});
  EXPECT_EQ(opaque, faded);
  EXPECT_EQ(cache.Size(), 1);
}

TEST_F(TextCacheTest, Utf8AndLineBreaks) {
  const eng::TextTexture* one = cache.Get("Größe ★ 100%", 24, Color::White());
  const eng::TextTexture* two = cache.Get("Größe\n★", 24, Color::White());
  ASSERT_TRUE(one && two);
  EXPECT_GT(two->height, one->height);  // two lines
}

TEST_F(TextCacheTest, NothingForEmptyTextOrAMissingFont) {
  test::LogCapture log;
  EXPECT_EQ(cache.Get("", 32, Color::White()), nullptr);
  EXPECT_EQ(cache.Get("x", 0, Color::White()), nullptr);
  EXPECT_EQ(cache.Get("x", 32, Color::White(), "NoSuchFont.ttf"), nullptr);
  EXPECT_EQ(cache.Get("y", 32, Color::White(), "NoSuchFont.ttf"), nullptr);
  EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1);  // logged once per font and size
  EXPECT_EQ(cache.Size(), 0);
}

// A font file that is empty or not a font draws nothing and is reported with its path, once per
// size; the fonts beside it still draw.
TEST_F(TextCacheTest, AFontFileThatIsNoFontDrawsNothing) {
  test::TempDir dir;
  for (const char* name : {"empty.ttf", "garbage.ttf"}) {
    std::ofstream out(dir.Path() / name, std::ios::binary);
    if (std::string(name) == "garbage.ttf") out << std::string(4096, '\x5a');
  }
  test::LogCapture log;
  for (const char* name : {"empty.ttf", "garbage.ttf"}) {
    const std::string path = (dir.Path() / name).string();
    EXPECT_EQ(cache.Get("x", 32, Color::White(), path), nullptr) << name;
    EXPECT_EQ(cache.Get("y", 32, Color::White(), path), nullptr) << name;
    EXPECT_EQ(log.Count(path), 1) << name;
  }
  EXPECT_NE(cache.Get("x", 32, Color::White()), nullptr);
}

TEST_F(TextCacheTest, UnusedEntriesAreFreed) {
  cache.Get("kept", 20, Color::White());
  cache.Get("dropped", 20, Color::White());
  for (int64_t i = 0; i < TextCache::kKeepFrames + 1; ++i) {
    cache.Get("kept", 20, Color::White());
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 1);
  EXPECT_EQ(renderer.TextureCount(), 1);
  EXPECT_EQ(cache.RasterisedCount(), 2);
}

class TextRendererTest : public ::testing::Test {
 protected:
  TextRendererTest() {
    auto r = std::make_unique<rendertest::RecordingRenderer>();
    recorder = r.get();
    h.GetEngine().Render().SetRenderer(std::move(r));
    h.GetEngine().Render().SetDrawEveryFrame(true);
    eng::GameObject::Create("Camera")->AddComponent<eng::Camera>()->SetOrthographicSize(4.8f);
  }
  eng::TextRenderer* Text(const char* text, eng::Vec3 position) {
    auto* t = eng::GameObject::Create("text")->AddComponent<eng::TextRenderer>(text);
    t->GetTransform()->SetPosition(position);
    return t;
  }
  test::Harness h;
  rendertest::RecordingRenderer* recorder = nullptr;
};

TEST_F(TextRendererTest, SameTextOnTwoObjectsSharesATexture) {
  Text("Score", {0, 0, 0});
  Text("Score", {0, 1, 0});
  h.Step(3);
  EXPECT_EQ(recorder->quads.size(), 2u);
  EXPECT_EQ(recorder->TextureCount(), 1);
  EXPECT_EQ(h.GetEngine().Render().Text().RasterisedCount(), 1);
}

TEST_F(TextRendererTest, AFadeReusesTheTextureAndDrawsWithTheAlpha) {
  auto* t = Text("Fading", {0, 0, 0});
  for (float a : {1.0f, 0.75f, 0.5f, 0.25f}) {
    t->SetColor({1, 1, 1, a});
    h.Step();
    ASSERT_EQ(recorder->quads.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->quads[0].color.a, a);
  }
  EXPECT_EQ(h.GetEngine().Render().Text().RasterisedCount(), 1);
  t->SetColor({1, 1, 1, 0});
  h.Step();
  EXPECT_TRUE(recorder->quads.empty());
}

TEST_F(TextRendererTest, AlignmentPicksTheEdgeAtTheAnchor) {
  auto* t = Text("Align", {1, 0, 0});  // screen x 370
  h.Step();
  ASSERT_EQ(recorder->quads.size(), 1u);
  const float width = recorder->quads[0].dest.width;
  EXPECT_NEAR(recorder->quads[0].dest.x, 370 - width / 2, 0.51f);
  EXPECT_NEAR(recorder->quads[0].dest.y + recorder->quads[0].dest.height / 2, 480, 0.51f);
  t->SetAlignment(eng::TextAlignment::Left);
  h.Step();
  EXPECT_NEAR(recorder->quads[0].dest.x, 370, 1e-3f);
  t->SetAlignment(eng::TextAlignment::Right);
  h.Step();
  EXPECT_NEAR(recorder->quads[0].dest.x + recorder->quads[0].dest.width, 370, 1e-3f);
}

TEST_F(TextRendererTest, DrawnAtItsRasterisedSizeAtTheDefaultScale) {
  auto* t = Text("Size", {0, 0, 0});
  t->SetFontSize(40);
  h.Step();
  ASSERT_EQ(recorder->quads.size(), 1u);
  ASSERT_FALSE(recorder->textures.empty());
  EXPECT_FLOAT_EQ(recorder->quads[0].dest.width,
                  static_cast<float>(recorder->textures.back().width));
  t->SetPixelsPerUnit(50);  // twice as big in the world
  h.Step();
  EXPECT_FLOAT_EQ(recorder->quads[0].dest.width,
                  2.0f * static_cast<float>(recorder->textures.back().width));
}

struct InlineRow {
  const char* name;
  const char* text;
  std::vector<std::string> sprites;
  int quads;  // the text's runs and its sprites
};

const InlineRow kInline[] = {
    {"IconThenNumber", "<sprite index=0>3", {"test/dot"}, 2},
    {"NumberIconNumber", "1<sprite index=0>2", {"test/dot"}, 3},
    {"IndexOfNoSprite", "<sprite index=1>3", {"test/dot"}, 1},
    {"NoSpriteList", "<sprite index=0>3", {}, 1},
    {"Malformed", "<sprite index=x>3", {"test/dot"}, 1},
    {"SpriteNotInTheLibrary", "<sprite index=0>3", {"test/none"}, 1},
};

class InlineSprites : public TextRendererTest, public ::testing::WithParamInterface<InlineRow> {};

TEST_P(InlineSprites, DrawTheNamedSpritesInTheLine) {
  auto sheet = std::make_unique<eng::SpriteSheet>("test");
  sheet->Add(rendertest::SolidSprite("test/dot", 10, 10, 0xffffffff));
  h.GetEngine().Render().Sprites().AddSheet(std::move(sheet));
  auto* t = Text(GetParam().text, {0, 0, 0});
  t->SetSprites(GetParam().sprites);
  h.Step();
  ASSERT_EQ(static_cast<int>(recorder->quads.size()), GetParam().quads);
  if (GetParam().quads < 2) return;
  // The icon is as tall as the font, and the line is centred on the anchor as a whole.
  float left = 1e9f, right = -1e9f;
  for (const eng::QuadDraw& q : recorder->quads) {
    left = std::min(left, q.dest.x);
    right = std::max(right, q.dest.x + q.dest.width);
  }
  EXPECT_NEAR((left + right) / 2, 270, 1.01f);
  bool icon = false;
  for (const eng::QuadDraw& q : recorder->quads) icon = icon || std::abs(q.dest.height - 32) < 1;
  EXPECT_TRUE(icon);
}

INSTANTIATE_TEST_SUITE_P(Tags, InlineSprites, ::testing::ValuesIn(kInline), test::RowName());

}  // namespace
