/*
 * Draws a skeleton on a canvas and inspects the frame that results: how many meshes it holds,
 * where their vertices land and when it is built again. The fixture loads a real skeleton from the
 * content folder, so the expected counts and sizes belong to that asset. Both helpers ask for the
 * frame anew, so they see changes made to the model since the last call.
 */
#include "engine/canvas/SkeletonGraphic.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/anim/SkeletonData.h"
#include "engine/canvas/EventSystem.h"
#include "engine/content/AssetDatabase.h"
#include "tests/engine/canvas/CanvasFixture.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using eng::detail::DrawCommand;

class SkeletonGraphicTest : public CanvasFixture {
 public:
  SkeletonGraphicTest() {
    // Has to come before the load below, which finds the skeleton by a path relative to this root.
    eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
    model = Rect("Hero", At({0.5f, 0.5f}, {0, 0}, {400, 400}))
                ->GetGameObject()
                ->AddComponent<eng::SkeletonGraphic>();
    model->SetSkeletonData(eng::AssetDatabase::Get().Load<eng::SkeletonData>("skeletons/Knight"));
    model->SetUnitsPerSkeletonUnit(200);
  }

  int Meshes() {
    int n = 0;
    for (const DrawCommand& c : Frame().commands)
      if (c.kind == DrawCommand::Kind::Geometry) ++n;
    return n;
  }
  // The on-screen box of every vertex drawn.
  eng::Rect Bounds() {
    const auto& frame = Frame();
    // Starts inverted so the first vertex sets all four sides; with no vertices the size comes out
    // negative.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : frame.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  eng::SkeletonGraphic* model = nullptr;
};

TEST_F(SkeletonGraphicTest, EachAttachmentIsAMeshAroundTheRectanglesPivot) {
  ASSERT_NE(model->GetSkeletonData(), nullptr);
  EXPECT_EQ(Meshes(), 7) << "one per slot with an attachment";
  const eng::Rect box = Bounds();
  // The knight stands about 1.3 skeleton units tall: 260 canvas units, 130 pixels, above the
  // pivot at the screen's centre (270, 480).
  EXPECT_GT(box.height, 100);
  EXPECT_LT(box.height, 170);
  // Screen y grows downwards, so the box's far edge in y is its lower one.
  EXPECT_NEAR(box.y + box.height, 480, 20) << "its feet near the pivot";
  EXPECT_NEAR(box.x + box.width / 2, 270, 40);
}

TEST_F(SkeletonGraphicTest, AnAnimationRebuildsTheFrameAsItPlays) {
  model->SetAnimation(0, "attack", false);
  Frame();
  // Read after a frame has been drawn, so that the first build after setting the animation is not
  // mistaken for playback.
  const int64_t before = canvas->BuildCount();
  const eng::Rect start = Bounds();
  h.Step(15);
  EXPECT_GT(canvas->BuildCount(), before);
  const eng::Rect swung = Bounds();
  EXPECT_NE(swung.width, start.width) << "the sword arm moved";
}

TEST_F(SkeletonGraphicTest, FlippedItMirrorsAndItNeverTakesAPointer) {
  const eng::Rect straight = Bounds();
  model->SetFlipX(true);
  const eng::Rect flipped = Bounds();
  // Mirrored about the pivot at x = 270: the new left edge lies as far from it as the old right
  // edge did, on the other side.
  EXPECT_NEAR(flipped.x - 270, 270 - (straight.x + straight.width), 1.5f);
  Events();
  // 40 pixels above the pivot, within the figure's height, yet the raycast finds no graphic.
  EXPECT_EQ(eng::EventSystem::Raycast({270, 440}).graphic, nullptr);
}

TEST_F(SkeletonGraphicTest, WithoutASkeletonItDrawsNothing) {
  model->SetSkeletonData(nullptr);
  EXPECT_EQ(model->GetSkeletonData(), nullptr);
  EXPECT_EQ(Meshes(), 0);
}

}  // namespace
