/*
 * Checks the GameExtension helpers that act on scene objects: showing and hiding, recycling
 * children, resetting transforms, alpha, layers, turning, the button pop and the clipboard. The
 * fixture resets the static registry and owns a harness, and each test builds its own small object
 * tree. Most helpers take effect at once and are checked straight after the call. Turning and the
 * button pop depend on time, so those tests step frames between calls and checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/pool/QelPoolers.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

namespace GE = ropefall::GameExtension;
using eng::GameObject;
using eng::Transform;
using eng::Vec3;

class Cell : public eng::Behaviour {};

class ObjectHelpersTest : public ::testing::Test {
 protected:
  ObjectHelpersTest() { ropefall::StaticRegistry::ResetAll(); }
  test::Harness h;
  test::LogCapture log;
};

TEST_F(ObjectHelpersTest, ShowAndHideObjectsAndTheObjectsOfComponents) {
  GameObject* go = GameObject::Create("Thing");
  Cell* cell = go->AddComponent<Cell>();
  GE::Hide(go);
  EXPECT_FALSE(go->ActiveSelf());
  // A component stands for the object it sits on, so hiding through one component and showing
  // through another changes the same active flag.
  GE::Show(cell);
  EXPECT_TRUE(go->ActiveSelf());
  GE::Hide(go->GetTransform());
  EXPECT_FALSE(go->ActiveSelf());
  GE::Show(go);
  EXPECT_TRUE(go->ActiveSelf());
  // The casts choose between the object and component overloads, and neither may fail on null.
  GE::Show(static_cast<GameObject*>(nullptr));
  GE::Hide(static_cast<eng::Component*>(nullptr));
}

TEST_F(ObjectHelpersTest, DeSpawnAllChildLeavesOnlyThePlainChildrenAllInactive) {
  GameObject* prefab = GameObject::Create("Icon");
  Transform* container = GameObject::Create("List")->GetTransform();
  // Plain and pooled children are mixed on purpose. Despawned children leave the container while
  // it is being walked, so a loop that simply counted upward could skip the neighbour of each one
  // removed.
  GameObject* plainA = GameObject::Create("PlainA", container);
  ropefall::QelPool::Spawn(prefab, container);
  GameObject* plainB = GameObject::Create("PlainB", container);
  ropefall::QelPool::Spawn(prefab, container);
  ropefall::QelPool::Spawn(prefab, container);

  GE::DeSpawnAllChild(container);
  // Of the five children, the three spawned ones go back under the pool's root for their prefab,
  // and the two plain ones stay in their old order. The assert stops the test before a missing
  // child is indexed.
  ASSERT_EQ(container->ChildCount(), 2);
  EXPECT_EQ(container->GetChild(0)->GetGameObject(), plainA);
  EXPECT_EQ(container->GetChild(1)->GetGameObject(), plainB);
  EXPECT_FALSE(plainA->ActiveSelf());
  EXPECT_FALSE(plainB->ActiveSelf());
  Transform* root = ropefall::QelPoolers::Instance()->RootOf(prefab);
  EXPECT_EQ(root->ChildCount(), 3);
  GE::DeSpawnAllChild(nullptr);
}

struct ReSpawnCase {
  const char* name;
  int children;
  int count;
  int expectedChildren;
  int expectedActive;
};

class DetachAndReSpawnChildTest : public ObjectHelpersTest,
                                  public ::testing::WithParamInterface<ReSpawnCase> {};

// The existing children are plain objects without the template's component and are still counted
// and reused as they are. From 3 children to 5, two are made; from 7 to 5, the last two are hidden
// but kept, so the list never shrinks.
TEST_P(DetachAndReSpawnChildTest, ShowsTheFirstCountChildrenMakingMissingOnes) {
  Cell* templ = GameObject::Create("Template")->AddComponent<Cell>();
  Transform* container = GameObject::Create("List")->GetTransform();
  for (int i = 0; i < GetParam().children; ++i)
    GameObject::Create("Old" + std::to_string(i), container);

  GE::DetachAndReSpawnChild(container, templ, GetParam().count);
  ASSERT_EQ(container->ChildCount(), GetParam().expectedChildren);
  for (int i = 0; i < container->ChildCount(); ++i)
    EXPECT_EQ(container->GetChild(i)->GetGameObject()->ActiveSelf(), i < GetParam().expectedActive)
        << i;
  // This holds only if no pooler is left over from an earlier test in the same process, so it
  // relies on the fixture's clean start.
  EXPECT_EQ(ropefall::QelPoolers::CachedInstance(), nullptr);  // made without the pool
}

INSTANTIATE_TEST_SUITE_P(Counts, DetachAndReSpawnChildTest,
                         ::testing::Values(ReSpawnCase{"MakesTheMissingOnes", 3, 5, 5, 5},
                                           ReSpawnCase{"HidesTheRest", 7, 5, 7, 5},
                                           ReSpawnCase{"HidesAll", 2, 0, 2, 0},
                                           ReSpawnCase{"FromNone", 0, 2, 2, 2}),
                         test::RowName());

// A copy of an inactive object starts out inactive as well, so the helper has to switch each copy
// on. The template itself must stay hidden.
TEST_F(ObjectHelpersTest, DetachAndReSpawnChildShowsCopiesOfAnInactiveTemplate) {
  Cell* templ = GameObject::Create("Template")->AddComponent<Cell>();
  templ->GetGameObject()->SetActive(false);
  Transform* container = GameObject::Create("List")->GetTransform();
  GE::DetachAndReSpawnChild(container, templ, 2);
  ASSERT_EQ(container->ChildCount(), 2);
  EXPECT_TRUE(container->GetChild(0)->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(container->GetChild(1)->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(templ->GetGameObject()->ActiveSelf());
}

TEST_F(ObjectHelpersTest, ResetMovesUnderTheParentWithAnIdentityLocalTransform) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  // The parent is moved and turned so that local and world values differ. If the child kept its
  // world placement when it was attached after the reset, its local position and rotation would
  // not come out as zero.
  parent->SetPosition({3, 4, 0});
  parent->SetLocalRotation(45);
  Transform* t = GameObject::Create("Child")->GetTransform();
  t->SetPosition({9, 9, 1});
  t->SetLocalRotation(10);
  t->SetLocalScale({2, 3, 1});
  GE::Reset(t, parent);
  EXPECT_EQ(t->Parent(), parent);
  EXPECT_EQ(t->LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(t->LocalRotation(), 0);
  EXPECT_EQ(t->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(ObjectHelpersTest, ChangeAlphaKeepsTheColour) {
  auto* sprite = GameObject::Create("Sprite")->AddComponent<eng::SpriteRenderer>();
  sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
  GE::ChangeAlpha(sprite, 0.25f);
  EXPECT_EQ(sprite->GetColor(), (eng::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  auto* text = GameObject::Create("Text")->AddComponent<eng::TextRenderer>();
  text->SetColor({1, 0, 0, 1});
  GE::ChangeAlpha(text, 0);
  EXPECT_EQ(text->GetColor(), (eng::Color{1, 0, 0, 0}));
}

// Both modes run on a freshly built tree, because layers set in the first pass would hide a
// mistake in the second. Untouched objects are expected on layer 0, the layer a new object starts
// with.
TEST_F(ObjectHelpersTest, SetTransformLayerOnTheObjectOrTheWholeTree) {
  for (bool allChildren : {false, true}) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    GameObject* grandChild = GameObject::Create("GrandChild", child->GetTransform());
    grandChild->SetActive(false);  // inactive descendants too
    GE::SetTransformLayer(root->GetTransform(), 5, allChildren);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(child->Layer(), allChildren ? 5 : 0);
    EXPECT_EQ(grandChild->Layer(), allChildren ? 5 : 0);
  }
}

TEST_F(ObjectHelpersTest, RotateTargetTurnsSmoothlyTowardTheTarget) {
  Transform* turret = GameObject::Create("Turret")->GetTransform();
  Transform* target = GameObject::Create("Target")->GetTransform();
  target->SetPosition({0, 5, 0});  // straight up: 90 degrees
  GE::RotateTarget(turret, target, 10);
  h.Step();
  GE::RotateTarget(turret, target, 10);
  // After two calls the turret has to be on its way but not there yet, which rules out a helper
  // that jumps straight to the angle.
  const float first = turret->Rotation();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 90);
  for (int i = 0; i < 120; ++i) {
    h.Step();
    GE::RotateTarget(turret, target, 10);
  }
  EXPECT_NEAR(turret->Rotation(), 90, 0.01);

  // The short way round: from 170 toward -170 passes through 180.
  turret->SetRotation(170);
  // This target lies at about -170 degrees, since atan(0.9 / 5) is roughly 10. From 170 the short
  // way is +20 and the long way -340, so a rising angle proves the direction. The low speed of 1
  // keeps the single turn small, as a reading that wrapped round past 180 would fail the check.
  target->SetPosition({-5, -0.9f, 0});
  h.Step();
  GE::RotateTarget(turret, target, 1);
  EXPECT_GT(turret->Rotation(), 170);
}

// The pop peaks at 0.2 seconds and ends by 0.3, when the scale has to be exactly 1 and the
// sequence no longer active. With no button there is nothing to animate, and the returned sequence
// is inactive from the start, so callers can query it without a null check.
TEST_F(ObjectHelpersTest, ShowButtonPopsInFromZero) {
  Transform* button = GameObject::Create("Button")->GetTransform();
  eng::Sequence seq = GE::ShowButton(button);
  EXPECT_EQ(button->LocalScale(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(seq.IsActive());
  h.StepSeconds(0.2);
  EXPECT_NEAR(button->LocalScale().x, 1.15f, 0.02f);
  h.StepSeconds(0.1);
  EXPECT_EQ(button->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(GE::ShowButton(nullptr).IsActive());
}

TEST_F(ObjectHelpersTest, CopyStringPutsTheTextOnTheClipboard) {
  // The text is read back through the platform's own clipboard object, so the check covers the
  // whole way there.
  GE::CopyString("RF-1234");
  EXPECT_EQ(eng::Platform::Get().GetClipboard().GetText(), "RF-1234");
}

}  // namespace
