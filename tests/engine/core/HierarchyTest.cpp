/*
 * Drives the object tree through a headless harness and checks transform maths, reparenting,
 * cloning, finds and scene changes. Each test builds its own Harness first, because
 * GameObject::Create places objects in that engine's active scene. Destruction is watched through
 * eng::Ref, which turns false once its target is gone, where a raw pointer would dangle. Pose,
 * clone placement and unload behaviour are table-driven, so a new case is usually one more row
 * with its expected result. Destroy and loads asked for during a frame take effect at the frame's
 * end, so those tests call Step before looking at the outcome.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::GameObject;
using eng::Vec3;

::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  // The comparison is strict and per axis. A NaN on any axis makes its test false, so a broken
  // transform fails here instead of passing as close.
  if (std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x
                                       << "," << b.y << "," << b.z << ")";
}

// One parent pose and one child offset, with the world position they must give. Rotation is a
// single angle in degrees that turns x towards y.
struct WorldCase {
  const char* name;
  Vec3 parentPos;
  float parentRot;
  Vec3 parentScale;
  Vec3 childLocal;
  Vec3 expectedWorld;
};

class TransformWorldTest : public ::testing::TestWithParam<WorldCase> {};

// Checks both directions of the conversion: local values composed up to a world position, then a
// world position written back through the parent. The scales in the table have no zero axis, which
// the inverse direction needs.
TEST_P(TransformWorldTest, ChildWorldPositionComposesWithItsParent) {
  test::Harness h;
  const auto& c = GetParam();
  auto* parent = GameObject::Create("P");
  parent->GetTransform()->SetLocalPosition(c.parentPos);
  parent->GetTransform()->SetLocalRotation(c.parentRot);
  parent->GetTransform()->SetLocalScale(c.parentScale);
  auto* child = GameObject::Create("C", parent->GetTransform());
  child->GetTransform()->SetLocalPosition(c.childLocal);
  EXPECT_TRUE(Near(child->GetTransform()->Position(), c.expectedWorld));
  // A transform's own world position is the origin of its local space, whatever the parent does,
  // so one expected value serves all rows.
  EXPECT_TRUE(Near(child->GetTransform()->InverseTransformPoint(child->GetTransform()->Position()),
                   {0, 0, 0}));
  // SetPosition takes world coordinates, so the child's local position has to be solved through
  // the parent. In the "scaled" row it becomes ((5-1)/2, (6-1)/3, 7), or about (2, 1.67, 7).
  child->GetTransform()->SetPosition({5, 6, 7});
  EXPECT_TRUE(Near(child->GetTransform()->Position(), {5, 6, 7}));
}

// The rows fix the order as scale, then rotate, then move. In "all", (1,0,0) is scaled to (2,0,0),
// turned 180 degrees to (-2,0,0), then moved by (1,0,0) to (-1,0,0). Moving before turning would
// give a different answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformWorldTest,
    ::testing::Values(WorldCase{"identity", {}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                      WorldCase{"moved", {10, 0, 1}, 0, {1, 1, 1}, {1, 2, 0}, {11, 2, 1}},
                      WorldCase{"rotated", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      WorldCase{"scaled", {1, 1, 0}, 0, {2, 3, 1}, {1, 1, 0}, {3, 4, 0}},
                      WorldCase{"all", {1, 0, 0}, 180, {2, 2, 1}, {1, 0, 0}, {-1, 0, 0}}),
    test::RowName());

TEST(TransformTest, SetParentKeepsWorldOrLocal) {
  test::Harness h;
  auto* a = GameObject::Create("A");
  a->GetTransform()->SetLocalPosition({10, 0, 0});
  a->GetTransform()->SetLocalRotation(30);
  a->GetTransform()->SetLocalScale({2, 2, 1});
  auto* b = GameObject::Create("B");
  b->GetTransform()->SetLocalPosition({1, 2, 0});
  b->GetTransform()->SetLocalRotation(45);

  // With true the world pose must survive, so the local values absorb the new parent: b's local
  // rotation becomes 45-30 = 15 degrees and its x and y scale become 0.5, which the parent's 2
  // brings back to 1.
  b->GetTransform()->SetParent(a->GetTransform(), true);
  EXPECT_TRUE(Near(b->GetTransform()->Position(), {1, 2, 0}));
  EXPECT_NEAR(b->GetTransform()->Rotation(), 45, 1e-4);
  EXPECT_TRUE(Near(b->GetTransform()->LossyScale(), {1, 1, 1}));

  // Both calls pass false, so b keeps its local numbers while the space they are read in changes.
  // After the second call its world position must be those same numbers run through a's transform.
  b->GetTransform()->SetParent(nullptr, false);
  b->GetTransform()->SetParent(a->GetTransform(), false);
  Vec3 local = b->GetTransform()->LocalPosition();
  EXPECT_TRUE(Near(b->GetTransform()->Position(), a->GetTransform()->TransformPoint(local)));
  EXPECT_EQ(b->GetTransform()->Parent(), a->GetTransform());
  // A parented object leaves the scene's root list, so a is the one root left.
  EXPECT_EQ(h.GetScene()->RootCount(), 1);
}

TEST(TransformTest, RefusesCyclesAndKeepsChildOrder) {
  test::Harness h;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a->GetTransform());
  // b is already a's child, so this would close a loop and any walk up the parents would never
  // end. The call is refused and a stays a root.
  a->GetTransform()->SetParent(b->GetTransform());
  EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
  auto* c = GameObject::Create("C", a->GetTransform());
  auto* d = GameObject::Create("D", a->GetTransform());
  EXPECT_EQ(a->GetTransform()->GetChild(0), b->GetTransform());
  // The order goes from B, C, D to D, B, C, which pushes C to index 2. SetAsLastSibling then gives
  // B, C, D again, with D at index 2.
  d->GetTransform()->SetSiblingIndex(0);
  EXPECT_EQ(a->GetTransform()->GetChild(0), d->GetTransform());
  EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 2);
  d->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(a->GetTransform()->GetChild(2), d->GetTransform());
  EXPECT_EQ(a->GetTransform()->Find("C"), c->GetTransform());
  EXPECT_EQ(a->GetTransform()->Find("Nope"), nullptr);
}

// Activity in the hierarchy depends on the ancestors too, so a reparent alone has to fire
// OnDisable and OnEnable, with no SetActive call on the object that moves.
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
  go->GetTransform()->SetParent(hidden->GetTransform());
  EXPECT_EQ(flag->disables, 1);
  go->GetTransform()->SetParent(nullptr);
  // The first enable came from AddComponent on the active object, the second from leaving the
  // hidden parent.
  EXPECT_EQ(flag->enables, 2);
}

// --- instantiate ---------------------------------------------------------------------------

struct Linker : eng::Behaviour {
  int value = 0;
  // Points at a transform within the cloned tree, so the clone must redirect it to its own child.
  eng::Ref<eng::Transform> inside;
  // Points at an object outside the cloned tree, so the clone must keep the same target.
  eng::Ref<GameObject> outside;
  // Copied like any other field, so a clone starts from the original's count and not from zero.
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// Covers what a deep copy must get right: plain fields, tag and layer are copied, references
// within the tree are remapped, references out of it are kept, and the two trees share no state
// afterwards.
TEST(InstantiateTest, ClonesStateAndRedirectsReferencesInsideTheTree) {
  test::Harness h;
  auto* external = GameObject::Create("External");
  auto* root = GameObject::Create("Root");
  root->SetTag("Enemy");
  root->SetLayer(5);
  auto* child = GameObject::Create("Child", root->GetTransform());
  child->GetTransform()->SetLocalPosition({1, 0, 0});
  auto* link = root->AddComponent<Linker>();
  link->value = 42;
  link->inside = child->GetTransform();
  link->outside = external;

  GameObject* clone = eng::Instantiate(root);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, root);
  EXPECT_EQ(clone->Name(), "Root(Clone)");
  EXPECT_EQ(clone->Tag(), "Enemy");
  EXPECT_EQ(clone->Layer(), 5);
  auto* copy = clone->GetComponent<Linker>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 42);
  // The original woke once, so the clone copies 1 and its own Awake makes it 2.
  EXPECT_EQ(copy->awakes, link->awakes + 1) << "the clone copies the count, then wakes on its own";
  ASSERT_TRUE(copy->inside);
  EXPECT_EQ(copy->inside.Get(), clone->GetTransform()->GetChild(0))
      << "inside references point into the clone";
  EXPECT_EQ(copy->outside.Get(), external) << "outside references are kept";
  EXPECT_EQ(link->inside.Get(), child->GetTransform()) << "the original is untouched";

  // Writing to the copy and then destroying it shows that neither its fields nor its child are
  // shared with the original. Step is needed because Destroy is carried out at the end of the
  // frame.
  copy->value = 7;
  EXPECT_EQ(link->value, 42);
  eng::Destroy(clone);
  h.Step();
  EXPECT_TRUE(link->inside) << "destroying the clone leaves the original alive";
}

// The flags mirror the parent and worldPositionStays arguments of Instantiate; the original sits
// at (1,2,0) and the parent at (10,0,0).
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
  original->GetTransform()->SetLocalPosition({1, 2, 0});
  auto* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  GameObject* clone = eng::Instantiate(original, c.withParent ? parent->GetTransform() : nullptr,
                                       c.worldPositionStays);
  EXPECT_TRUE(Near(clone->GetTransform()->Position(), c.expectedWorld));
  EXPECT_EQ(clone->GetTransform()->Parent(), c.withParent ? parent->GetTransform() : nullptr);
}

// In "parentLocal" the original's (1,2,0) is read as an offset from the parent, giving (11,2,0).
// In "parentWorld" the world position stays (1,2,0), so the clone's local position has to be
// (-9,2,0).
INSTANTIATE_TEST_SUITE_P(Cases, InstantiatePlacementTest,
                         ::testing::Values(PlaceCase{"root", false, false, {1, 2, 0}},
                                           PlaceCase{"parentLocal", true, false, {11, 2, 0}},
                                           PlaceCase{"parentWorld", true, true, {1, 2, 0}}),
                         test::RowName());

TEST(InstantiateTest, AtPositionAndRotationBeforeItWakes) {
  test::Harness h;
  struct Where : eng::Behaviour {
    // Records the position as Awake sees it, which shows whether the clone was placed before or
    // after it woke.
    Vec3 atAwake;
    void Awake() override { atAwake = GetTransform()->Position(); }
  };
  auto* original = GameObject::Create("O");
  original->AddComponent<Where>();
  auto* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition({5, 5, 0});
  // The position and angle are in world space even with a parent: the clone lands on (3,4,0), not
  // on (8,9,0), which adding the parent's (5,5,0) would give.
  GameObject* clone = eng::Instantiate(original, Vec3{3, 4, 0}, 90.f, parent->GetTransform());
  EXPECT_TRUE(Near(clone->GetTransform()->Position(), {3, 4, 0}));
  EXPECT_NEAR(clone->GetTransform()->Rotation(), 90, 1e-4);
  EXPECT_TRUE(Near(clone->GetComponent<Where>()->atAwake, {3, 4, 0}));
  // Delaying the clone's Awake until it is placed must not leave the original switched off.
  EXPECT_TRUE(original->ActiveSelf());
}

TEST(InstantiateTest, ComponentFormGivesTheClonesCounterpart) {
  test::Harness h;
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", root->GetTransform());
  child->AddComponent<Linker>()->value = 3;
  // Passing a component clones the object that owns it and returns the matching component of the
  // clone. Only Child is copied, and without a parent argument the clone becomes a root and does
  // not join Root.
  auto* clone = eng::Instantiate(child->GetComponent<Linker>());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, child->GetComponent<Linker>());
  EXPECT_EQ(clone->value, 3);
  EXPECT_EQ(clone->GetGameObject()->GetTransform()->Parent(), nullptr);
}

// Holds what can't be copied, so a clone leaves it out.
struct Unique : eng::Behaviour {
  // A unique_ptr member deletes the copy constructor, which is what makes this component
  // impossible to clone.
  std::unique_ptr<int> box = std::make_unique<int>(1);
};
struct Other : eng::Behaviour {};

// Wraps one overload of the component form of Instantiate for both component types, so the same
// checks run on each overload.
struct ComponentFormCase {
  const char* name;
  std::function<Linker*(const Linker*)> cloneLinker;
  std::function<Unique*(const Unique*)> cloneUnique;
};

class InstantiateComponentTest : public ::testing::TestWithParam<ComponentFormCase> {};

// Unique is added first on purpose. The original holds Unique, Linker, Other, but the clone holds
// just Linker, Other, so a counterpart looked up by its position in the original would be off by
// one and land on Other.
TEST_P(InstantiateComponentTest, ComponentsThatCannotBeCopiedAreLeftOutAndNotCounted) {
  test::Harness h;
  test::LogCapture logs;
  const auto& c = GetParam();
  auto* original = GameObject::Create("O");
  auto* unique = original->AddComponent<Unique>();
  auto* linker = original->AddComponent<Linker>();
  original->AddComponent<Other>();
  linker->value = 5;

  Linker* copy = c.cloneLinker(linker);
  ASSERT_NE(copy, nullptr);
  GameObject* clone = copy->GetGameObject();
  ASSERT_NE(clone, original);
  EXPECT_EQ(copy, clone->GetComponent<Linker>()) << "the counterpart of the component asked for";
  EXPECT_EQ(copy->value, 5);
  EXPECT_EQ(clone->GetComponent<Unique>(), nullptr);
  // Leaving out one component must not stop the copying of those after it.
  EXPECT_NE(clone->GetComponent<Other>(), nullptr);
  EXPECT_GE(logs.Count(eng::LogLevel::Warning, "cannot be copied"), 1);

  // This makes a second clone. The object can still be copied, but the requested component has no
  // counterpart there, so callers must be ready for null.
  EXPECT_EQ(c.cloneUnique(unique), nullptr) << "nothing to return for a component that is left out";
}

INSTANTIATE_TEST_SUITE_P(
    Overloads, InstantiateComponentTest,
    ::testing::Values(ComponentFormCase{"InPlace",
                                        [](const Linker* l) { return eng::Instantiate(l); },
                                        [](const Unique* u) { return eng::Instantiate(u); }},
                      ComponentFormCase{"AtPosition",
                                        [](const Linker* l) {
                                          return eng::Instantiate(l, Vec3{1, 2, 0}, 0.f);
                                        },
                                        [](const Unique* u) {
                                          return eng::Instantiate(u, Vec3{1, 2, 0}, 0.f);
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// The original woke before it was switched off, so its count is 1. The clone copies that 1, stays
// at it while inactive, and reaches 2 on its first activation.
TEST(InstantiateTest, InactiveOriginalGivesAnInactiveClone) {
  test::Harness h;
  auto* original = GameObject::Create("O");
  original->AddComponent<Linker>();
  original->SetActive(false);
  GameObject* clone = eng::Instantiate(original);
  const int copied = original->GetComponent<Linker>()->awakes;
  EXPECT_FALSE(clone->ActiveSelf());
  EXPECT_EQ(clone->GetComponent<Linker>()->awakes, copied) << "an inactive clone does not wake";
  clone->SetActive(true);
  EXPECT_EQ(clone->GetComponent<Linker>()->awakes, copied + 1);
}

// --- finds -----------------------------------------------------------------------------------

struct IMarker {
  // A plain interface with no tie to Behaviour, used to show that finds also match types that are
  // not components themselves.
  virtual ~IMarker() = default;
  virtual int Id() const = 0;
};
struct Marked : eng::Behaviour, IMarker {
  int id = 0;
  int Id() const override { return id; }
};

// The inactive match comes first in hierarchy order and the active one second, so the id returned
// tells both whether inactive objects were skipped and which way the walk went.
TEST(FindTest, FindsWalkLoadedScenesInHierarchyOrder) {
  test::Harness h;
  auto* a = GameObject::Create("A");
  auto* hidden = GameObject::Create("Hidden", a->GetTransform());
  hidden->SetActive(false);
  hidden->AddComponent<Marked>()->id = 1;
  auto* b = GameObject::Create("B");
  b->AddComponent<Marked>()->id = 2;
  b->SetTag("Player");

  EXPECT_EQ(eng::FindObjectOfType<Marked>()->id, 2);
  // Hidden sits under A, the first root, so it is reached before B once inactive objects count.
  EXPECT_EQ(eng::FindObjectOfType<Marked>(true)->id, 1);
  EXPECT_EQ(eng::FindObjectsOfType<Marked>(true).size(), 2u);
  EXPECT_EQ(eng::FindObjectsOfType<Marked>(false).size(), 1u);
  EXPECT_EQ(eng::FindObjectOfType<IMarker>(true)->Id(), 1) << "finds by interface";
  EXPECT_EQ(a->GetComponentInChildren<Marked>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Marked>(true)->id, 1);
  // The search upwards begins with the object itself, so Hidden gives its own Transform and not
  // A's.
  EXPECT_EQ(hidden->GetComponentInParent<eng::Transform>(true), hidden->GetTransform());
  EXPECT_EQ(eng::FindWithTag("Player"), b);
  EXPECT_EQ(eng::FindGameObject("A/Hidden"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(eng::FindGameObject("B"), b);

  h.GetEngine().Scenes().CreateScene("Other");
  eng::Scene* other = h.GetEngine().Scenes().GetSceneByName("Other");
  // Create puts new objects into the active scene, so this must come before InOther is made.
  h.GetEngine().Scenes().SetActiveScene(other);
  GameObject::Create("InOther")->AddComponent<Marked>()->id = 3;
  // The two are B in the first scene and InOther in the second; Hidden is left out because the
  // default skips inactive objects.
  EXPECT_EQ(eng::FindObjectsOfType<IMarker>().size(), 2u);
}

// --- scenes ----------------------------------------------------------------------------------

TEST(SceneTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
  // Loads here are asked for between frames, so they apply before LoadScene returns and the checks
  // need no Step.
  test::Harness h;
  auto& scenes = h.GetEngine().Scenes();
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
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Menu");

  ASSERT_TRUE(scenes.LoadScene("Level", eng::LoadSceneMode::Additive));
  EXPECT_NE(eng::FindGameObject("MenuRoot"), nullptr);
  EXPECT_NE(eng::FindGameObject("LevelRoot"), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->Name(), "Menu") << "an additive load leaves the active scene";
  // Menu and Level are counted; the scene that holds Keeper is not.
  EXPECT_EQ(scenes.SceneCount(), 2);

  // An unregistered name is refused before anything is unloaded, so the caller keeps its current
  // scenes.
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_EQ(scenes.SceneCount(), 2);
}

TEST(SceneTest, LoadAskedInsideAFrameAppliesAtItsEnd) {
  test::Harness h;
  auto& scenes = h.GetEngine().Scenes();
  scenes.Register("Next", [](eng::Scene&) { GameObject::Create("NextRoot"); });
  struct Loader : eng::Behaviour {
    bool sawNextDuringFrame = true;
    void Update() override {
      // A single-mode load replaces the scene that holds this Loader. Applying it here would
      // destroy the object while its own Update is still running, so the engine holds the load
      // until the frame ends.
      Engine().Scenes().LoadScene("Next");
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

// The request returns a handle at once and the work happens in later frames. Progress must not
// fall, must end at 1, and must take more than one frame to get there.
TEST(SceneTest, AsyncLoadReportsProgressAndCompletesOnALaterFrame) {
  test::Harness h;
  auto& scenes = h.GetEngine().Scenes();
  scenes.Register("Big", [](eng::Scene&) { GameObject::Create("BigRoot"); });
  auto op = scenes.LoadSceneAsync("Big", eng::LoadSceneMode::Additive, 3);
  int completions = 0;
  op->OnCompleted([&](eng::AsyncOperation& o) {
    ++completions;
    EXPECT_TRUE(o.Succeeded());
  });
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(eng::FindGameObject("BigRoot"), nullptr) << "never inside the request";
  std::vector<float> progress;
  // The cap of 10 samples turns a load that never finishes into a failed check instead of a hang.
  while (!op->IsDone() && progress.size() < 10) {
    h.Step();
    progress.push_back(op->Progress());
  }
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_GT(progress.size(), 1u);
  EXPECT_NE(eng::FindGameObject("BigRoot"), nullptr);

  // An unknown name still gives a usable handle, already done and not succeeded, so callers check
  // Succeeded rather than null.
  auto missing = scenes.LoadSceneAsync("Missing");
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
}

}  // namespace

namespace {

// Spawns an object from OnDestroy, the way a dying enemy drops a coin.
struct Dropper : eng::Behaviour {
  // Reports its own OnDestroy through a counter held by the test, since the component itself is
  // gone by the time the test looks.
  struct Drop : eng::Behaviour {
    int* destroys = nullptr;
    void OnDestroy() override { ++*destroys; }
  };
  eng::Ref<GameObject>* dropped = nullptr;
  int* dropDestroys = nullptr;
  bool keep = false;
  void OnDestroy() override {
    // This runs while the scene is being torn down. The coin has to join that dying scene, or it
    // would outlive it or force a new scene into being.
    auto* coin = GameObject::Create("Coin");
    coin->AddComponent<Drop>()->destroys = dropDestroys;
    // Moving the coin out during the teardown is what lets it survive.
    if (keep) eng::DontDestroyOnLoad(coin);
    *dropped = coin;
  }
};

struct UnloadCase {
  const char* name;
  bool additiveUnload;  // else a single-mode load replaces the scene
  bool keep;            // the drop is marked DontDestroyOnLoad
  // Names in scene index order. The scene for kept objects is not among them, even in the rows
  // that use it.
  std::vector<std::string> scenesAfter;
};

class SceneUnloadSpawnTest : public ::testing::TestWithParam<UnloadCase> {};

TEST_P(SceneUnloadSpawnTest, ObjectsSpawnedDuringAnUnloadGoWithTheUnloadedScene) {
  test::Harness h;
  const auto& c = GetParam();
  auto& scenes = h.GetEngine().Scenes();
  eng::Ref<GameObject> dropped;
  int dropDestroys = 0;
  // Runs inside LoadScene below, so the Dropper gets its pointers and keep flag well before an
  // unload can call its OnDestroy.
  scenes.Register("Level", [&](eng::Scene&) {
    auto* d = GameObject::Create("Enemy")->AddComponent<Dropper>();
    d->dropped = &dropped;
    d->dropDestroys = &dropDestroys;
    d->keep = c.keep;
  });
  scenes.Register("Next", [](eng::Scene&) { GameObject::Create("NextRoot"); });
  ASSERT_TRUE(scenes.LoadScene(
      "Level", c.additiveUnload ? eng::LoadSceneMode::Additive : eng::LoadSceneMode::Single));
  // Additive loading leaves Test in place next to Level, so Level can be unloaded alone. Single
  // loading has already replaced Test, so loading Next is what removes Level.
  if (c.additiveUnload)
    ASSERT_TRUE(scenes.UnloadScene("Level"));
  else
    ASSERT_TRUE(scenes.LoadScene("Next"));

  std::vector<std::string> names;
  for (int i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.GetSceneAt(i)->Name());
  EXPECT_EQ(names, c.scenesAfter) << "no scene is made up for what was spawned";
  EXPECT_EQ(static_cast<bool>(dropped), c.keep);
  EXPECT_EQ(dropDestroys, c.keep ? 0 : 1)
      << "destroyed through OnDestroy like the rest of its scene";
  if (c.keep) {
    EXPECT_EQ(dropped->GetScene(), scenes.DontDestroyScene());
  }
  // A further frame shows that the result is settled: a dropped coin does not come back and a kept
  // one is not swept up late.
  h.Step();
  EXPECT_EQ(static_cast<bool>(dropped), c.keep);
}

// SingleLoad goes Test, Level, Next and ends with Next. AdditiveUnload goes Test, then Test and
// Level, then Test again. Keeping the coin changes its fate but not the list of scenes.
INSTANTIATE_TEST_SUITE_P(Cases, SceneUnloadSpawnTest,
                         ::testing::Values(UnloadCase{"SingleLoad", false, false, {"Next"}},
                                           UnloadCase{"SingleLoadKept", false, true, {"Next"}},
                                           UnloadCase{"AdditiveUnload", true, false, {"Test"}},
                                           UnloadCase{"AdditiveUnloadKept", true, true, {"Test"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
