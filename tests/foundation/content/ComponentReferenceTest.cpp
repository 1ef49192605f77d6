/*
 * Exercises asynchronous loading and instantiation of prefabs that are addressed by id and
 * answered as a component of the prefab. A ComponentReference starts an operation, the operation
 * completes during a later engine step, and its callbacks then receive the component or null.
 * Loads share one sleeping template per id, while instantiations build live objects that the
 * caller gives back through ReleaseInstance. The second half covers AddressedAssetManager, which
 * caches loaded templates and components so that repeated requests are answered inside the call.
 * Since nothing completes without a step, the cases check the state on both sides of h.Step().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/AddressedAssetManager.h"
#include "foundation/content/ComponentReference.h"
#include "tests/foundation/content/ContentTestTypes.h"
#include "tests/support/RowNames.h"

namespace ctest {
namespace {

using eng::GameObject;
using ropefall::ComponentOperation;
using ropefall::ComponentReference;

using MarkerRef = ComponentReference<RefTestMarker>;
using MarkerOp = ComponentOperation<RefTestMarker>;

class ComponentReferenceTest : public ContentTest {};

TEST_F(ComponentReferenceTest, LoadingCompletesOnALaterFrameWithTheTemplatesComponent) {
  MarkerRef ref("prefabs/WithMarker");
  MarkerOp op = ref.LoadAssetAsync();
  std::vector<std::string> calls;
  // The callback is registered before the step, so it is part of the completion itself. A callback
  // added later takes another path and waits for one more step.
  op.OnCompleted([&](const MarkerOp& done) {
    calls.push_back(done.Result() ? done.Result()->label : "null");
  });
  EXPECT_FALSE(op.IsDone()) << "never inside the request";
  EXPECT_TRUE(calls.empty());

  h.Step();
  ASSERT_TRUE(op.IsDone());
  EXPECT_TRUE(op.Succeeded());
  EXPECT_TRUE(op.Error().empty());
  ASSERT_NE(op.Result(), nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"popup"});
  // Awake has not run because the template is inactive. The label is already filled in from the
  // prefab, so data can be read from a template without waking it.
  EXPECT_EQ(op.Result()->awakeCount, 0) << "the template sleeps";
  EXPECT_FALSE(op.Result()->GetGameObject()->ActiveInHierarchy());

  MarkerOp again = ref.LoadAssetAsync();
  h.Step();
  // Comparing component pointers is enough to prove sharing: two separately built templates would
  // carry two different markers.
  EXPECT_EQ(again.Result(), op.Result()) << "one template per id";
}

TEST_F(ComponentReferenceTest, TemplateOfBuildsTheSameSleepingTemplateAtOnce) {
  eng::AssetRef<eng::Prefab> prefab("prefabs/WithMarker");
  // TemplateOf needs no step. It builds into the same store that the asynchronous loads read, so
  // whichever comes first decides the object that the other one returns.
  GameObject* built = ropefall::TemplateOf(prefab);
  ASSERT_NE(built, nullptr) << "synchronously, for the pool";
  EXPECT_FALSE(built->ActiveInHierarchy());
  EXPECT_EQ(built->GetComponent<RefTestMarker>()->awakeCount, 0);
  EXPECT_EQ(ropefall::TemplateOf(prefab), built);
  MarkerOp op = MarkerRef("prefabs/WithMarker").LoadAssetAsync();
  h.Step();
  EXPECT_EQ(op.Result(), built->GetComponent<RefTestMarker>()) << "the loads share it";
  // A default-constructed reference names no prefab and gives null instead of building an empty
  // template.
  EXPECT_EQ(ropefall::TemplateOf(eng::AssetRef<eng::Prefab>()), nullptr);
}

// Completion callbacks are not called from inside OnCompleted, even when the result is already
// there. The count goes 0, 1, 1 over the two steps, so a late callback is delivered once and then
// forgotten.
TEST_F(ComponentReferenceTest, ACallbackAddedAfterCompletionRunsOnTheNextFrame) {
  MarkerOp op = MarkerRef("prefabs/WithMarker").LoadAssetAsync();
  h.Step();
  ASSERT_TRUE(op.IsDone());
  int calls = 0;
  op.OnCompleted([&](const MarkerOp&) { ++calls; });
  EXPECT_EQ(calls, 0);
  h.Step();
  EXPECT_EQ(calls, 1);
  h.Step();
  EXPECT_EQ(calls, 1);
}

enum class Kind { Load, InstantiateAt, InstantiateUnder };

// Maps a table row to one of the reference's calls, so that a single test body can compare their
// outcomes.
MarkerOp Start(const MarkerRef& ref, Kind kind) {
  switch (kind) {
    case Kind::Load:
      return ref.LoadAssetAsync();
    case Kind::InstantiateAt:
      return ref.InstantiateAsync(eng::Vec3{0, 0, 0}, 0);
    case Kind::InstantiateUnder:
      // A null parent places the instance at the scene root, and false asks for the authored
      // transform to be taken as local.
      return ref.InstantiateAsync(nullptr, false);
  }
  // Reached only by a value outside the enumerators; it keeps a return on every path.
  return {};
}

// succeeded and hasResult are separate because an operation can succeed and still have no
// component to give. error must match the whole text, and is empty for a success.
struct OutcomeCase {
  const char* name;
  const char* id;
  Kind kind;
  bool succeeded;
  bool hasResult;
  const char* error;
};

class ComponentReferenceOutcome : public ComponentReferenceTest,
                                  public ::testing::WithParamInterface<OutcomeCase> {};

// Success depends on the template and not on the component. "prefabs/Plain" exists but carries no
// marker, so it succeeds with a null result and no error, while "prefabs/Missing" and the empty id
// fail with the fixed error text. Callers therefore have to check Result() even after Succeeded()
// returned true.
TEST_P(ComponentReferenceOutcome, EveryKindReportsAMissingTemplateAsOperaResultNull) {
  const OutcomeCase c = GetParam();
  MarkerOp op = Start(MarkerRef(c.id), c.kind);
  bool called = false;
  op.OnCompleted([&](const MarkerOp& done) {
    called = true;
    EXPECT_EQ(done.Succeeded(), c.succeeded);
  });
  h.Step();
  // Failures are delivered through the callback as well. Without this check the expectation inside
  // the lambda could be skipped unnoticed.
  EXPECT_TRUE(called);
  EXPECT_TRUE(op.IsDone());
  EXPECT_EQ(op.Succeeded(), c.succeeded);
  EXPECT_EQ(op.Result() != nullptr, c.hasResult);
  EXPECT_EQ(op.Error(), c.error);
}

// The first field of each row becomes the test's name, so it has to be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Templates, ComponentReferenceOutcome,
    ::testing::Values(
        OutcomeCase{"LoadWithMarker", "prefabs/WithMarker", Kind::Load, true, true, ""},
        OutcomeCase{"InstantiateAtWithMarker", "prefabs/WithMarker", Kind::InstantiateAt, true,
                    true, ""},
        OutcomeCase{"InstantiateUnderWithMarker", "prefabs/WithMarker", Kind::InstantiateUnder,
                    true, true, ""},
        OutcomeCase{"LoadWithoutMarker", "prefabs/Plain", Kind::Load, true, false, ""},
        OutcomeCase{"InstantiateAtWithoutMarker", "prefabs/Plain", Kind::InstantiateAt, true, false,
                    ""},
        OutcomeCase{"LoadMissing", "prefabs/Missing", Kind::Load, false, false,
                    "Opera Result Null"},
        OutcomeCase{"InstantiateAtMissing", "prefabs/Missing", Kind::InstantiateAt, false, false,
                    "Opera Result Null"},
        OutcomeCase{"InstantiateUnderMissing", "prefabs/Missing", Kind::InstantiateUnder, false,
                    false, "Opera Result Null"},
        OutcomeCase{"LoadEmptyId", "", Kind::Load, false, false, "Opera Result Null"}),
    test::RowName());

// The position and rotation are in world space. The parent stands at x = 10 and the instance is
// asked for at x = 3, so a value taken as local would end up at 13.
TEST_F(ComponentReferenceTest, AnInstanceIsPlacedAtTheAskedPositionAndRotation) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  MarkerOp op = MarkerRef("prefabs/WithMarker")
                    .InstantiateAsync(eng::Vec3{3, 4, 0}, 90, parent->GetTransform());
  h.Step();
  RefTestMarker* marker = op.Result();
  ASSERT_NE(marker, nullptr);
  eng::Transform* tr = marker->GetTransform();
  EXPECT_EQ(tr->Parent(), parent->GetTransform());
  EXPECT_FLOAT_EQ(tr->Position().x, 3);
  EXPECT_FLOAT_EQ(tr->Position().y, 4);
  EXPECT_FLOAT_EQ(tr->Rotation(), 90) << "the asked rotation, not the identity";
  // Unlike the template, the instance is active and has been woken exactly once by the time the
  // operation is complete.
  EXPECT_EQ(marker->awakeCount, 1) << "an instance is alive";
}

// The flag decides how the authored position (1, 2) is read. With false it is an offset from the
// parent, giving x = 10 + 1 = 11. With true it is the world position, so x stays 1 and the
// rotation stays 30 although the object still hangs under the parent.
TEST_F(ComponentReferenceTest, AnInstanceUnderAParentTakesItsAuthoredTransformAsLocalOrWorld) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  MarkerRef ref("prefabs/WithMarker");  // authored at (1, 2), 30 degrees
  MarkerOp local = ref.InstantiateAsync(parent->GetTransform(), false);
  MarkerOp world = ref.InstantiateAsync(parent->GetTransform(), true);
  h.Step();
  ASSERT_NE(local.Result(), nullptr);
  ASSERT_NE(world.Result(), nullptr);
  EXPECT_FLOAT_EQ(local.Result()->GetTransform()->Position().x, 11);
  EXPECT_FLOAT_EQ(world.Result()->GetTransform()->Position().x, 1);
  EXPECT_FLOAT_EQ(world.Result()->GetTransform()->Position().y, 2);
  EXPECT_FLOAT_EQ(world.Result()->GetTransform()->Rotation(), 30);
  EXPECT_EQ(world.Result()->GetTransform()->Parent(), parent->GetTransform());
}

// The parent is alive when the request is made and gone when it completes, so the operation has to
// look at it again before building. It then fails like a missing template. The search with true
// includes inactive objects, so a half-built instance would be found too.
TEST_F(ComponentReferenceTest, AParentDestroyedBeforeCompletionFailsTheInstantiation) {
  GameObject* parent = GameObject::Create("Parent");
  MarkerOp op = MarkerRef("prefabs/WithMarker").InstantiateAsync(parent->GetTransform(), false);
  eng::Destroy(parent);
  h.Step();
  EXPECT_TRUE(op.IsDone());
  EXPECT_FALSE(op.Succeeded());
  EXPECT_EQ(op.Error(), "Opera Result Null");
  EXPECT_TRUE(eng::FindObjectsOfType<RefTestMarker>(true).empty())
      << "nothing was built at the root instead";
}

TEST_F(ComponentReferenceTest, ReleaseInstanceDestroysTheInstanceAndDropsTheHold) {
  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  MarkerRef ref("prefabs/WithMarker");
  MarkerOp op = ref.InstantiateAsync(nullptr, false);
  h.Step();
  ASSERT_NE(op.Result(), nullptr);
  // The Ref turns false once its object is destroyed, which makes it possible to ask about the
  // instance after the release. A raw pointer could not be tested that way.
  eng::Ref<GameObject> instance(op.Result()->GetGameObject());
  EXPECT_EQ(db.HoldCount("prefabs/WithMarker"), 1);
  ref.ReleaseInstance(op);
  // No step lies between the release and this check, so the object is gone and the hold is dropped
  // before ReleaseInstance returns.
  EXPECT_FALSE(instance) << "destroyed";
  EXPECT_EQ(db.HoldCount("prefabs/WithMarker"), 0);

  MarkerOp loaded = ref.LoadAssetAsync();
  h.Step();
  // A load's result is the shared template. Destroying it here would take it away from other users
  // of the same id, so the release leaves the object alone.
  eng::Ref<RefTestMarker> templ(loaded.Result());
  ref.ReleaseInstance(loaded);
  h.Step();
  EXPECT_TRUE(templ) << "a loaded template is not an instance";

  MarkerOp pending = ref.InstantiateAsync(nullptr, false);
  bool called = false;
  pending.OnCompleted([&](const MarkerOp&) { called = true; });
  // Releasing before completion cancels the operation. Two steps are run so that a callback
  // delayed by one frame would still be noticed.
  ref.ReleaseInstance(pending);
  h.Step(2);
  EXPECT_FALSE(called) << "a released pending operation never completes";
}

TEST_F(ComponentReferenceTest, OnlyAnObjectCarryingTheComponentValidates) {
  MarkerRef ref;
  GameObject* with = GameObject::Create("With");
  with->AddComponent<RefTestMarker>();
  GameObject* without = GameObject::Create("Without");
  EXPECT_TRUE(ref.ValidateAsset(with));
  EXPECT_FALSE(ref.ValidateAsset(without));
  EXPECT_FALSE(ref.ValidateAsset(static_cast<const GameObject*>(nullptr)));
  // A string is refused even though it names a prefab with the component: validation looks at the
  // object it is given and does not resolve ids.
  EXPECT_FALSE(ref.ValidateAsset(std::string("prefabs/WithMarker")));
}

// --- AddressedAssetManager
// ------------------------------------------------------------------------

class AddressedAssetManagerTest : public ContentTest {
 protected:
  ropefall::AddressedAssetManager& manager = *ropefall::AddressedAssetManager::Instance();
};

// The first request answers during a step, the second inside the call. Code using the manager must
// cope with both, so whatever its callback needs has to be set up before calling.
TEST_F(AddressedAssetManagerTest, ATemplateIsLoadedOnceAndThenAnsweredAtOnceFromTheCache) {
  ropefall::AssetReference ref("prefabs/WithMarker");
  std::shared_ptr<eng::Prefab> first;
  manager.LoadObjectAndCache(ref, [&](std::shared_ptr<eng::Prefab> p) { first = std::move(p); });
  EXPECT_EQ(first, nullptr);
  h.Step();
  ASSERT_NE(first, nullptr);
  // The cache keeps the prefab through the shared pointer, not through a database hold, so the
  // count is back at zero while the template stays usable.
  EXPECT_EQ(eng::AssetDatabase::Get().HoldCount("prefabs/WithMarker"), 0)
      << "the handle is released";

  std::shared_ptr<eng::Prefab> second;
  manager.LoadObjectAndCache(ref, [&](std::shared_ptr<eng::Prefab> p) { second = std::move(p); });
  EXPECT_EQ(second, first) << "a cache hit answers inside the call";
}

TEST_F(AddressedAssetManagerTest, AFailedLoadAnswersNullAndIsNotCached) {
  bool called = false;
  manager.LoadObjectAndCache(ropefall::AssetReference("prefabs/Missing"),
                             [&](std::shared_ptr<eng::Prefab> p) {
                               called = true;
                               EXPECT_EQ(p, nullptr);
                             });
  h.Step();
  EXPECT_TRUE(called);
  // A cached failure would answer later requests with null without trying the load again, so the
  // entry count has to stay at zero.
  EXPECT_EQ(manager.CachedObjectCount(), 0u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "could not load \"prefabs/Missing\""), 1);
}

// The cache holds components that other code may destroy, so a hit must check that the component
// is still alive. A dead entry counts as a miss and starts a new load, which answers on the next
// step.
TEST_F(AddressedAssetManagerTest, ACachedComponentWhoseObjectWasDestroyedIsLoadedAgain) {
  MarkerRef ref("prefabs/WithMarker");
  RefTestMarker* first = nullptr;
  manager.LoadComponentAndCache<RefTestMarker>(ref, [&](RefTestMarker* m) { first = m; });
  h.Step();
  ASSERT_NE(first, nullptr);
  RefTestMarker* hit = nullptr;
  manager.LoadComponentAndCache<RefTestMarker>(ref, [&](RefTestMarker* m) { hit = m; });
  EXPECT_EQ(hit, first);

  // This destroys the cached object itself, as hit == first showed that the manager hands out its
  // own copy.
  eng::Destroy(first->GetGameObject());
  h.Step();
  RefTestMarker* again = nullptr;
  manager.LoadComponentAndCache<RefTestMarker>(ref, [&](RefTestMarker* m) { again = m; });
  EXPECT_EQ(again, nullptr) << "not answered from a dead cache entry";
  h.Step();
  EXPECT_NE(again, nullptr);
}

// LoadAssetAsync passes the asset to a callback and gives its hold back by itself; the shared
// pointer keeps the data alive. LoadAsset returns the handle instead, so the hold count stays at 1
// until the caller releases it.
TEST_F(AddressedAssetManagerTest, AssetLoadsReleaseTheirHandleUnlessTheCallerKeepsIt) {
  eng::AssetDatabase& db = eng::AssetDatabase::Get();
  std::shared_ptr<HolderTestData> got;
  manager.LoadAssetAsync<HolderTestData>(
      ropefall::AssetReference("data/Alpha"),
      [&](std::shared_ptr<HolderTestData> a) { got = std::move(a); });
  h.Step();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->value, 1);
  EXPECT_EQ(db.HoldCount("data/Alpha"), 0);
  // Data assets loaded this way do not enter the object cache that LoadObjectAndCache fills.
  EXPECT_EQ(manager.CachedObjectCount(), 0u);

  eng::AssetHandle<HolderTestData> kept =
      manager.LoadAsset<HolderTestData>(ropefall::AssetReference("data/Beta"));
  h.Step();
  ASSERT_TRUE(kept.Succeeded());
  EXPECT_EQ(kept.Get()->value, 2);
  EXPECT_EQ(db.HoldCount("data/Beta"), 1);
  // Balances the hold that the returned handle still has.
  db.Release(kept);
}

}  // namespace
}  // namespace ctest
