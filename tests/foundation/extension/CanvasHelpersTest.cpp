/*
 * Checks the canvas side of the GameExtension helpers: rectangle edits, alpha changes, scaling an
 * image to a view size, child lists, turning and the button pop. The fixture builds a root canvas
 * under a test harness, and its Rect() hands out children that start from one stretched layout, so
 * expected numbers can be worked out by hand. Rectangle edits run as a parameter table, the rest
 * as single tests. Where a helper works over time, the test advances frames through the harness
 * before reading the result.
 */
#include "foundation/extension/GameExtensionCanvas.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/pool/QelPool.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace GE = ropefall::GameExtension;

namespace {

using eng::GameObject;
using eng::RectSpec;
using eng::Vec2;

class CanvasHelpersTest : public ::testing::Test {
 protected:
  // The harness member is built before this body runs, so it is in place when the canvas is
  // created. The registry reset also comes before the first object is made.
  CanvasHelpersTest() {
    ropefall::StaticRegistry::ResetAll();
    root = GameObject::Create("Canvas");
    root->AddComponent<eng::Canvas>();
  }
  // Without a parent the new object goes under the root canvas. The spec lists anchor minimum,
  // anchor maximum, pivot, anchored position and size delta. With the pivot at 0.5 the left offset
  // is 10 - (-40 * 0.5) = 30 and the right offset is 10 + (-40 * 0.5) = -10.
  eng::RectTransform* Rect(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, (parent ? parent : root)->GetTransform());
    auto* rect = go->AddComponent<eng::RectTransform>();
    rect->SetSpec({{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-40, -60}});
    return rect;
  }

  test::Harness h;
  GameObject* root = nullptr;
};

// One edit and the whole rectangle state expected after it. The four values depend on one another,
// but listing them all makes a row fail when an edit disturbs the other axis or moves an edge that
// should stay put.
struct EditCase {
  const char* name;
  std::function<void(eng::RectTransform*)> edit;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Vec2 offsetMin;
  Vec2 offsetMax;
};

class RectEditTest : public CanvasHelpersTest, public ::testing::WithParamInterface<EditCase> {};

// Before each edit: stretched, anchored (10, 20), size delta (-40, -60), so the offsets are
// (30, 50) and (-10, -10).
TEST_P(RectEditTest, ChangesOnlyWhatItNames) {
  eng::RectTransform* rect = Rect("Panel");
  GetParam().edit(rect);
  EXPECT_EQ(rect->AnchoredPosition(), GetParam().anchoredPosition);
  EXPECT_EQ(rect->SizeDelta(), GetParam().sizeDelta);
  EXPECT_EQ(rect->OffsetMin(), GetParam().offsetMin);
  EXPECT_EQ(rect->OffsetMax(), GetParam().offsetMax);
}

// Position edits shift both offsets equally, and size edits spread around the pivot: size 100 at x
// 10 gives 10 - 50 = -40 and 10 + 50 = 60. SetLeft and SetRight hold the opposite edge, so size
// and position both change. SetLeft to 5 keeps the right offset at -10, giving size -10 - 5 = -15
// and position 5 + (-15 * 0.5) = -2.5. SetRight takes an inset, so 7 becomes offset -7 and the
// size is -7 - 30 = -37.
INSTANTIATE_TEST_SUITE_P(
    Edits, RectEditTest,
    ::testing::Values(EditCase{"ChangeAnchorX",
                               [](eng::RectTransform* r) { GE::ChangeAnchorX(r, 99); },
                               {99, 20},
                               {-40, -60},
                               {119, 50},
                               {79, -10}},
                      EditCase{"ChangeAnchorY",
                               [](eng::RectTransform* r) { GE::ChangeAnchorY(r, -5); },
                               {10, -5},
                               {-40, -60},
                               {30, 25},
                               {-10, -35}},
                      EditCase{"ChangeSizeX",
                               [](eng::RectTransform* r) { GE::ChangeSizeX(r, 100); },
                               {10, 20},
                               {100, -60},
                               {-40, 50},
                               {60, -10}},
                      EditCase{"ChangeSizeY",
                               [](eng::RectTransform* r) { GE::ChangeSizeY(r, 0); },
                               {10, 20},
                               {-40, 0},
                               {30, 20},
                               {-10, 20}},
                      EditCase{"SetLeft",
                               [](eng::RectTransform* r) { GE::SetLeft(r, 5); },
                               {-2.5f, 20},
                               {-15, -60},
                               {5, 50},
                               {-10, -10}},
                      EditCase{"SetRight",
                               [](eng::RectTransform* r) { GE::SetRight(r, 7); },
                               {11.5f, 20},
                               {-37, -60},
                               {30, 50},
                               {-7, -10}},
                      EditCase{"NullIsIgnored",
                               [](eng::RectTransform*) { GE::SetLeft(nullptr, 5); },
                               {10, 20},
                               {-40, -60},
                               {30, 50},
                               {-10, -10}}),
    test::RowName());

TEST_F(CanvasHelpersTest, SetAnchorMovesTheImagesRectangle) {
  auto* image = Rect("Icon")->GetGameObject()->AddComponent<eng::Image>();
  GE::SetAnchor(image, {3, 4});
  EXPECT_EQ(image->GetRectTransform()->AnchoredPosition(), (Vec2{3, 4}));
}

TEST_F(CanvasHelpersTest, ChangeAlphaKeepsTheColourOfGraphicsGroupsAndMaterials) {
  auto* text = Rect("Label")->GetGameObject()->AddComponent<eng::Text>();
  text->SetColor({0.2f, 0.4f, 0.6f, 1});
  GE::ChangeAlpha(text, 0.25f);
  EXPECT_EQ(text->GetColor(), (eng::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  auto* group = root->AddComponent<eng::CanvasGroup>();
  GE::ChangeAlpha(group, 0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  auto material = std::make_shared<eng::Material>();
  material->SetColor({1, 0, 0, 1});
  GE::ChangeAlpha(material.get(), 0);
  EXPECT_EQ(material->GetColor(), (eng::Color{1, 0, 0, 0}));
  // The cast gives the null a type, which selects the overload for graphics; the call has to
  // return without touching anything.
  GE::ChangeAlpha(static_cast<eng::Graphic*>(nullptr), 1);
}

TEST_F(CanvasHelpersTest, SetScaleByViewSizeFitsTheLargerSide) {
  auto* image = Rect("Icon")->GetGameObject()->AddComponent<eng::Image>();
  image->GetGameObject()->SetActive(false);
  GE::SetScaleByViewSize(image, "placeholder/banner", 100);  // 400 x 64 pixels
  EXPECT_TRUE(image->GetGameObject()->ActiveSelf());
  EXPECT_EQ(image->GetRectTransform()->Size(), (Vec2{400, 64}));
  EXPECT_EQ(image->GetTransform()->LocalScale(), (eng::Vec3{0.25f, 0.25f, 0.25f}));
}

TEST_F(CanvasHelpersTest, ThePoolAndTurningHelpersTakeRectangles) {
  eng::RectTransform* list = Rect("List");
  for (int i = 0; i < 3; ++i)
    Rect("Item" + std::to_string(i), list->GetGameObject())
        ->GetGameObject()
        ->AddComponent<eng::Image>();
  // The template is the list's own first child. Three children are there already, so a count of 5
  // adds two.
  GE::DetachAndReSpawnChild(list, list->GetGameObject()->ChildAt(0)->GetComponent<eng::Image>(), 5);
  EXPECT_EQ(list->GetGameObject()->ChildCount(), 5);
  // These children did not come from the pool, so they stay under the list and are only
  // deactivated. That is why all five can still be indexed.
  GE::DeSpawnAllChild(list);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(list->GetGameObject()->ChildAt(i)->ActiveSelf());

  eng::RectTransform* arrow = Rect("Arrow");
  h.Step();  // the canvas puts it in its place on screen
  GameObject* target = GameObject::Create("Target");
  // Placing the target relative to the arrow after layout puts it straight above, so the angle to
  // reach is 90 degrees.
  target->GetTransform()->SetPosition(arrow->GetTransform()->Position() + eng::Vec3{0, 10, 0});
  // The comma makes each pass one turn followed by one frame. The turn is gradual, hence the many
  // passes and the tolerance below.
  for (int i = 0; i < 200; ++i) GE::RotateTarget(arrow, target->GetTransform(), 10), h.Step();
  EXPECT_NEAR(arrow->GetTransform()->Rotation(), 90, 0.1f);
}

TEST_F(CanvasHelpersTest, ShowButtonPopsTheButtonIn) {
  auto* button = Rect("Buy")->GetGameObject()->AddComponent<eng::Button>();
  // The scale is already zero when the call returns, before any frame has run. It then overshoots
  // to 1.15 at 0.2 seconds and settles at 1 by 0.3.
  const eng::Sequence pop = GE::ShowButton(button);
  EXPECT_TRUE(pop.IsActive());
  EXPECT_EQ(button->GetTransform()->LocalScale(), (eng::Vec3{0, 0, 0}));
  h.StepSeconds(0.2);
  EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.15f, 0.01f);
  h.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 1);
  EXPECT_FALSE(GE::ShowButton(static_cast<eng::Button*>(nullptr)).IsActive());
}

}  // namespace
