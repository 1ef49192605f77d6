/*
 * Checks where rectangles under a canvas end up in the world, when the canvas builds its draw list
 * again, and what quads that list holds. A test changes objects of the shared fixture, reads
 * results either at once or after ForceUpdate (which Frame calls first), and compares them. Layout
 * is given in canvas units and world positions in pixels, so expected numbers are halved. Tests of
 * BuildCount compare with a count taken after an update, since setup can itself cause builds.
 */
#include "engine/canvas/Canvas.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/RowNames.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using canvastest::Fill;
using eng::Vec2;
using eng::Vec3;

class CanvasTest : public CanvasFixture {};

// Anchored to the upper-left corner, the centre lies 100 units, or 50 pixels, in and down: (0 +
// 50, 960 - 50) = (50, 910). The size is 100 x 50 pixels, which puts the lower-left corner at (0,
// 885) and the upper-right at (100, 935).
TEST_F(CanvasTest, WorldSpaceIsScreenPixelsWithYUp) {
  // The canvas is 1080 x 1920 units on 540 x 960 pixels; its upper-left corner is (0, 960).
  eng::RectTransform* rect = Rect("Badge", At({0, 1}, {100, -100}, {200, 100}));
  canvas->ForceUpdate();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(rect->GetTransform()->Position(), (Vec3{50, 910, 0}));
  Vec3 corners[4];
  rect->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], (Vec3{0, 885, 0}));
  EXPECT_EQ(corners[2], (Vec3{100, 935, 0}));
}

// No update runs here: the setters alone must move the transform. With the anchors at the parent's
// lower-left corner, (-540, -960) from its centre, the unchanged offset (40, -20) gives (-500,
// -980).
TEST_F(CanvasTest, SettingTheAnchoredPositionMovesTheTransformAtOnce) {
  eng::RectTransform* rect = Rect("Badge", At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  rect->SetAnchoredPosition({40, -20});
  EXPECT_EQ(rect->GetTransform()->LocalPosition(), (Vec3{40, -20, 0}));
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  EXPECT_EQ(rect->GetTransform()->LocalPosition(), (Vec3{-500, -980, 0}));
}

TEST_F(CanvasTest, ATransformMovedDirectlyCarriesTheAnchoredPosition) {
  eng::RectTransform* rect = Rect("Badge", At({0, 0}, {10, 10}, {100, 100}));
  canvas->ForceUpdate();
  // World pixels turn back into units from the lower-left anchor: 100 / 0.5 = 200 and 200 / 0.5 =
  // 400.
  rect->GetTransform()->SetPosition({100, 200, 0});  // a tween or a fly-to effect
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{200, 400}));
  // Another layout pass must not pull the rectangle back to its old offset of (10, 10).
  canvas->ForceUpdate();
  EXPECT_EQ(rect->GetTransform()->Position(), (Vec3{100, 200, 0}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{200, 400}));
}

TEST_F(CanvasTest, ANewParentKeepsTheWorldPosition) {
  eng::RectTransform* a = Rect("A", At({0, 1}, {300, -300}, {200, 200}));
  eng::RectTransform* b = Rect("B", At({1, 0}, {-300, 300}, {200, 200}));
  eng::RectTransform* item = Rect("Item", At({0.5f, 0.5f}, {20, 0}, {50, 50}), a->GetGameObject());
  canvas->ForceUpdate();
  const Vec3 before = item->GetTransform()->Position();
  // Passing true keeps the world position, so the anchored position has to absorb the change of
  // parent: -220 - 240 = -460 and 660 + 660 = 1320.
  item->GetTransform()->SetParent(b->GetTransform(), true);
  canvas->ForceUpdate();
  EXPECT_EQ(item->GetTransform()->Position(), before);
  // 20 units right of A's centre is (-220, 660) on the canvas; B's centre is (240, -660).
  EXPECT_EQ(item->AnchoredPosition(), (Vec2{-460, 1320}));
}

TEST_F(CanvasTest, RectanglesFollowTheirAncestorsData) {
  eng::RectTransform* panel = Rect("Panel", At({0.5f, 0.5f}, {0, 0}, {400, 300}));
  eng::RectTransform* inner = Rect("Inner", Fill(50), panel->GetGameObject());
  // The size is right on reading, with no update in between. An inset of 50 takes 100 off the
  // width and the height: 400 x 300 gives 300 x 200.
  EXPECT_EQ(inner->Size(), (Vec2{300, 200}));
  panel->SetSizeDelta({600, 300});
  EXPECT_EQ(inner->Size(), (Vec2{500, 200}));
}

TEST_F(CanvasTest, AnUnchangedFrameIsNotBuiltAgain) {
  auto* image = Rect("Image", Fill(10))->GetGameObject()->AddComponent<eng::Image>();
  h.Step(2);
  canvas->ForceUpdate();
  // Taken once the first builds are done: the five steps that follow change nothing and must add
  // none, and the colour change after them costs one build over two updates.
  const int64_t builds = canvas->BuildCount();
  h.Step(5);
  canvas->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds);
  image->SetColor({1, 0, 0, 1});
  canvas->ForceUpdate();
  canvas->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds + 1);
}

// Canvases under other roots (the curtain, the overlays beside the home) are not built again for
// what changes under this one; a shared material is seen by all of them.
TEST_F(CanvasTest, AChangeUnderOneRootLeavesOtherCanvasesAsTheyAre) {
  auto* image = Rect("Image", Fill(10))->GetGameObject()->AddComponent<eng::Image>();
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  eng::GameObject* otherRoot = eng::GameObject::Create("Other", holder->GetTransform());
  otherRoot->AddComponent<eng::RectTransform>();
  auto* other = otherRoot->AddComponent<eng::Canvas>();
  eng::GameObject* item = eng::GameObject::Create("Item", otherRoot->GetTransform());
  item->AddComponent<eng::RectTransform>()->SetSpec(Fill(20));
  auto* otherImage = item->AddComponent<eng::Image>();
  auto material = std::make_shared<eng::Material>();
  otherImage->SetMaterial(material);
  canvas->ForceUpdate();
  other->ForceUpdate();
  const int64_t builds = canvas->BuildCount(), otherBuilds = other->BuildCount();

  image->SetColor({1, 0, 0, 1});
  canvas->ForceUpdate();
  other->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds + 1);
  EXPECT_EQ(other->BuildCount(), otherBuilds);

  otherImage->SetColor({0, 0, 1, 1});  // under a canvas that is not at the top of its tree
  canvas->ForceUpdate();
  other->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds + 1);
  EXPECT_EQ(other->BuildCount(), otherBuilds + 1);
  EXPECT_EQ(other->State().frame.commands.at(0).quad.color, (eng::Color{0, 0, 1, 1}));

  // The material is used under the other canvas alone, yet both counts rise: a material change is
  // not traced to its users.
  material->SetColor({1, 1, 1, 0.5f});
  canvas->ForceUpdate();
  other->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds + 2);
  EXPECT_EQ(other->BuildCount(), otherBuilds + 2);

  // Changed while apart from any canvas, then brought under one: it is built with the change.
  eng::GameObject* loose = eng::GameObject::Create("Loose");
  loose->AddComponent<eng::RectTransform>()->SetSpec(Fill(30));
  loose->AddComponent<eng::Image>()->SetColor({0, 1, 0, 1});
  // With false the offsets of the spec apply under the new parent as they are. The object becomes
  // the last child, so its quad is the last command.
  loose->GetTransform()->SetParent(root->GetTransform(), false);
  EXPECT_EQ(Frame().commands.back().quad.color, (eng::Color{0, 1, 0, 1}));
}

// One kind of change, made to the item after its canvas has been built.
struct ChangeCase {
  const char* name;
  std::function<void(eng::GameObject* item)> change;
};

class CanvasChangeTest : public CanvasFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CanvasChangeTest, BuildsOnceAfterTheChange) {
  eng::GameObject* item = Rect("Item", At({0.5f, 0.5f}, {0, 0}, {100, 100}))->GetGameObject();
  item->AddComponent<eng::Image>();
  // HideChild and Destroy act on the child, and the sibling gives Reorder something to move past.
  // Neither has an image, so a build is expected even where the quads stay the same.
  Rect("Child", Fill(), item);
  Rect("Sibling", Fill());
  canvas->ForceUpdate();
  const int64_t builds = canvas->BuildCount();
  GetParam().change(item);
  // Three updates must share one build: none would mean the change was missed, more that it was
  // still pending after a build.
  for (int i = 0; i < 3; ++i) canvas->ForceUpdate();
  EXPECT_EQ(canvas->BuildCount(), builds + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasChangeTest,
    ::testing::Values(
        ChangeCase{"Colour",
                   [](eng::GameObject* go) {
                     go->GetComponent<eng::Image>()->SetColor({0, 0, 0, 1});
                   }},
        ChangeCase{"Move",
                   [](eng::GameObject* go) {
                     go->GetTransform()->SetLocalPosition({3, 4, 0});
                   }},
        ChangeCase{"Scale",
                   [](eng::GameObject* go) {
                     go->GetTransform()->SetLocalScale({2, 2, 1});
                   }},
        ChangeCase{"Rotate", [](eng::GameObject* go) { go->GetTransform()->SetLocalRotation(15); }},
        ChangeCase{"Size",
                   [](eng::GameObject* go) {
                     go->GetComponent<eng::RectTransform>()->SetSizeDelta({5, 5});
                   }},
        ChangeCase{"Hide", [](eng::GameObject* go) { go->SetActive(false); }},
        ChangeCase{"HideChild", [](eng::GameObject* go) { go->ChildAt(0)->SetActive(false); }},
        ChangeCase{"Disable",
                   [](eng::GameObject* go) { go->GetComponent<eng::Image>()->SetEnabled(false); }},
        ChangeCase{"AddComponent",
                   [](eng::GameObject* go) { go->AddComponent<eng::CanvasGroup>(); }},
        ChangeCase{"Reorder", [](eng::GameObject* go) { go->GetTransform()->SetAsLastSibling(); }},
        ChangeCase{"Destroy", [](eng::GameObject* go) { eng::DestroyImmediate(go->ChildAt(0)); }}),
    test::RowName());

TEST_F(CanvasTest, ImagesLandOnWholePixels) {
  // 101 x 51 units are 50.5 x 25.5 pixels: edges round, so neighbours share their edges.
  auto* image = Rect("Image", At({0.5f, 0.5f}, {0.3f, 0.3f}, {101, 51}))
                    ->GetGameObject()
                    ->AddComponent<eng::Image>();
  image->SetColor({0, 1, 0, 0.5f});
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 1u);
  const eng::Rect dest = frame.commands[0].quad.dest;
  for (float v : {dest.x, dest.y, dest.width, dest.height}) EXPECT_EQ(v, std::round(v));
  // The centre is at (270.15, 480.15) pixels. The side edges 244.9 and 295.4 round to 245 and 295,
  // a width of 50, where rounding 50.5 itself would give 51. The vertical edges 467.4 and 492.9
  // become 467 and 493, a height of 26.
  EXPECT_EQ(dest, (eng::Rect{245, 467, 50, 26}));
  EXPECT_EQ(frame.commands[0].quad.color, (eng::Color{0, 1, 0, 0.5f}));
}

// The inner image gets 0.5 x 0.5 = 0.25. The third group ignores those above it, so its image
// keeps 0.8 rather than 0.2. A parent's command comes before its child's, which settles the
// indices.
TEST_F(CanvasTest, CanvasGroupsMultiplyAlphaDownTheTree) {
  eng::GameObject* outer = Rect("Outer", Fill())->GetGameObject();
  outer->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
  eng::GameObject* inner = Rect("Inner", Fill(), outer)->GetGameObject();
  inner->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
  inner->AddComponent<eng::Image>();
  eng::GameObject* apart = Rect("Apart", Fill(), inner)->GetGameObject();
  auto* own = apart->AddComponent<eng::CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  own->SetAlpha(0.8f);
  apart->AddComponent<eng::Image>();
  const auto& frame = Frame();
  ASSERT_EQ(frame.commands.size(), 2u);
  EXPECT_FLOAT_EQ(frame.commands[0].quad.color.a, 0.25f);
  EXPECT_FLOAT_EQ(frame.commands[1].quad.color.a, 0.8f);
}

}  // namespace
