#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/Harness.h"

namespace {

using eng::GameObject;
using eng::Vec3;

::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  if (std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                       << "," << b.z << ")";
}

struct WorldCase {
  const char* name;
  Vec3 parentPos;
  float parentRot;
  Vec3 parentScale;
  Vec3 childLocal;
  Vec3 expectedWorld;
};

class TransformWorldTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(TransformWorldTest, ChildWorldPositionComposesWithItsParent) {
  test::Harness h;
  const auto& c = GetParam();
  auto* parent = GameObject::Create("P");
  parent->transform()->SetLocalPosition(c.parentPos);
  parent->transform()->SetLocalRotation(c.parentRot);
  parent->transform()->SetLocalScale(c.parentScale);
  auto* child = GameObject::Create("C", parent->transform());
  child->transform()->SetLocalPosition(c.childLocal);
  EXPECT_TRUE(Near(child->transform()->position(), c.expectedWorld));
  EXPECT_TRUE(Near(child->transform()->InverseTransformPoint(child->transform()->position()), {0, 0, 0}));
  child->transform()->SetPosition({5, 6, 7});
  EXPECT_TRUE(Near(child->transform()->position(), {5, 6, 7}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformWorldTest,
                         ::testing::Values(WorldCase{"identity", {}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                                           WorldCase{"moved", {10, 0, 1}, 0, {1, 1, 1}, {1, 2, 0}, {11, 2, 1}},
                                           WorldCase{"rotated", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                                           WorldCase{"scaled", {1, 1, 0}, 0, {2, 3, 1}, {1, 1, 0}, {3, 4, 0}},
                                           WorldCase{"all", {1, 0, 0}, 180, {2, 2, 1}, {1, 0, 0}, {-1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformTest, SetParentKeepsWorldOrLocal) {
  test::Harness h;
  auto* a = GameObject::Create("A");
  a->transform()->SetLocalPosition({10, 0, 0});
  a->transform()->SetLocalRotation(30);
  a->transform()->SetLocalScale({2, 2, 1});
  auto* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({1, 2, 0});
  b->transform()->SetLocalRotation(45);

  b->transform()->SetParent(a->transform(), true);
  EXPECT_TRUE(Near(b->transform()->position(), {1, 2, 0}));
  EXPECT_NEAR(b->transform()->rotation(), 45, 1e-4);
  EXPECT_TRUE(Near(b->transform()->lossyScale(), {1, 1, 1}));

  b->transform()->SetParent(nullptr, false);
  b->transform()->SetParent(a->transform(), false);
  Vec3 local = b->transform()->localPosition();
  EXPECT_TRUE(Near(b->transform()->position(), a->transform()->TransformPoint(local)));
  EXPECT_EQ(b->transform()->parent(), a->transform());
  EXPECT_EQ(h.scene()->rootCount(), 1);
}

TEST(TransformTest, RefusesCyclesAndKeepsChildOrder) {
  test::Harness h;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a->transform());
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  auto* c = GameObject::Create("C", a->transform());
  auto* d = GameObject::Create("D", a->transform());
  EXPECT_EQ(a->transform()->GetChild(0), b->transform());
  d->transform()->SetSiblingIndex(0);
  EXPECT_EQ(a->transform()->GetChild(0), d->transform());
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
  d->transform()->SetAsLastSibling();
  EXPECT_EQ(a->transform()->GetChild(2), d->transform());
  EXPECT_EQ(a->transform()->Find("C"), c->transform());
  EXPECT_EQ(a->transform()->Find("Nope"), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisables) {
  test::Harness h;
  struct Flag : eng::Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  auto* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* go = GameObject::Create("Go");
  auto* flag = go->AddComponent<Flag>();
  go->transform()->SetParent(hidden->transform());
  EXPECT_EQ(flag->disables, 1);
  go->transform()->SetParent(nullptr);
  EXPECT_EQ(flag->enables, 2);
}

// --- instantiate ---------------------------------------------------------------------------

struct Linker : eng::Behaviour {
  int value = 0;
  eng::Ref<eng::Transform> inside;
  eng::Ref<GameObject> outside;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(InstantiateTest, ClonesStateAndRedirectsReferencesInsideTheTree) {
  test::Harness h;
  auto* external = GameObject::Create("External");
  auto* root = GameObject::Create("Root");
  root->SetTag("Enemy");
  root->SetLayer(5);
  auto* child = GameObject::Create("Child", root->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  auto* link = root->AddComponent<Linker>();
  link->value = 42;
  link->inside = child->transform();
  link->outside = external;

  GameObject* clone = eng::Instantiate(root);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, root);
  EXPECT_EQ(clone->name(), "Root(Clone)");
  EXPECT_EQ(clone->tag(), "Enemy");
  EXPECT_EQ(clone->layer(), 5);
  auto* copy = clone->GetComponent<Linker>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 42);
  EXPECT_EQ(copy->awakes, link->awakes + 1) << "the clone copies the count, then wakes on its own";
  ASSERT_TRUE(copy->inside);
  EXPECT_EQ(copy->inside.Get(), clone->transform()->GetChild(0)) << "inside references point into the clone";
  EXPECT_EQ(copy->outside.Get(), external) << "outside references are kept";
  EXPECT_EQ(link->inside.Get(), child->transform()) << "the original is untouched";

  copy->value = 7;
  EXPECT_EQ(link->value, 42);
  eng::Destroy(clone);
  h.Step();
  EXPECT_TRUE(link->inside) << "destroying the clone leaves the original alive";
}

struct PlaceCase {
  const char* name;
  bool withParent;
  bool worldPositionStays;
  Vec3 expectedWorld;
};

class InstantiatePlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(InstantiatePlacementTest, PlacesTheClone) {
  test::Harness h;
  const auto& c = GetParam();
  auto* original = GameObject::Create("O");
  original->transform()->SetLocalPosition({1, 2, 0});
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  GameObject* clone = eng::Instantiate(original, c.withParent ? parent->transform() : nullptr, c.worldPositionStays);
  EXPECT_TRUE(Near(clone->transform()->position(), c.expectedWorld));
  EXPECT_EQ(clone->transform()->parent(), c.withParent ? parent->transform() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstantiatePlacementTest,
                         ::testing::Values(PlaceCase{"root", false, false, {1, 2, 0}},
                                           PlaceCase{"parentLocal", true, false, {11, 2, 0}},
                                           PlaceCase{"parentWorld", true, true, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstantiateTest, AtPositionAndRotationBeforeItWakes) {
  test::Harness h;
  struct Where : eng::Behaviour {
    Vec3 atAwake;
    void Awake() override { atAwake = transform()->position(); }
  };
  auto* original = GameObject::Create("O");
  original->AddComponent<Where>();
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({5, 5, 0});
  GameObject* clone = eng::Instantiate(original, Vec3{3, 4, 0}, 90.f, parent->transform());
  EXPECT_TRUE(Near(clone->transform()->position(), {3, 4, 0}));
  EXPECT_NEAR(clone->transform()->rotation(), 90, 1e-4);
  EXPECT_TRUE(Near(clone->GetComponent<Where>()->atAwake, {3, 4, 0}));
  EXPECT_TRUE(original->activeSelf());
}

TEST(InstantiateTest, ComponentFormGivesTheClonesCounterpart) {
  test::Harness h;
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", root->transform());
  child->AddComponent<Linker>()->value = 3;
  auto* clone = eng::Instantiate(child->GetComponent<Linker>());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, child->GetComponent<Linker>());
  EXPECT_EQ(clone->value, 3);
  EXPECT_EQ(clone->gameObject()->transform()->parent(), nullptr);
}

TEST(InstantiateTest, InactiveOriginalGivesAnInactiveClone) {
  test::Harness h;
  auto* original = GameObject::Create("O");
  original->AddComponent<Linker>();
  original->SetActive(false);
  GameObject* clone = eng::Instantiate(original);
  const int copied = original->GetComponent<Linker>()->awakes;
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_EQ(clone->GetComponent<Linker>()->awakes, copied) << "an inactive clone does not wake";
  clone->SetActive(true);
  EXPECT_EQ(clone->GetComponent<Linker>()->awakes, copied + 1);
}

// --- finds -----------------------------------------------------------------------------------

struct IMarker {
  virtual ~IMarker() = default;
  virtual int Id() const = 0;
};
struct Marked : eng::Behaviour, IMarker {
  int id = 0;
  int Id() const override { return id; }
};

TEST(FindTest, FindsWalkLoadedScenesInHierarchyOrder) {
  test::Harness h;
  auto* a = GameObject::Create("A");
  auto* hidden = GameObject::Create("Hidden", a->transform());
  hidden->SetActive(false);
  hidden->AddComponent<Marked>()->id = 1;
  auto* b = GameObject::Create("B");
  b->AddComponent<Marked>()->id = 2;
  b->SetTag("Player");

  EXPECT_EQ(eng::FindObjectOfType<Marked>()->id, 2);
  EXPECT_EQ(eng::FindObjectOfType<Marked>(true)->id, 1);
  EXPECT_EQ(eng::FindObjectsOfType<Marked>(true).size(), 2u);
  EXPECT_EQ(eng::FindObjectsOfType<Marked>(false).size(), 1u);
  EXPECT_EQ(eng::FindObjectOfType<IMarker>(true)->Id(), 1) << "finds by interface";
  EXPECT_EQ(a->GetComponentInChildren<Marked>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Marked>(true)->id, 1);
  EXPECT_EQ(hidden->GetComponentInParent<eng::Transform>(true), hidden->transform());
  EXPECT_EQ(eng::FindWithTag("Player"), b);
  EXPECT_EQ(eng::FindGameObject("A/Hidden"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(eng::FindGameObject("B"), b);

  h.engine().scenes().CreateScene("Other");
  eng::Scene* other = h.engine().scenes().GetSceneByName("Other");
  h.engine().scenes().SetActiveScene(other);
  GameObject::Create("InOther")->AddComponent<Marked>()->id = 3;
  EXPECT_EQ(eng::FindObjectsOfType<IMarker>().size(), 2u);
}

// --- scenes ----------------------------------------------------------------------------------

TEST(SceneTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
  test::Harness h;
  auto& scenes = h.engine().scenes();
  scenes.Register("Menu", [](eng::Scene&) { GameObject::Create("MenuRoot"); });
  scenes.Register("Level", [](eng::Scene&) { GameObject::Create("LevelRoot"); });
  auto* keeper = GameObject::Create("Keeper");
  auto* doomed = GameObject::Create("Doomed");
  eng::Ref<GameObject> doomedRef(doomed);
  eng::DontDestroyOnLoad(keeper);

  ASSERT_TRUE(scenes.LoadScene("Menu"));
  EXPECT_FALSE(doomedRef);
  EXPECT_NE(eng::FindGameObject("Keeper"), nullptr);
  EXPECT_NE(eng::FindGameObject("MenuRoot"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Menu");

  ASSERT_TRUE(scenes.LoadScene("Level", eng::LoadSceneMode::Additive));
  EXPECT_NE(eng::FindGameObject("MenuRoot"), nullptr);
  EXPECT_NE(eng::FindGameObject("LevelRoot"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Menu") << "an additive load leaves the active scene";
  EXPECT_EQ(scenes.sceneCount(), 2);

  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_EQ(scenes.sceneCount(), 2);
}

TEST(SceneTest, LoadAskedInsideAFrameAppliesAtItsEnd) {
  test::Harness h;
  auto& scenes = h.engine().scenes();
  scenes.Register("Next", [](eng::Scene&) { GameObject::Create("NextRoot"); });
  struct Loader : eng::Behaviour {
    bool sawNextDuringFrame = true;
    void Update() override {
      Engine().scenes().LoadScene("Next");
      sawNextDuringFrame = eng::FindGameObject("NextRoot") != nullptr;
    }
    static eng::Engine& Engine() { return eng::Engine::Get(); }
  };
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  eng::Ref<Loader> ref(loader);
  h.Step();
  EXPECT_FALSE(ref) << "the old scene went away with the loader";
  EXPECT_NE(eng::FindGameObject("NextRoot"), nullptr);
}

TEST(SceneTest, AsyncLoadReportsProgressAndCompletesOnALaterFrame) {
  test::Harness h;
  auto& scenes = h.engine().scenes();
  scenes.Register("Big", [](eng::Scene&) { GameObject::Create("BigRoot"); });
  auto op = scenes.LoadSceneAsync("Big", eng::LoadSceneMode::Additive, 3);
  int completions = 0;
  op->OnCompleted([&](eng::AsyncOperation& o) {
    ++completions;
    EXPECT_TRUE(o.succeeded());
  });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(eng::FindGameObject("BigRoot"), nullptr) << "never inside the request";
  std::vector<float> progress;
  while (!op->isDone() && progress.size() < 10) {
    h.Step();
    progress.push_back(op->progress());
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_GT(progress.size(), 1u);
  EXPECT_NE(eng::FindGameObject("BigRoot"), nullptr);

  auto missing = scenes.LoadSceneAsync("Missing");
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->succeeded());
}

}  // namespace
