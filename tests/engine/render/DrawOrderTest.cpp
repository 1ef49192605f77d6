#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::GameObject;
using eng::SortingLayers;
using eng::SpriteRenderer;

// A harness whose render system draws into a recording back end, with a camera at the origin
// (100 pixels per unit) and a sheet "t" of solid sprites.
class DrawFixture : public ::testing::Test {
 protected:
  friend class RandomTree;

  DrawFixture() {
    auto renderer = std::make_unique<rendertest::RecordingRenderer>();
    recorder = renderer.get();
    Render().SetRenderer(std::move(renderer));
    Render().SetDrawEveryFrame(true);
    auto* cam = GameObject::Create("Camera")->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(4.8f);
    auto sheet = std::make_unique<eng::SpriteSheet>("t");
    sheet->Add(rendertest::SolidSprite("t/square", 40, 40, 0xffffffff));
    sheet->Add(rendertest::SolidSprite("t/wide", 40, 20, 0xffffffff, 100, {0, 0.5f}));
    Render().Sprites().AddSheet(std::move(sheet));
  }

  eng::RenderSystem& Render() { return h.GetEngine().Render(); }

  SpriteRenderer* Sprite(const char* name, int layer, int order, eng::Transform* parent = nullptr) {
    auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>("t/square");
    r->SetSortingLayer(layer);
    r->SetSortingOrder(order);
    return r;
  }

  std::vector<std::string> DrawListNames() {
    std::vector<std::string> names;
    for (eng::Renderer* r : Render().CollectDrawList()) names.push_back(r->GetGameObject()->Name());
    return names;
  }

  test::Harness h;
  rendertest::RecordingRenderer* recorder = nullptr;
};

TEST_F(DrawFixture, SortsByLayerThenOrderThenHierarchy) {
  Sprite("fg", SortingLayers::kForeground, -5);
  auto* a = Sprite("a", SortingLayers::kDefault, 0);
  Sprite("bg", SortingLayers::kBackground, 100);
  Sprite("a-child", SortingLayers::kDefault, 0, a->GetTransform());
  Sprite("b", SortingLayers::kDefault, 0);
  Sprite("early", SortingLayers::kDefault, -1);
  Sprite("ui", SortingLayers::kUI, -100);
  EXPECT_EQ(DrawListNames(),
            (std::vector<std::string>{"bg", "early", "a", "a-child", "b", "fg", "ui"}));

  // Hierarchy order follows sibling moves.
  a->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(DrawListNames(),
            (std::vector<std::string>{"bg", "early", "b", "a", "a-child", "fg", "ui"}));
}

TEST_F(DrawFixture, OnlyActiveAndEnabledRenderersDraw) {
  auto* parent = Sprite("parent", SortingLayers::kDefault, 0);
  Sprite("child", SortingLayers::kDefault, 0, parent->GetTransform());
  auto* off = Sprite("disabled", SortingLayers::kDefault, 0);
  auto* hidden = Sprite("inactive", SortingLayers::kDefault, 0);
  auto* gone = Sprite("destroyed", SortingLayers::kDefault, 0);
  off->SetEnabled(false);
  hidden->GetGameObject()->SetActive(false);
  eng::Destroy(gone->GetGameObject());
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"parent", "child"}));

  parent->GetGameObject()->SetActive(false);
  EXPECT_TRUE(DrawListNames().empty());

  parent->GetGameObject()->SetActive(true);
  parent->SetEnabled(false);  // the child still draws
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"child"}));
}

// The render system keeps its renderers in a registry instead of walking the tree each frame.
// These follow what can move a renderer in or out of it, or to another place in the order.

TEST_F(DrawFixture, ParentSwitchingTakesTheSubtreeOutAndBackInPlace) {
  auto* parent = Sprite("parent", SortingLayers::kDefault, 0);
  Sprite("child", SortingLayers::kDefault, 0, parent->GetTransform());
  auto* own = Sprite("own", SortingLayers::kDefault, 0, parent->GetTransform());
  Sprite("after", SortingLayers::kDefault, 0);
  parent->GetGameObject()->SetActive(false);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"after"}));

  // Switched off on its own while its parent was off: it stays off when the parent comes back.
  own->GetGameObject()->SetActive(false);
  parent->GetGameObject()->SetActive(true);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"parent", "child", "after"}));
  own->GetGameObject()->SetActive(true);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"parent", "child", "own", "after"}));
}

TEST_F(DrawFixture, ReparentingMovesTheRendererToItsNewPlace) {
  auto* a = Sprite("a", SortingLayers::kDefault, 0);
  Sprite("b", SortingLayers::kDefault, 0);
  auto* c = Sprite("c", SortingLayers::kDefault, 0);
  auto* hidden = Sprite("hidden", SortingLayers::kDefault, 0);
  hidden->GetGameObject()->SetActive(false);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b", "c"}));

  c->GetTransform()->SetParent(a->GetTransform());
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "c", "b"}));
  a->GetTransform()->SetParent(nullptr);  // already a root: stays
  c->GetTransform()->SetParent(nullptr);  // back at the root, last
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b", "c"}));
  // Under an inactive parent it stops drawing, and draws again once moved out.
  c->GetTransform()->SetParent(hidden->GetTransform());
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b"}));
  c->GetTransform()->SetParent(a->GetTransform());
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "c", "b"}));
  a->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(DrawFixture, TiesKeepHierarchyOrderThroughChanges) {
  auto* a = Sprite("a", SortingLayers::kDefault, 0);
  auto* b = Sprite("b", SortingLayers::kDefault, 0);
  Sprite("b1", SortingLayers::kDefault, 0, b->GetTransform());
  Sprite("b2", SortingLayers::kDefault, 0, b->GetTransform());
  // A second renderer on the same object draws after the first and before the children.
  auto* second = b->GetGameObject()->AddComponent<SpriteRenderer>("t/square");
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b", "b", "b1", "b2"}));
  EXPECT_EQ(Render().CollectDrawList()[2], second);

  // Switched off and on again, it goes back to its place, not to the end.
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b", "b", "b1", "b2"}));
  // A new order takes effect while it is live; back to a tie, hierarchy decides again.
  a->SetSortingOrder(1);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"b", "b", "b1", "b2", "a"}));
  a->SetSortingOrder(0);
  b->SetSortingLayerName("Background");
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"b", "a", "b", "b1", "b2"}));
  b->SetSortingLayer(SortingLayers::kDefault);
  // A clone comes after everything that was there.
  GameObject* clone = eng::Instantiate(b->GetGameObject());
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b", "b", "b1", "b2", clone->Name(),
                                                       clone->Name(), "b1", "b2"}));
}

// A behaviour that destroys an object from its Update, and a renderer that switches another
// one off while drawing.
class DestroyInUpdate : public eng::Behaviour {
 public:
  GameObject* victim = nullptr;
  void Update() override {
    if (victim) eng::Destroy(victim);
    victim = nullptr;
  }
};

class SwitchOffWhileDrawing : public eng::Renderer {
 public:
  eng::Behaviour* target = nullptr;
  int draws = 0;
  void Draw(eng::RenderContext&) override {
    ++draws;
    if (target) target->SetEnabled(false);
  }
};

TEST_F(DrawFixture, DestroyedOrSwitchedOffInTheFrameIsNotDrawn) {
  auto* doomed = Sprite("doomed", SortingLayers::kDefault, 0);
  auto* killer = GameObject::Create("killer")->AddComponent<DestroyInUpdate>();
  killer->victim = doomed->GetGameObject();
  h.Step();
  EXPECT_TRUE(recorder->quads.empty());  // gone at once, freed at the end of the frame
  h.Step();
  EXPECT_TRUE(DrawListNames().empty());

  auto* switcher = GameObject::Create("switcher")->AddComponent<SwitchOffWhileDrawing>();
  auto* later = Sprite("later", SortingLayers::kDefault, 1);
  switcher->target = later;
  h.Step();
  EXPECT_EQ(switcher->draws, 1);
  EXPECT_TRUE(recorder->quads.empty());

  // Freed between frames without a frame in between: the next one does not reach it.
  later->SetEnabled(true);
  switcher->target = nullptr;
  eng::DestroyImmediate(later->GetGameObject());
  h.Step();
  EXPECT_TRUE(recorder->quads.empty());
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"switcher"}));
}

// The draw list after random changes to a small tree, against the plain definition: a depth
// first walk over active objects, enabled renderers, stably sorted by layer and order.
std::vector<eng::Renderer*> WalkedDrawList() {
  std::vector<eng::Renderer*> out;
  std::vector<GameObject*> roots;
  eng::detail::VisitLoadedRoots(
      [](GameObject* root, void* p) {
        static_cast<std::vector<GameObject*>*>(p)->push_back(root);
        return true;
      },
      &roots);
  for (GameObject* root : roots)
    for (auto* r : root->GetComponentsInChildren<eng::Renderer>())
      if (r->Enabled()) out.push_back(r);
  std::stable_sort(out.begin(), out.end(), [](eng::Renderer* a, eng::Renderer* b) {
    return std::pair(a->SortingLayer(), a->SortingOrder()) <
           std::pair(b->SortingLayer(), b->SortingOrder());
  });
  return out;
}

TEST_F(DrawFixture, DeepTreesSortLikeShallowOnes) {
  // Deeper than the packed order holds: the draw list falls back to comparing whole paths.
  eng::Transform* at = nullptr;
  for (int depth = 0; depth < 14; ++depth) {
    auto* r = Sprite("deep", SortingLayers::kDefault, depth % 2, at);
    Sprite("side", SortingLayers::kDefault, depth % 2, at);
    at = r->GetTransform();
  }
  Sprite("last", SortingLayers::kDefault, 0);
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  EXPECT_EQ(DrawListNames().back(), "side");
}

// Random changes to a small tree of sprites, `kinds` of them: the first ten move renderers in
// and out of the draw list and about the hierarchy; three more add and destroy renderers on an
// object beside others and free objects at once.
class RandomTree {
 public:
  RandomTree(DrawFixture& fixture, unsigned seed) : _fixture(fixture), _rng(seed) {
    for (int i = 0; i < 12; ++i) _all.emplace_back(fixture.Sprite("s", SortingLayers::kDefault, 0));
  }
  void Change(int kinds) {
    std::vector<SpriteRenderer*> now;
    for (auto& r : _all)
      if (r.Get()) now.push_back(r.Get());
    if (now.size() < 4) {
      _all.emplace_back(_fixture.Sprite("s", SortingLayers::kDefault, 0));
      return;
    }
    SpriteRenderer* r = now[static_cast<size_t>(Pick(static_cast<int>(now.size())))];
    SpriteRenderer* other = now[static_cast<size_t>(Pick(static_cast<int>(now.size())))];
    GameObject* go = r->GetGameObject();
    switch (Pick(kinds)) {
      case 0:
        go->SetActive(!go->ActiveSelf());
        break;
      case 1:
        r->SetEnabled(!r->Enabled());
        break;
      case 2:
        r->GetTransform()->SetParent(other->GetTransform());
        break;
      case 3:
        r->GetTransform()->SetParent(nullptr);
        break;
      case 4:
        r->GetTransform()->SetSiblingIndex(Pick(4));
        break;
      case 5:
        r->SetSortingOrder(Pick(3));
        break;
      case 6:
        eng::Destroy(go);
        break;
      case 7:
        _all.emplace_back(
            _fixture.Sprite("s", SortingLayers::kDefault, Pick(3), r->GetTransform()));
        break;
      case 8:
        if (GameObject* clone = eng::Instantiate(go, other->GetTransform()))
          _all.emplace_back(clone->GetComponent<SpriteRenderer>());
        break;
      case 9:
        _fixture.h.Step();
        break;  // frees what was destroyed
      case 10:
        _all.emplace_back(go->AddComponent<SpriteRenderer>("t/square"));
        break;
      case 11:
        eng::Destroy(r);  // the renderer alone: the object's later components move up
        break;
      case 12:
        eng::DestroyImmediate(go);
        break;
    }
  }

 private:
  int Pick(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }
  DrawFixture& _fixture;
  std::mt19937 _rng;
  std::vector<eng::Ref<SpriteRenderer>> _all;
};

TEST_F(DrawFixture, RandomChangesKeepTheOrderOfAFullWalk) {
  RandomTree tree(*this, 7);
  for (int step = 0; step < 600; ++step) {
    tree.Change(10);
    ASSERT_EQ(Render().CollectDrawList(), WalkedDrawList()) << "after step " << step;
  }
}

// Several changes between two looks at the order, as between two frames: renderers come, go,
// come back, and are freed (their addresses reused) before the order is brought up to date.
TEST_F(DrawFixture, RandomBatchesOfChangesKeepTheOrderOfAFullWalk) {
  RandomTree tree(*this, 11);
  std::mt19937 batch(3);
  for (int step = 0; step < 400; ++step) {
    for (int n = 1 + static_cast<int>(batch() % 5u); n > 0; --n) tree.Change(13);
    ASSERT_EQ(Render().CollectDrawList(), WalkedDrawList()) << "after step " << step;
  }
}

TEST_F(DrawFixture, RenderersThatComeAndGoAreMergedIntoTheOrder) {
  auto* holder = Sprite("holder", SortingLayers::kDefault, 0);
  std::vector<SpriteRenderer*> balls;
  for (int i = 0; i < 6; ++i)
    balls.push_back(Sprite("ball", SortingLayers::kDefault, i % 2, holder->GetTransform()));
  Sprite("after", SortingLayers::kDefault, 0);
  ASSERT_EQ(Render().CollectDrawList(), WalkedDrawList());
  const int64_t sorts = Render().FullSorts();

  // Switched off and on, added at the end, cloned: each put where it belongs.
  balls[1]->SetEnabled(false);
  balls[4]->GetGameObject()->SetActive(false);
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  balls[1]->SetEnabled(true);
  Sprite("late", SortingLayers::kDefault, 1, holder->GetTransform());
  eng::Instantiate(balls[2]->GetGameObject(), holder->GetTransform());
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  balls[4]->GetGameObject()->SetActive(true);
  balls[0]->GetGameObject()->AddComponent<SpriteRenderer>("t/square");
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  h.Step();
  EXPECT_EQ(Render().FullSorts(), sorts);

  // Freed objects leave gaps: taking them out needs no sort, but the next newcomer does.
  eng::Destroy(balls[3]->GetGameObject());
  h.Step();
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  EXPECT_EQ(Render().FullSorts(), sorts);
  Sprite("newcomer", SortingLayers::kDefault, 0, holder->GetTransform());
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  EXPECT_EQ(Render().FullSorts(), sorts + 1);

  // A new sorting layer or order moves that renderer alone.
  balls[0]->SetSortingOrder(5);
  balls[2]->SetSortingLayer(SortingLayers::kBackground);
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  EXPECT_EQ(Render().FullSorts(), sorts + 1);
  // A move in the hierarchy: everything again.
  balls[5]->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(Render().CollectDrawList(), WalkedDrawList());
  EXPECT_EQ(Render().FullSorts(), sorts + 2);
}

// A headless engine that draws no frames never looks at the order: the changes it keeps for the
// next look stay bounded, and that look still finds everything in its place.
TEST_F(DrawFixture, ChangesPiledUpWithoutALookEndInOrder) {
  auto* a = Sprite("a", SortingLayers::kDefault, 0);
  Sprite("b", SortingLayers::kDefault, 0);
  ASSERT_EQ(Render().CollectDrawList(), WalkedDrawList());
  const int64_t sorts = Render().FullSorts();
  for (int i = 0; i < 5000; ++i) a->SetEnabled(i % 2 == 1);  // ends on
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Render().FullSorts(), sorts + 1);
  a->SetEnabled(false);
  EXPECT_EQ(DrawListNames(), (std::vector<std::string>{"b"}));
}

TEST_F(DrawFixture, QuadsFollowTheDrawOrder) {
  auto* top = Sprite("top", SortingLayers::kDefault, 1);
  auto* bottom = Sprite("bottom", SortingLayers::kDefault, 0);
  top->GetTransform()->SetPosition({1, 0, 0});
  bottom->GetTransform()->SetPosition({-1, 0, 0});
  h.Step();
  ASSERT_EQ(recorder->quads.size(), 2u);
  EXPECT_FLOAT_EQ(recorder->quads[0].dest.x, 270 - 100 - 20);  // bottom first
  EXPECT_FLOAT_EQ(recorder->quads[1].dest.x, 270 + 100 - 20);
}

struct QuadCase {
  const char* name;
  const char* sprite;
  eng::Vec3 position;
  float rotation;
  eng::Vec3 scale;
  bool flipX;
  eng::Rect dest;  // expected
  float angle;
  bool quadFlipX;
  bool quadFlipY;
};

class QuadGeometryTest : public DrawFixture, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(QuadGeometryTest, PlacesTheQuadAroundThePivot) {
  const QuadCase& c = GetParam();
  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>(c.sprite);
  r->GetTransform()->SetPosition(c.position);
  r->GetTransform()->SetLocalRotation(c.rotation);
  r->GetTransform()->SetLocalScale(c.scale);
  r->SetFlipX(c.flipX);
  h.Step();
  ASSERT_EQ(recorder->quads.size(), 1u);
  const eng::QuadDraw& q = recorder->quads[0];
  // Exactly: at 99.999996 pixels per unit a quad a hair off whole pixels is a resampled copy.
  EXPECT_EQ(q.dest.x, c.dest.x);
  EXPECT_EQ(q.dest.y, c.dest.y);
  EXPECT_EQ(q.dest.width, c.dest.width);
  EXPECT_EQ(q.dest.height, c.dest.height);
  EXPECT_NEAR(std::remainder(q.angle - c.angle, 360.0f), 0, 1e-3f) << q.angle;  // a turn is a turn
  EXPECT_EQ(q.flipX, c.quadFlipX);
  EXPECT_EQ(q.flipY, c.quadFlipY);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuadGeometryTest,
    ::testing::Values(QuadCase{"Centred",
                               "t/square",
                               {0, 0, 0},
                               0,
                               {1, 1, 1},
                               false,
                               {250, 460, 40, 40},
                               0,
                               false,
                               false},
                      QuadCase{"Moved",
                               "t/square",
                               {1, 2, 0},
                               0,
                               {1, 1, 1},
                               false,
                               {350, 260, 40, 40},
                               0,
                               false,
                               false},
                      QuadCase{"Scaled",
                               "t/square",
                               {0, 0, 0},
                               0,
                               {2, 0.5f, 1},
                               false,
                               {230, 470, 80, 20},
                               0,
                               false,
                               false},
                      // Pivot at the left edge: the quad starts at the object's position...
                      QuadCase{"LeftPivot",
                               "t/wide",
                               {0, 0, 0},
                               0,
                               {1, 1, 1},
                               false,
                               {270, 470, 40, 20},
                               0,
                               false,
                               false},
                      // ...and a flip mirrors it about the pivot.
                      QuadCase{"LeftPivotFlipped",
                               "t/wide",
                               {0, 0, 0},
                               0,
                               {1, 1, 1},
                               true,
                               {230, 470, 40, 20},
                               0,
                               true,
                               false},
                      // Counter-clockwise in the world is clockwise-negative on screen.
                      QuadCase{"Rotated",
                               "t/square",
                               {0, 0, 0},
                               90,
                               {1, 1, 1},
                               false,
                               {250, 460, 40, 40},
                               -90,
                               false,
                               false},
                      // Turned by any angle, it keeps its own size (not 40 x 39.9999962).
                      QuadCase{"TurnedKeepsItsSize",
                               "t/square",
                               {0, 0, 0},
                               30,
                               {1, 1, 1},
                               false,
                               {250, 460, 40, 40},
                               -30,
                               false,
                               false},
                      // Float noise in the scale is not a scale: drawn at the texture's size.
                      QuadCase{"AHairUnderItsSize",
                               "t/square",
                               {0, 0, 0},
                               0,
                               {0.9999999f, 1.0000001f, 1},
                               false,
                               {250, 460, 40, 40},
                               0,
                               false,
                               false},
                      // Between pixels, it moves to the nearest whole one.
                      QuadCase{"BetweenPixels",
                               "t/square",
                               {0.123f, 0.456f, 0},
                               0,
                               {1, 1, 1},
                               false,
                               {262, 414, 40, 40},
                               0,
                               false,
                               false},
                      // Really scaled (a tween growing it), its edges land on whole pixels.
                      QuadCase{"GrownBetweenPixels",
                               "t/square",
                               {0.123f, 0, 0},
                               0,
                               {1.2625f, 1.2625f, 1},
                               false,
                               {257, 455, 51, 50},
                               0,
                               false,
                               false},
                      // A negative scale is a mirror: a half turn and a vertical flip.
                      QuadCase{"MirroredByScale",
                               "t/square",
                               {0, 0, 0},
                               0,
                               {-1, 1, 1},
                               false,
                               {250, 460, 40, 40},
                               -180,
                               false,
                               true}),
    test::RowName());

TEST_F(DrawFixture, OffScreenSpritesAreCulled) {
  Sprite("far", SortingLayers::kDefault, 0)->GetTransform()->SetPosition({10, 0, 0});
  Sprite("near", SortingLayers::kDefault, 0)
      ->GetTransform()
      ->SetPosition({2.8f, 0, 0});  // partly visible
  h.Step();
  EXPECT_EQ(recorder->quads.size(), 1u);
}

TEST_F(DrawFixture, MissingSpriteDrawsNothingAndLogsOnce) {
  test::LogCapture log;
  GameObject::Create("ghost")->AddComponent<SpriteRenderer>("t/nothing");
  GameObject::Create("ghost2")->AddComponent<SpriteRenderer>("t/nothing");
  GameObject::Create("badId")->AddComponent<SpriteRenderer>("no-slash");
  h.Step(3);
  EXPECT_TRUE(recorder->quads.empty());
  EXPECT_EQ(log.Count("t/nothing"), 1);
  EXPECT_EQ(log.Count("no-slash"), 1);
}

TEST_F(DrawFixture, SpriteTexturesAreMadeOnceAndRemadeForANewBackEnd) {
  Sprite("a", SortingLayers::kDefault, 0);
  Sprite("b", SortingLayers::kDefault, 0);
  h.Step(3);
  EXPECT_EQ(recorder->TextureCount(), 1);  // both draw the same sprite

  auto next = std::make_unique<rendertest::RecordingRenderer>();
  auto* second = next.get();
  Render().SetRenderer(std::move(next));
  h.Step();
  EXPECT_EQ(second->TextureCount(), 1);
  EXPECT_EQ(second->quads.size(), 2u);
}

TEST_F(DrawFixture, NoCameraClearsAndDrawsNothing) {
  eng::Destroy(eng::Camera::Main()->GetGameObject());
  Sprite("a", SortingLayers::kDefault, 0);
  h.Step();
  EXPECT_EQ(recorder->frames, 1);
  EXPECT_TRUE(recorder->quads.empty());
  EXPECT_EQ(recorder->clearColor, eng::Color::Black());
}

TEST_F(DrawFixture, OverlaysDrawAfterTheWorldByOrder) {
  std::vector<std::string> calls;
  Sprite("a", SortingLayers::kUI, 1000);
  Render().AddOverlay(5, [&](eng::IRenderer& r) {
    calls.push_back("five after " + std::to_string(r.TextureCount()));
  });
  auto early = Render().AddOverlay(-1, [&](eng::IRenderer&) { calls.push_back("minus one"); });
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"minus one", "five after 1"}));
  Render().RemoveOverlay(early);
  calls.clear();
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"five after 1"}));
}

TEST(SortingLayersTest, NamesAndAddedLayers) {
  test::Harness h;
  SortingLayers& layers = SortingLayers::Current();
  EXPECT_EQ(layers.IndexOf("Background"), SortingLayers::kBackground);
  EXPECT_EQ(layers.IndexOf("Default"), SortingLayers::kDefault);
  EXPECT_EQ(layers.IndexOf("UI"), SortingLayers::kUI);
  EXPECT_EQ(layers.IndexOf("Nope"), -1);
  EXPECT_EQ(layers.Add("Popups"), 4);
  EXPECT_EQ(layers.Add("Popups"), 4);

  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(r->SortingLayerName(), "Default");
  EXPECT_TRUE(r->SetSortingLayerName("Popups"));
  EXPECT_EQ(r->SortingLayer(), 4);
  test::LogCapture log;
  EXPECT_FALSE(r->SetSortingLayerName("Nope"));
  EXPECT_EQ(r->SortingLayer(), 4);
  EXPECT_TRUE(log.Contains("Nope"));
}

TEST(SortingLayersTest, EachEngineStartsFromTheDefaults) {
  {
    test::Harness h;
    SortingLayers::Current().Add("Extra");
  }
  test::Harness h;
  EXPECT_EQ(SortingLayers::Current().IndexOf("Extra"), -1);
  EXPECT_EQ(SortingLayers::Current().Count(), 4);
}

TEST_F(DrawFixture, HitTestUsesTheSpriteAlphaThroughTheTransform) {
  // The left half of a 40x40 sprite is opaque.
  std::vector<uint8_t> px(40 * 40 * 4, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x)
      px[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4 + 3] = 255;
  auto sheet = std::make_unique<eng::SpriteSheet>("hit");
  sheet->Add(std::make_unique<eng::Sprite>("hit/half", 40, 40, 100.0f, eng::Vec2{0.5f, 0.5f},
                                           std::move(px)));
  Render().Sprites().AddSheet(std::move(sheet));
  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>("hit/half");
  r->GetTransform()->SetPosition({1, 1, 0});
  EXPECT_TRUE(r->HitTest({0.9f, 1}));
  EXPECT_FALSE(r->HitTest({1.1f, 1}));
  EXPECT_FALSE(r->HitTest({0.5f, 1}));  // outside the sprite
  r->SetFlipX(true);
  EXPECT_FALSE(r->HitTest({0.9f, 1}));
  EXPECT_TRUE(r->HitTest({1.1f, 1}));
  r->SetFlipX(false);
  r->GetTransform()->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(r->HitTest({0.7f, 1}));
  eng::Rect b = r->WorldBounds();
  EXPECT_NEAR(b.x, 0.6f, 1e-4f);
  EXPECT_NEAR(b.width, 0.8f, 1e-4f);
}

}  // namespace
