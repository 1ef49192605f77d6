/*
 * Checks the draw commands and textures that a canvas frame produces for images, sliced and filled
 * sprites, material effects, cutout masks and raw images. A test places objects on the fixture's
 * canvas, has a frame built and compares rectangles, colours and raster sizes. Rasters sit in the
 * canvas's texture store, whose size and running count of rasters made show what was reused. A
 * canvas unit is half a pixel on a 540 x 960 screen, so centred objects lie around pixel {270,
 * 480}.
 */
#include "engine/canvas/Image.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/CutoutMask.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/detail/FillGeometry.h"
#include "engine/canvas/detail/SpriteRaster.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/RowNames.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using canvastest::Fill;
using eng::Vec2;
using eng::detail::DrawCommand;

class ImageTest : public CanvasFixture {
 public:
  // An empty name leaves the image without a sprite. The image goes to the centre, so several
  // added by one test lie on top of each other.
  eng::Image* Add(const std::string& sprite, Vec2 size) {
    auto* image =
        Rect("Image", At({0.5f, 0.5f}, {0, 0}, size))->GetGameObject()->AddComponent<eng::Image>();
    if (!sprite.empty()) image->SetSprite(sprite);
    return image;
  }
  // A command refers to its texture by value, while size and pixels are in the frame's entry with
  // the same value. Null means that the frame lists no such entry.
  const eng::detail::TextureStore::Entry* TextureOf(const DrawCommand& cmd) {
    for (const auto* entry : canvas->State().frame.textures)
      if (entry->texture == cmd.quad.texture) return entry;
    return nullptr;
  }
};

TEST_F(ImageTest, SpritesAreRasterisedAtTheSizeShown) {
  Add("ui/panel", {601, 333});
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 1u);
  const DrawCommand& cmd = frame.commands[0];
  const auto* texture = TextureOf(cmd);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(cmd.quad.dest.width, texture->width);
  EXPECT_EQ(cmd.quad.dest.height, texture->height);
  // 601 units are 300.5 pixels, from 119.75 to 420.25 around the centre at 270. Both edges go to
  // the nearest whole pixel, 120 and 420, which leaves 300.
  EXPECT_EQ(texture->width, 300);  // 601 units at half a pixel, its edges at whole pixels
}

TEST_F(ImageTest, ImagesOfOneSpriteAndSizeShareTheirRaster) {
  Add("ui/row", {200, 100});
  Add("ui/row", {200, 100});
  Add("ui/row", {200, 120});
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 3u);
  EXPECT_EQ(frame.commands[0].quad.texture, frame.commands[1].quad.texture);
  EXPECT_NE(frame.commands[0].quad.texture, frame.commands[2].quad.texture);
  // The third image is 60 pixels high instead of 50, so it needs a raster of its own: three
  // commands, two textures.
  EXPECT_EQ(canvas->State().textures.Size(), 2);
}

// Pages and list rows scrolled away are not rasterised until they come into view, and then at
// once, at the size shown.
struct OutOfViewCase {
  const char* name;
  Vec2 hidden;  // where the image first is: nothing of it on screen or in its mask
  Vec2 shown;   // where it moves to: at least a pixel of it in view
  bool masked;  // under a 400 x 400 masked window at the centre
};

class OutOfViewTest : public ImageTest, public ::testing::WithParamInterface<OutOfViewCase> {};

TEST_P(OutOfViewTest, IsRasterisedOnceItComesIntoView) {
  const OutOfViewCase& c = GetParam();
  eng::GameObject* parent = nullptr;
  if (c.masked) {
    parent = Rect("Window", At({0.5f, 0.5f}, {0, 0}, {400, 400}))->GetGameObject();
    parent->AddComponent<eng::RectMask>();
  }
  auto* rect = Rect("Page", At({0.5f, 0.5f}, c.hidden, {200, 100}), parent);
  rect->GetGameObject()->AddComponent<eng::Image>()->SetSprite("ui/row");
  // The image exists but has no pixel in view, so it may have neither a command nor a raster yet.
  EXPECT_TRUE(Frame().commands.empty());
  EXPECT_EQ(canvas->State().textures.Size(), 0);

  rect->SetAnchoredPosition(c.shown);
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 1u);
  const auto* texture = TextureOf(frame.commands[0]);
  ASSERT_NE(texture, nullptr);
  // The raster has its full size even when a single column of pixels is in view, as in the last
  // case.
  EXPECT_EQ(texture->width, 100);  // 200 units at half a pixel
  EXPECT_EQ(texture->height, 50);
}

// The screen ends at y -960, so the page at -1100, whose top is at -1050, is below it. The first
// row spans y 250 to 350 and the mask ends at 200; at 240 the row's lower 10 units, 5 pixels, are
// inside. The row beside the mask ends exactly on its edge at x -200, which counts as out of view;
// 2 units further on, one pixel shows.
INSTANTIATE_TEST_SUITE_P(
    Images, OutOfViewTest,
    ::testing::Values(OutOfViewCase{"ThePageToTheRight", {1080, 0}, {0, 0}, false},
                      OutOfViewCase{"BelowTheScreen", {0, -1100}, {0, -900}, false},
                      OutOfViewCase{"ARowScrolledOutOfItsMask", {0, 300}, {0, 240}, true},
                      OutOfViewCase{"ARowBesideItsMask", {-300, 0}, {-298, 0}, true}),
    test::RowName());

TEST_F(ImageTest, SlicedCornersKeepTheirSizeAndLookAtAnySize) {
  // The panel's 50-pixel corners are 25 screen pixels at the canvas scale, however big the panel.
  const eng::Sprite* panel = eng::SpriteLibrary::Current()->Find("ui/panel");
  ASSERT_NE(panel, nullptr);
  const auto corner = panel->Rasterise({60, 60});  // the whole sprite at half its 120 pixels
  for (Vec2 size : {Vec2{400, 200}, Vec2{1000, 900}}) {
    const auto sliced =
        eng::detail::SliceSprite(*panel, eng::detail::BorderOf(*panel), 0.5f, true,
                                 static_cast<int>(size.x / 2), static_cast<int>(size.y / 2));
    // The row length of the sliced raster. The reference raster has rows of 60 pixels, so the same
    // corner pixel has a different offset in each.
    const int w = static_cast<int>(size.x / 2);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x)
        for (int c = 0; c < 4; ++c)
          ASSERT_EQ(
              sliced[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                         4 +
                     c],
              corner[(static_cast<size_t>(y) * 60 + static_cast<size_t>(x)) * 4 + c])
              << "corner pixel " << x << "," << y << " of a " << size.x << " wide panel";
  }
}

// A sliced image is drawn as its cells, each 1:1 at whole pixels; together they show exactly
// the whole slice. Sizes are multiples of four units, so the image sits on whole pixels.
struct SlicedCase {
  const char* name;
  const char* sprite;
  Vec2 size;
  bool fillCenter;
};

class SlicedCellsTest : public ImageTest, public ::testing::WithParamInterface<SlicedCase> {};

// Puts the drawn cells back together into one picture and compares it byte by byte with
// SliceSprite run once for the full size.
TEST_P(SlicedCellsTest, ShowTheWholeSlice) {
  const SlicedCase& c = GetParam();
  eng::Image* image = Add(c.sprite, c.size);
  image->SetType(eng::ImageType::Sliced);
  image->SetFillCenter(c.fillCenter);
  const eng::Sprite* sprite = eng::SpriteLibrary::Current()->Find(c.sprite);
  ASSERT_NE(sprite, nullptr);
  const int w = static_cast<int>(c.size.x / 2), h = static_cast<int>(c.size.y / 2);
  // The image's top left pixel: 400 x 200 units are 200 x 100 pixels, which gives {170, 430}.
  const int x0 = 270 - w / 2, y0 = 480 - h / 2;
  // Starts as zeros, so a pixel that no cell covers must be zero in the whole slice too. This is
  // how an omitted middle gets compared.
  std::vector<uint8_t> shown(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  const auto& frame = Frame();
  ASSERT_FALSE(frame.commands.empty());
  for (const DrawCommand& cmd : frame.commands) {
    const auto* texture = TextureOf(cmd);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(cmd.quad.dest.width, texture->width) << "drawn 1:1";
    ASSERT_EQ(cmd.quad.dest.height, texture->height);
    const int dx = static_cast<int>(cmd.quad.dest.x) - x0,
              dy = static_cast<int>(cmd.quad.dest.y) - y0;
    // Has to hold before the copy below, which would otherwise write outside the buffer.
    ASSERT_TRUE(dx >= 0 && dy >= 0 && dx + texture->width <= w && dy + texture->height <= h);
    for (int y = 0; y < texture->height; ++y)
      std::copy_n(
          &texture->rgba[static_cast<size_t>(y * texture->width) * 4],
          static_cast<size_t>(texture->width) * 4,
          &shown[(static_cast<size_t>(dy + y) * static_cast<size_t>(w) + static_cast<size_t>(dx)) *
                 4]);
  }
  // The scale from sprite pixels to screen pixels: the canvas scale of 0.5, adjusted when the
  // sprite's density is not 100. At 200 pixels per unit it would be 0.25.
  const float cornerScale = 0.5f * 100 / sprite->PixelsPerUnit();
  const auto whole = eng::detail::SliceSprite(*sprite, eng::detail::BorderOf(*sprite), cornerScale,
                                              c.fillCenter, w, h);
  ASSERT_EQ(shown.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i)
    ASSERT_EQ(shown[i], whole[i]) << "pixel " << (i / 4) % static_cast<size_t>(w) << ","
                                  << (i / 4) / static_cast<size_t>(w);
}

// The 64 x 40 case is 32 x 20 pixels, less than two 25-pixel corners in either direction, so the
// corners have to shrink.
INSTANTIATE_TEST_SUITE_P(
    Images, SlicedCellsTest,
    ::testing::Values(SlicedCase{"APanel", "ui/panel", {400, 200}, true},
                      SlicedCase{"ALargePanel", "ui/panel", {1000, 900}, true},
                      SlicedCase{"CornersShrunkToFit", "ui/panel", {64, 40}, true},
                      SlicedCase{"WithoutItsMiddle", "ui/panel", {400, 200}, false},
                      SlicedCase{"ARingWithAClearMiddle", "tutorial/ring", {984, 1296}, true}),
    test::RowName());

TEST_F(ImageTest, APanelThatGrowsMakesOnlyTheCellsWhoseSizeChanged) {
  eng::Image* image = Add("ui/panel", {400, 200});
  image->SetType(eng::ImageType::Sliced);
  Frame();
  const int64_t made = canvas->State().textures.MadeCount();
  EXPECT_EQ(made, 9);
  // The width grows from 200 to 240 pixels at the same height. The corners stay 25 x 25 and the
  // side edges 25 x 50, while the middle column goes from 150 to 190 wide, so its three cells are
  // made anew.
  image->GetRectTransform()->SetSizeDelta({480, 200});
  Frame();
  EXPECT_EQ(canvas->State().textures.MadeCount() - made, 3) << "the top, bottom and middle";

  // Another panel of another size shares the corners and the left and right edges.
  eng::Image* other = Add("ui/panel", {600, 200});
  other->SetType(eng::ImageType::Sliced);
  Frame();
  // This panel is 300 pixels wide with a middle column of 250, which adds three rasters to the
  // three from the growth.
  EXPECT_EQ(canvas->State().textures.MadeCount() - made, 6);
}

// While its size moves frame after frame an image draws the raster it has, scaled, unless it
// grew past it by more than a little; the frame after it rests it is rasterised at its size.
struct SettlingStep {
  Vec2 size;         // canvas units: half a pixel each
  int rasterWidth;   // the raster drawn, in pixels (its height follows)
  bool skipsAFrame;  // frames pass with nothing changing before this size is shown
};

TEST_F(ImageTest, AnImageWhoseSizeMovesKeepsItsRasterUntilItRests) {
  // The order matters, as a step starts from the raster the one before left. At 180 units the
  // first frame still sees a change and scales the raster of 100; the same size again is a rest
  // and gives 90. 192 units are 96 pixels, under the limit of 99, so 90 stays; 220 units are 110
  // pixels, over it, so a new raster is made during the movement. 200 units are smaller than that,
  // so 110 stays until the size repeats.
  const SettlingStep steps[] = {
      {{190, 96}, 100, false},  // moving: shrinking draws the raster it has
      {{180, 90}, 100, false},  {{180, 90}, 90, false},  // resting: rasterised at its size
      {{192, 96}, 90, false},                            // 96 pixels is within a tenth of 90
      {{220, 110}, 110, false},                          // grown past it: rasterised again
      {{200, 100}, 110, false}, {{200, 100}, 100, false},
      {{160, 80}, 80, true},  // a single change after a pause is rasterised at once
  };
  eng::Image* image = Add("ui/title", {200, 100});
  h.Step();  // rasterised at 100 x 50 pixels
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Idle frames end the movement, so the next change is rasterised at once instead of scaling
    // the old raster.
    if (steps[i].skipsAFrame) h.Step(3);
    image->GetRectTransform()->SetSizeDelta(steps[i].size);
    h.Step();
    const auto& frame = canvas->State().frame;
    ASSERT_EQ(frame.commands.size(), 1u);
    const auto* texture = TextureOf(frame.commands[0]);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, steps[i].rasterWidth);
    // The quad has the new size even while the raster lags: in step 0 a raster 100 pixels wide
    // fills a quad 95 wide.
    EXPECT_EQ(frame.commands[0].quad.dest.width, steps[i].size.x / 2) << "drawn at its size";
  }
}

TEST_F(ImageTest, ACanvasWithAnImageStillMovingIsBuiltOnceMoreWhenItRests) {
  eng::Image* image = Add("ui/title", {200, 100});
  h.Step();
  image->GetRectTransform()->SetSizeDelta({180, 90});
  h.Step();
  // Read after the frame that drew the scaled raster. No property changes from here on, so that
  // frame itself has to leave the canvas due for one more build.
  const int64_t builds = canvas->BuildCount();
  h.Step();
  EXPECT_EQ(canvas->BuildCount(), builds + 1) << "nothing changed, but the raster is not its size";
  EXPECT_EQ(TextureOf(canvas->State().frame.commands[0])->width, 90);
  h.Step(3);
  EXPECT_EQ(canvas->BuildCount(), builds + 1) << "at rest it is not built again";
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
  eng::Image* image = Add("ui/title", {10, 10});
  image->SetNativeSize();
  EXPECT_EQ(image->GetRectTransform()->Size(), (Vec2{120, 100}));
  image->GetRectTransform()->SetSizeDelta({600, 100});
  image->SetPreserveAspect(true);
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 1u);
  // The rectangle is 300 x 50 pixels and the sprite 120 x 100, so the height limits it: 50 high
  // gives 60 wide. Centring puts it at x 270 - 30 and y 480 - 25.
  EXPECT_EQ(frame.commands[0].quad.dest, (eng::Rect{240, 455, 60, 50})) << "fitted inside, centred";
}

TEST_F(ImageTest, WithoutASpriteItIsAPlainColour) {
  eng::Image* image = Add("", {100, 100});
  image->SetColor({0.5f, 0, 0, 1});
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 1u);
  EXPECT_EQ(frame.commands[0].kind, DrawCommand::Kind::Fill);
  EXPECT_EQ(frame.commands[0].quad.color, (eng::Color{0.5f, 0, 0, 1}));
}

TEST_F(ImageTest, AHorizontalFillShowsAShareOfTheRaster) {
  eng::Image* image = Add("ui/track_fill", {400, 80});
  image->SetType(eng::ImageType::Filled);
  image->SetFillMethod(eng::FillMethod::Horizontal);
  image->SetFillOrigin(1);  // from the right
  image->SetFillAmount(0.25f);
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 1u);
  // The full image is 200 x 40 pixels, from x 170 to 370. A quarter from the right is 50 wide and
  // starts at 320; it reads the raster from column 150, so the picture is cut and not squeezed.
  EXPECT_EQ(frame.commands[0].quad.dest, (eng::Rect{320, 460, 50, 40}));
  EXPECT_EQ(frame.commands[0].quad.source, (eng::IntRect{150, 0, 50, 40}));
}

TEST_F(ImageTest, ARadialFillIsAMeshAndNothingAtZero) {
  eng::Image* image = Add("glyphs/coin", {200, 200});
  image->SetType(eng::ImageType::Filled);
  // No fill method is set, so the test also relies on a radial one being the default.
  image->SetFillAmount(0.3f);
  ASSERT_EQ(Frame().commands.size(), 1u);
  EXPECT_EQ(Frame().commands[0].kind, DrawCommand::Kind::Geometry);
  image->SetFillAmount(0);
  EXPECT_TRUE(Frame().commands.empty());
}

struct FillCase {
  const char* name;
  eng::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  std::vector<Vec2> fan;  // the centre, then the outline
};

class FillPolygonTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPolygonTest, CoversTheRightPart) {
  const FillCase& c = GetParam();
  const auto fan =
      eng::detail::FillPolygon({0, 0, 100, 100}, c.method, c.origin, c.amount, c.clockwise);
  // Asserted before the loop, which reads both lists with the same index. An amount of 0 must give
  // an empty list.
  ASSERT_EQ(fan.size(), c.fan.size());
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-3f) << i;
    EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-3f) << i;
  }
}

// The box is 100 x 100 with y up, unlike screen pixels. The listed outlines run counter-clockwise
// whichever way the fill sweeps; the flag picks the part covered, so half clockwise from the
// bottom is the left half. Radial90 turns about the corner {0, 0} here and Radial180 about the
// edge's middle, {50, 0}. The vertical fill has no centre point: 0.3 from the top is the rectangle
// from y 70 to 100.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillPolygonTest,
    ::testing::Values(FillCase{"HalfFromTheBottomClockwise",
                               eng::FillMethod::Radial360,
                               0,
                               0.5f,
                               true,
                               {{50, 50}, {50, 100}, {0, 100}, {0, 0}, {50, 0}}},
                      FillCase{"QuarterFromTheBottomCounterClockwise",
                               eng::FillMethod::Radial360,
                               0,
                               0.25f,
                               false,
                               {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
                      FillCase{"QuarterFromTheTop",
                               eng::FillMethod::Radial360,
                               2,
                               0.25f,
                               true,
                               {{50, 50}, {100, 50}, {100, 100}, {50, 100}}},
                      FillCase{"CornerHalfway",
                               eng::FillMethod::Radial90,
                               0,
                               0.5f,
                               true,
                               {{0, 0}, {100, 100}, {0, 100}}},
                      FillCase{"EdgeWhole",
                               eng::FillMethod::Radial180,
                               0,
                               1,
                               true,
                               {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}},
                      FillCase{"VerticalFromTheTop",
                               eng::FillMethod::Vertical,
                               1,
                               0.3f,
                               true,
                               {{0, 70}, {100, 70}, {100, 100}, {0, 100}}},
                      FillCase{"Nothing", eng::FillMethod::Radial360, 0, 0, true, {}}),
    test::RowName());

struct EffectCase {
  const char* name;
  eng::MaterialEffect effect;
  float progress;
  DrawCommand::Kind kind;  // of the one command, when there is one
  eng::Rect dest;          // for quads and fills
  float alpha;
  // When false, the test stops after counting the commands, so the case's kind, dest and alpha are
  // not read.
  bool drawn;
};

class MaterialEffectTest : public CanvasFixture,
                           public ::testing::WithParamInterface<EffectCase> {};

TEST_P(MaterialEffectTest, TheProgressUncovers) {
  const EffectCase& c = GetParam();
  auto* image = Rect("Cover", Fill())->GetGameObject()->AddComponent<eng::Image>();
  image->SetColor({0, 0, 0, 1});
  auto material = std::make_shared<eng::Material>();
  material->SetEffect(c.effect);
  material->SetFloat(eng::Material::kProgress, c.progress);
  image->SetMaterial(material);
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), c.drawn ? 1u : 0u);
  if (!c.drawn) return;
  EXPECT_EQ(frame.commands[0].kind, c.kind);
  if (c.kind != DrawCommand::Kind::Geometry) {
    EXPECT_EQ(frame.commands[0].quad.dest, c.dest);
  }
  // A mesh carries its colour in its vertices, a fill in the command's quad.
  const float alpha = c.kind == DrawCommand::Kind::Geometry ? frame.vertices[0].color.a
                                                            : frame.commands[0].quad.color.a;
  EXPECT_FLOAT_EQ(alpha, c.alpha);
}

// Progress is the share uncovered. At 0.25 a wipe leaves three quarters of 540, or 405 pixels,
// from x 0 for WipeLeft and from 135 for WipeRight. Circle needs a mesh while its hole is partly
// open; at 0 it is a plain full cover and at 1 nothing is drawn. None covers the screen despite
// its progress of 0.7.
INSTANTIATE_TEST_SUITE_P(
    Effects, MaterialEffectTest,
    ::testing::Values(
        EffectCase{"NoneCovers",
                   eng::MaterialEffect::None,
                   0.7f,
                   DrawCommand::Kind::Fill,
                   {0, 0, 540, 960},
                   1,
                   true},
        EffectCase{"FadeHalfway",
                   eng::MaterialEffect::Fade,
                   0.5f,
                   DrawCommand::Kind::Fill,
                   {0, 0, 540, 960},
                   0.5f,
                   true},
        EffectCase{"FadeDone", eng::MaterialEffect::Fade, 1, DrawCommand::Kind::Fill, {}, 0, false},
        EffectCase{"WipeLeftKeepsTheLeft",
                   eng::MaterialEffect::WipeLeft,
                   0.25f,
                   DrawCommand::Kind::Fill,
                   {0, 0, 405, 960},
                   1,
                   true},
        EffectCase{"WipeRightKeepsTheRight",
                   eng::MaterialEffect::WipeRight,
                   0.25f,
                   DrawCommand::Kind::Fill,
                   {135, 0, 405, 960},
                   1,
                   true},
        EffectCase{"WipeUpKeepsTheTop",
                   eng::MaterialEffect::WipeUp,
                   0.5f,
                   DrawCommand::Kind::Fill,
                   {0, 0, 540, 480},
                   1,
                   true},
        EffectCase{"WipeDownKeepsTheBottom",
                   eng::MaterialEffect::WipeDown,
                   0.5f,
                   DrawCommand::Kind::Fill,
                   {0, 480, 540, 480},
                   1,
                   true},
        EffectCase{"CircleAtStartCovers",
                   eng::MaterialEffect::Circle,
                   0,
                   DrawCommand::Kind::Fill,
                   {0, 0, 540, 960},
                   1,
                   true},
        EffectCase{"CircleOpensAHole",
                   eng::MaterialEffect::Circle,
                   0.5f,
                   DrawCommand::Kind::Geometry,
                   {},
                   1,
                   true},
        EffectCase{
            "CircleDone", eng::MaterialEffect::Circle, 1, DrawCommand::Kind::Fill, {}, 0, false}),
    test::RowName());

TEST_F(CanvasFixture, AMaterialsPropertyChangeRedrawsItsUsers) {
  auto* image = Rect("Cover", Fill())->GetGameObject()->AddComponent<eng::Image>();
  auto material = std::make_shared<eng::Material>();
  material->SetEffect(eng::MaterialEffect::Fade);
  image->SetMaterial(material);
  canvas->ForceUpdate();
  const int64_t builds = canvas->BuildCount();
  // The image itself is not touched again, so the material has to pass the change on to the canvas
  // that uses it.
  material->SetFloat(eng::Material::kProgress, 0.5f);
  canvas->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds + 1);
  EXPECT_FLOAT_EQ(canvas->State().frame.commands[0].quad.color.a, 0.5f);
}

TEST_F(CanvasFixture, ACutoutMaskLeavesItsShapeOpen) {
  // A dark cover over the screen with a cup-shaped hole: the cup's scale opens and closes it.
  auto* shape = Rect("Cup", At({0.5f, 0.5f}, {0, 0}, {400, 400}))
                    ->GetGameObject()
                    ->AddComponent<eng::Image>();
  shape->SetSprite("ui/cup_hole");
  // The shape is fully transparent and so not seen itself, yet its sprite still cuts the hole.
  shape->SetColor({1, 1, 1, 0});
  shape->SetRaycastTarget(false);
  eng::GameObject* cover = Rect("Cover", Fill())->GetGameObject();
  cover->AddComponent<eng::Image>()->SetColor({0, 0, 0, 1});
  cover->AddComponent<eng::CutoutMask>()->SetShape(shape);
  const auto& frame = Frame();
  // The cover drawn around the shape's box, clipped, and the box itself with the hole cut out.
  const DrawCommand& cut = frame.commands.back();
  // 400 units are 200 pixels, centred on {270, 480}. The cut box comes last, after the parts of
  // the cover around it.
  EXPECT_EQ(cut.quad.dest, (eng::Rect{170, 380, 200, 200}));
  const eng::detail::TextureStore::Entry* texture = nullptr;
  for (const auto* entry : frame.textures)
    if (entry->texture == cut.quad.texture) texture = entry;
  ASSERT_NE(texture, nullptr);
  auto alphaAt = [&](int x, int y) {
    // The raster has 200 pixels to a row and four bytes to a pixel, with alpha as the fourth.
    return texture->rgba[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4 + 3];
  };
  EXPECT_EQ(alphaAt(100, 100), 0) << "the middle of the cup is open";
  EXPECT_EQ(alphaAt(2, 198), 255) << "beside the cup's foot the cover stays";
  // Scaled far past the screen, the hole's opaque middle covers it all: nothing of the cover is
  // left to draw, and no texture is made for it.
  const int64_t made = canvas->State().textures.MadeCount();
  // The shape's box is now 4000 pixels wide, so the whole screen lies within the middle of the
  // hole.
  shape->GetTransform()->SetLocalScale({20, 20, 1});
  EXPECT_TRUE(Frame().commands.empty());
  EXPECT_EQ(canvas->State().textures.MadeCount(), made);
  // Scaled less, the cup's rim crosses the screen: the cut is made.
  shape->GetTransform()->SetLocalScale({2.5f, 2.5f, 1});
  ASSERT_FALSE(Frame().commands.empty());
  // 200 pixels times 2.5 are 500, starting at 270 - 250 and 480 - 250.
  EXPECT_EQ(Frame().commands.back().quad.dest, (eng::Rect{20, 230, 500, 500}));
  EXPECT_EQ(canvas->State().textures.MadeCount(), made + 1);
  // Scaled to nothing, the hole closes: the cover is drawn whole.
  shape->GetTransform()->SetLocalScale({0, 0, 1});
  const auto& closed = Frame();
  ASSERT_EQ(closed.commands.size(), 1u);
  EXPECT_EQ(closed.commands[0].quad.dest, (eng::Rect{0, 0, 540, 960}));
}

// Raw images: a texture rectangle of 400 x 200 units (200 x 100 pixels) at the screen's centre.
struct RawCase {
  const char* name;
  eng::Rect uv;
  std::vector<std::pair<eng::Rect, eng::IntRect>> quads;  // dest, source
};

class RawImageTest : public CanvasFixture, public ::testing::WithParamInterface<RawCase> {
 public:
  eng::RawImage* Add(const std::string& texture) {
    auto* image = Rect("Raw", At({0.5f, 0.5f}, {0, 0}, {400, 200}))
                      ->GetGameObject()
                      ->AddComponent<eng::RawImage>();
    if (!texture.empty()) image->SetTexture(texture);
    return image;
  }
};

TEST_P(RawImageTest, ShowsTheTextureRectangle) {
  const RawCase& c = GetParam();
  Add("ui/row")->SetUvRect(c.uv);
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), c.quads.size());
  // Quads are compared by index, so the order in which the repeats are drawn is part of the check.
  for (size_t i = 0; i < c.quads.size(); ++i) {
    EXPECT_EQ(frame.commands[i].quad.dest, c.quads[i].first) << "quad " << i;
    EXPECT_EQ(frame.commands[i].quad.source, c.quads[i].second) << "quad " << i;
  }
  // A raster holds one repeat, 100 x 100 pixels when the texture shows twice across, and not the
  // whole tiled area.
  for (const auto* entry : frame.textures)
    EXPECT_TRUE(entry->width * entry->height <= 200 * 100) << "one repeat at the size shown";
}

// NaN compares false with every number, so a plain check such as width <= 0 would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// At an offset of 0.25 the first repeat starts at column 50 and gives 150 pixels; the next fills
// the remaining 50 from x 320. 3.25 gives the same, as whole repeats drop out. The offset in y
// counts upwards while raster rows count downwards, so half up shows rows 0 to 50 in the lower
// half, and that quad is drawn first.
const RawCase kRawCases[] = {
    {"OnceWhole", {0, 0, 1, 1}, {{{170, 430, 200, 100}, {0, 0, 200, 100}}}},
    {"TwiceAcross",
     {0, 0, 2, 1},
     {{{170, 430, 100, 100}, {0, 0, 100, 100}}, {{270, 430, 100, 100}, {0, 0, 100, 100}}}},
    {"ScrolledAQuarterAcross",
     {0.25f, 0, 1, 1},
     {{{170, 430, 150, 100}, {50, 0, 150, 100}}, {{320, 430, 50, 100}, {0, 0, 50, 100}}}},
    {"ScrolledFarLikeAQuarter",
     {3.25f, 0, 1, 1},
     {{{170, 430, 150, 100}, {50, 0, 150, 100}}, {{320, 430, 50, 100}, {0, 0, 50, 100}}}},
    {"ScrolledHalfUpShowsTheTopHalfBelow",
     {0, 0.5f, 1, 1},
     {{{170, 480, 200, 50}, {0, 0, 200, 50}}, {{170, 430, 200, 50}, {0, 50, 200, 50}}}},
    {"EmptyRectangleShowsNothing", {0, 0, 0, 1}, {}},
    {"NotANumberShowsNothing", {kNaN, 0, 1, 1}, {}},
};
INSTANTIATE_TEST_SUITE_P(Uv, RawImageTest, ::testing::ValuesIn(kRawCases), test::RowName());

TEST_F(RawImageTest, RepeatsStopAtTheirLimitAndNoTextureIsAPlainColour) {
  eng::RawImage* image = Add("ui/row");
  // Asks for a thousand million repeats across; the limit keeps the number of commands bounded.
  image->SetUvRect({0, 0, 1e9f, 1});
  EXPECT_EQ(Frame().commands.size(), static_cast<size_t>(eng::RawImage::kMaxRepeats));
  // The huge rectangle is still set, but without a texture there is nothing to repeat and one fill
  // is enough.
  image->SetTexture("");
  image->SetColor({0, 0.5f, 0, 1});
  ASSERT_EQ(Frame().commands.size(), 1u);
  EXPECT_EQ(Frame().commands[0].kind, DrawCommand::Kind::Fill);
}

}  // namespace
