/*
 * Exercises the object pool through its static calls and through the pooler component that keeps
 * the clones. A spawn reuses an inactive clone of the template or makes a new one, and a return
 * parks the clone, inactive, under a root object belonging to that template. The fixture builds
 * one template and two parents, and the tests compare parent, active flag, pose and clone list
 * after each move. Delayed returns need the harness to step the clock, and some follow scaled time
 * while others do not. Pool state and time scale are shared between tests, so the fixture resets
 * both.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/pool/QelPool.h"
#include "foundation/pool/QelPoolers.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

using eng::GameObject;
using eng::Transform;
using eng::Vec3;
using ropefall::QelPool;
using ropefall::QelPoolers;

// Counts its enablings, so a test can see OnEnable ran before Spawn returned.
class Marker : public eng::Behaviour {
 public:
  // A clone starts with the template's count and not at zero, so tests compare it with a count
  // read from the template or from the clone beforehand.
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    ropefall::StaticRegistry::ResetAll();
    prefab = GameObject::Create("Bullet");
    prefab->AddComponent<Marker>();
    parentA = GameObject::Create("A")->GetTransform();
    parentB = GameObject::Create("B")->GetTransform();
    // Away from the origin, so that local and world zero differ: a clone at local zero under this
    // parent stands at world (5, -3, 0).
    parentB->SetPosition({5, -3, 0});
  }
  // Some tests set the scale to 0 to freeze scaled time; left so, it would stall the delayed
  // returns of later tests.
  ~PoolTest() override { eng::Time::SetTimeScale(1); }

  QelPoolers* pooler() { return QelPoolers::Instance(); }
  // Null until the template has been spawned once.
  Transform* Root() { return pooler()->RootOf(prefab); }
  std::vector<GameObject*> clones() { return pooler()->ClonesOf(prefab); }
  // Both halves matter. A clone in use may also sit under the root when it was spawned without a
  // parent, and a clone that other code switched off is inactive but still under its old parent.
  bool Parked(GameObject* clone) {
    return clone->GetTransform()->Parent() == Root() && !clone->ActiveSelf();
  }

  test::Harness h;
  test::LogCapture log;
  GameObject* prefab = nullptr;
  Transform* parentA = nullptr;
  Transform* parentB = nullptr;
};

TEST_F(PoolTest, FirstSpawnMakesOneRootAndOneClone) {
  GameObject* first = QelPool::Spawn(prefab);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, prefab);
  ASSERT_NE(Root(), nullptr);
  EXPECT_EQ(Root()->GetGameObject()->Name(), "Bullet_Pool");
  EXPECT_EQ(Root()->Parent(), pooler()->GetTransform());
  EXPECT_EQ(pooler()->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(first->GetTransform()->Parent(), Root());
  EXPECT_EQ(clones(), std::vector<GameObject*>{first});
  EXPECT_EQ(pooler()->GetKeyFromClone(first), prefab);

  // While the first is in use a second spawn makes another clone in the same list.
  GameObject* second = QelPool::Spawn(prefab, parentA);
  EXPECT_NE(second, first);
  EXPECT_EQ(clones(), (std::vector<GameObject*>{first, second}));
  EXPECT_EQ(pooler()->GetTransform()->ChildCount(), 1);
}

// Roots are kept per template object, not per name: both are called "Bullet_Pool", yet each
// template has its own.
TEST_F(PoolTest, TwoTemplatesOfTheSameNameGetTwoRoots) {
  GameObject* twin = GameObject::Create("Bullet");
  QelPool::Spawn(prefab);
  QelPool::Spawn(twin);
  EXPECT_NE(pooler()->RootOf(prefab), pooler()->RootOf(twin));
  EXPECT_EQ(pooler()->RootOf(twin)->GetGameObject()->Name(), "Bullet_Pool");
  EXPECT_EQ(pooler()->GetTransform()->ChildCount(), 2);
}

TEST_F(PoolTest, ReturnedCloneIsReusedUnderTheNewParentAtLocalOrigin) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  // parentA stands at the world origin, so this local position is also the world position that
  // must survive the move to the root.
  clone->GetTransform()->SetLocalPosition({2, 2, 0});
  clone->GetTransform()->SetLocalRotation(30);
  QelPool::DeSpawn(clone);
  EXPECT_TRUE(Parked(clone));
  EXPECT_EQ(clone->GetTransform()->Position(), (Vec3{2, 2, 0}));  // parked where it stood

  // Read while the clone is parked, so the later difference of one comes from the reuse alone.
  const int enablesBefore = clone->GetComponent<Marker>()->enables;
  GameObject* again = QelPool::Spawn(prefab, parentB);
  EXPECT_EQ(again, clone);
  EXPECT_EQ(again->GetTransform()->Parent(), parentB);
  EXPECT_EQ(again->GetTransform()->LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(again->GetTransform()->Rotation(), 30);  // the plain form leaves rotation alone
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->GetComponent<Marker>()->enables, enablesBefore + 1);
  EXPECT_EQ(clones().size(), 1u);
}

TEST_F(PoolTest, NewCloneWithParentSitsAtLocalOrigin) {
  // Moves the template off the origin, so a clone that merely kept its template's position would
  // fail the check below.
  prefab->GetTransform()->SetPosition({7, 7, 0});
  GameObject* clone = QelPool::Spawn(prefab, parentB, true);
  EXPECT_EQ(clone->GetTransform()->Parent(), parentB);
  EXPECT_EQ(clone->GetTransform()->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(PoolTest, AHiddenTemplatesNewCloneIsHandedOutShown) {
  prefab->SetActive(false);
  // The clone copies this count while inactive, and being switched on by the pool adds the one
  // more that is expected.
  const int copied = prefab->GetComponent<Marker>()->enables;
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->ActiveSelf());
  EXPECT_EQ(clone->GetComponent<Marker>()->enables, copied + 1)
      << "its OnEnable ran before Spawn returned";
  EXPECT_FALSE(prefab->ActiveSelf()) << "the template stays hidden";
}

// Every form, spawned without a parent, leaves a reused clone under its template's root.
struct NoParentCase {
  const char* name;
  std::function<GameObject*(GameObject* prefab)> spawn;
};

class NoParentSpawn : public PoolTest, public ::testing::WithParamInterface<NoParentCase> {};

TEST_P(NoParentSpawn, ReusedCloneStaysUnderItsRoot) {
  GameObject* clone = GetParam().spawn(prefab);
  ASSERT_NE(clone, nullptr);
  // Imitates other code that moves the clone and switches it off without returning it. The next
  // spawn must then find it by its inactive flag and also bring it back under the root.
  clone->GetTransform()->SetParent(parentA);
  clone->SetActive(false);
  GameObject* again = GetParam().spawn(prefab);
  EXPECT_EQ(again, clone);
  EXPECT_EQ(again->GetTransform()->Parent(), Root());
  EXPECT_TRUE(again->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NoParentSpawn,
    ::testing::Values(
        NoParentCase{"Plain", [](GameObject* p) { return QelPool::Spawn(p); }},
        NoParentCase{"Placed",
                     [](GameObject* p) {
                       return QelPool::Spawn(p, Vec3{1, 2, 0}, 45.f);
                     }},
        NoParentCase{"Typed",
                     [](GameObject* p) {
                       // The typed forms give a component, so it is turned back into its object to
                       // let one test body serve all the forms. A null result passes through and
                       // fails the test's own null check.
                       Marker* m = QelPool::Spawn(p->GetComponent<Marker>());
                       return m ? m->GetGameObject() : nullptr;
                     }},
        NoParentCase{"TypedPlaced",
                     [](GameObject* p) {
                       Marker* m = QelPool::Spawn(p->GetComponent<Marker>(), Vec3{1, 2, 0}, 45.f);
                       return m ? m->GetGameObject() : nullptr;
                     }}),
    test::RowName());

// The pose is in world space even with a parent: under parentB at (5, -3, 0), world (1, 2, 0) is
// local (-4, 5, 0). Taking the numbers as local would put the clone at world (6, -1, 0).
TEST_F(PoolTest, PlacedFormsPutTheCloneAtTheWorldPose) {
  for (int round = 0; round < 2; ++round) {  // a new clone, then the same one reused
    GameObject* clone = QelPool::Spawn(prefab, Vec3{1, 2, 0}, 45.f, parentB);
    EXPECT_EQ(clone->GetTransform()->Parent(), parentB);
    EXPECT_FLOAT_EQ(clone->GetTransform()->Position().x, 1);
    EXPECT_FLOAT_EQ(clone->GetTransform()->Position().y, 2);
    EXPECT_FLOAT_EQ(clone->GetTransform()->Rotation(), 45);
    // Frees the clone so that the second round reuses it; the single list entry at the end proves
    // that it did.
    QelPool::DeSpawn(clone);
  }
  EXPECT_EQ(clones().size(), 1u);
}

TEST_F(PoolTest, TypedFormGivesTheClonesComponent) {
  Marker* templ = prefab->GetComponent<Marker>();
  Marker* first = QelPool::Spawn(templ, parentB);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, templ);
  EXPECT_EQ(first->GetGameObject()->GetTransform()->Parent(), parentB);
  QelPool::DeSpawn(first->GetGameObject());

  // Reused with a parent, the typed form moves the active clone to the world origin.
  first->GetTransform()->SetRotation(20);
  Marker* again = QelPool::Spawn(templ, parentB);
  EXPECT_EQ(again, first);
  // Unlike the plain form, which gives local zero and keeps the rotation, this one also clears the
  // 20 degrees set above. Under parentB the world origin is local (-5, 3, 0).
  EXPECT_EQ(again->GetTransform()->Position(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(again->GetTransform()->Rotation(), 0);
}

// An inactive clone counts as free. A copy of an inactive template starts out inactive, so unless
// the pool switches it on, the second spawn would hand out the same object again.
TEST_F(PoolTest, InactiveTemplateGivesActiveClonesEachHandedOutOnce) {
  // A template kept inactive in a scene (a ball waiting beside its controller).
  prefab->SetActive(false);
  GameObject* first = QelPool::Spawn(prefab, Vec3{1, 0, 0}, 0, parentA);
  GameObject* second = QelPool::Spawn(prefab, Vec3{2, 0, 0}, 0, parentA);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_TRUE(second->ActiveSelf());
  // Enabled once more than the template it copied, when it was handed out.
  EXPECT_EQ(first->GetComponent<Marker>()->enables, prefab->GetComponent<Marker>()->enables + 1);
  EXPECT_EQ(clones().size(), 2u);
}

// Being inactive is enough to make a clone free; it need not have been returned or be under its
// root.
TEST_F(PoolTest, CloneDeactivatedByOtherCodeIsHandedOutAgain) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  clone->SetActive(false);  // not returned: still under parentA
  GameObject* again = QelPool::Spawn(prefab, parentB);
  EXPECT_EQ(again, clone);
  EXPECT_EQ(again->GetTransform()->Parent(), parentB);
  EXPECT_TRUE(again->ActiveSelf());
}

class ImmediateDelay : public PoolTest, public ::testing::WithParamInterface<float> {};

TEST_P(ImmediateDelay, ReturnsAtOnce) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  // No step follows, so the return has to happen inside this call and not on the next frame.
  QelPool::DeSpawn(clone, GetParam());
  EXPECT_TRUE(Parked(clone));
}

INSTANTIATE_TEST_SUITE_P(ZeroAndNegative, ImmediateDelay, ::testing::Values(0.f, -1.f),
                         [](const auto& info) {
                           return "Delay" + test::NameFromNumber(info.param);
                         });

TEST_F(PoolTest, DelayedReturnWaitsForScaledTime) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  eng::Time::SetTimeScale(0);
  QelPool::DeSpawn(clone, 1.f);
  // Three seconds pass with the scale at 0, which adds nothing to the one second the return is
  // waiting for.
  h.StepSeconds(3);
  EXPECT_TRUE(clone->ActiveSelf());
  EXPECT_EQ(clone->GetTransform()->Parent(), parentA);

  eng::Time::SetTimeScale(1);
  h.StepSeconds(0.9);
  EXPECT_TRUE(clone->ActiveSelf());
  // Scaled time is now 0.9 + 0.2 = 1.1 seconds, past the delay of 1.
  h.StepSeconds(0.2);
  EXPECT_TRUE(Parked(clone));
}

TEST_F(PoolTest, ComponentFormReturnsTheObjectAfterTheDelay) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  QelPool::DeSpawn(clone->GetComponent<Marker>(), 0.5f);
  EXPECT_TRUE(clone->ActiveSelf());
  h.StepSeconds(0.6);
  EXPECT_TRUE(Parked(clone));
}

// A pending return belongs to one hand-out of the clone, not to the object. Without that tie, the
// first user's timer would pull the clone away from the second user.
TEST_F(PoolTest, StaleDelayedReturnLeavesTheNewUserAlone) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  QelPool::DeSpawn(clone, 1.f);
  h.StepSeconds(0.5);
  QelPool::DeSpawn(clone);                              // returned early by its first user...
  GameObject* again = QelPool::Spawn(prefab, parentB);  // ...and handed to a second one
  ASSERT_EQ(again, clone);
  // The generation has moved on with the reuse, which tells this hand-out from the one the pending
  // return was asked for.
  EXPECT_EQ(pooler()->SpawnGeneration(clone), 1u);

  // The clock reaches 1.5 seconds, past the moment at 1.0 when the old return was due.
  h.StepSeconds(1);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->GetTransform()->Parent(), parentB);
}

// The counterpart of the stale case: an early return alone does not cancel the pending one. Only a
// new hand-out by the pool does, and switching the clone on by hand is not one.
TEST_F(PoolTest, DelayedReturnOfAnEarlyReturnedCloneStillParksIt) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  QelPool::DeSpawn(clone, 0.5f);
  QelPool::DeSpawn(clone);
  clone->SetActive(true);  // turned on by hand, not handed out by the pool
  h.StepSeconds(0.6);
  EXPECT_TRUE(Parked(clone));
}

// The pooler's own component form differs from the static one: a delay of 0 still waits for the
// next step, and the wait goes on while the time scale is 0. Swapping one call for the other
// changes when the clone is parked.
TEST_F(PoolTest, TypedDelayedReturnCountsUnscaledTimeAndNeverFiresAtOnce) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  pooler()->DeSpawn(clone->GetComponent<Marker>(), 0.f);
  EXPECT_TRUE(clone->ActiveSelf());
  h.Step();
  EXPECT_TRUE(Parked(clone));

  GameObject* again = QelPool::Spawn(prefab, parentA);
  eng::Time::SetTimeScale(0);
  pooler()->DeSpawn(again->GetComponent<Marker>(), 0.5f);
  // With the scale at 0 a wait on scaled time would never end, so parking here shows that unscaled
  // time is counted.
  h.StepSeconds(0.6);
  EXPECT_TRUE(Parked(again));
}

// The call must not create a root as a side effect, nor treat the template itself as one of its
// clones.
TEST_F(PoolTest, DeSpawnAllOfANeverSpawnedTemplateDoesNothing) {
  QelPool::DeSpawnAll(prefab);
  EXPECT_EQ(Root(), nullptr);
  EXPECT_TRUE(prefab->ActiveSelf());
  EXPECT_EQ(pooler()->GetTransform()->ChildCount(), 0);
}

TEST_F(PoolTest, DeSpawnAllParksEveryClone) {
  GameObject* a = QelPool::Spawn(prefab, parentA);
  GameObject* b = QelPool::Spawn(prefab, parentB);
  GameObject* c = QelPool::Spawn(prefab, parentB);
  // One clone is already parked, so the call below meets both parked and active clones and must
  // leave them all in the same state.
  QelPool::DeSpawn(b);
  QelPool::DeSpawnAll(prefab);
  for (GameObject* clone : {a, b, c}) EXPECT_TRUE(Parked(clone)) << clone->Name();
  EXPECT_EQ(parentA->ChildCount(), 0);
  EXPECT_EQ(parentB->ChildCount(), 0);
}

// Neither a template nor any object the pool did not make is parked: it is only deactivated.
class NotAClone : public PoolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NotAClone, IsOnlyDeactivated) {
  // Gives the template a root and a list first, so there is somewhere the object could wrongly be
  // parked or added.
  QelPool::Spawn(prefab);
  GameObject* stranger = GetParam() ? prefab : GameObject::Create("Stranger", parentA);
  Transform* before = stranger->GetTransform()->Parent();
  QelPool::DeSpawn(stranger);
  EXPECT_FALSE(stranger->ActiveSelf());
  EXPECT_EQ(stranger->GetTransform()->Parent(), before);
  EXPECT_EQ(clones().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TemplateOrStranger, NotAClone, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Template" : "Stranger"; });

TEST_F(PoolTest, NullArgumentsAreIgnored) {
  // The casts choose the overload, since a bare nullptr would fit both the object and the
  // component forms.
  EXPECT_EQ(QelPool::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(QelPool::Spawn(static_cast<GameObject*>(nullptr), Vec3{}, 0.f), nullptr);
  EXPECT_EQ(QelPool::Spawn(static_cast<Marker*>(nullptr), parentA), nullptr);
  EXPECT_EQ(QelPool::Spawn(static_cast<Marker*>(nullptr), Vec3{}, 0.f), nullptr);
  QelPool::DeSpawn(static_cast<GameObject*>(nullptr));
  QelPool::DeSpawn(static_cast<GameObject*>(nullptr), 1.f);
  QelPool::DeSpawn(static_cast<eng::Component*>(nullptr), 1.f);
  QelPool::DeSpawnAll(nullptr);
  // Runs past the one-second delays, so that a return wrongly queued for null would come due
  // within the test.
  h.StepSeconds(1.1);
}

TEST_F(PoolTest, DestroyedTemplateGivesNull) {
  eng::Destroy(prefab);
  // No step has run since the destruction, so the pool must already treat the template as gone
  // within the same frame.
  EXPECT_EQ(QelPool::Spawn(prefab), nullptr);
}

TEST_F(PoolTest, CloneDestroyedByOtherCodeIsSkippedAndDropped) {
  GameObject* doomed = QelPool::Spawn(prefab, parentA);
  GameObject* kept = QelPool::Spawn(prefab, parentA);
  QelPool::DeSpawn(doomed);  // free, first in the list...
  QelPool::DeSpawn(kept);
  eng::Destroy(doomed);  // ...and destroyed: it reads as missing at once

  GameObject* next = QelPool::Spawn(prefab, parentB);
  EXPECT_EQ(next, kept);
  // The spawn that skipped the destroyed clone also removed its entry, so the list holds no dead
  // pointer.
  EXPECT_EQ(clones(), std::vector<GameObject*>{kept});
  h.Step();
  // The kept clone is still in use and the destroyed one is out of the list, so nothing is free
  // and a second entry appears.
  EXPECT_EQ(QelPool::Spawn(prefab, parentB)->GetTransform()->Parent(), parentB);  // a fresh clone
  EXPECT_EQ(clones().size(), 2u);
}

TEST_F(PoolTest, DelayedReturnOfACloneDestroyedMeanwhileIsDropped) {
  GameObject* clone = QelPool::Spawn(prefab, parentA);
  QelPool::DeSpawn(clone, 0.5f);
  eng::Destroy(clone);
  // The return comes due at 0.5 seconds, when its clone no longer exists; it must neither touch
  // the clone nor put it back in the list.
  h.StepSeconds(0.6);
  EXPECT_TRUE(clones().empty());
  EXPECT_EQ(parentA->ChildCount(), 0);
}

TEST_F(PoolTest, DestroyObjectTakesTheCloneOutOfItsList) {
  GameObject* a = QelPool::Spawn(prefab, parentA);
  GameObject* b = QelPool::Spawn(prefab, parentA);
  pooler()->DestroyObject(a);
  EXPECT_FALSE(a->IsAlive());
  EXPECT_EQ(clones(), std::vector<GameObject*>{b});

  GameObject* stranger = GameObject::Create("Stranger");
  // The pooler destroys only clones found in its lists, so an object it did not make stays alive.
  pooler()->DestroyObject(stranger);
  EXPECT_TRUE(stranger->IsAlive());

  // The typed form destroys the component only; the object stays, out of the list.
  Marker* marker = b->GetComponent<Marker>();
  pooler()->DestroyObject(marker);
  EXPECT_TRUE(b->IsAlive());
  EXPECT_FALSE(marker->IsAlive());
  EXPECT_TRUE(clones().empty());
  h.Step();
}

// The pool must not hold on to a destroyed root or to the clones that went with it: the next spawn
// makes a new root of the same name, and the list restarts with the new clone alone.
TEST_F(PoolTest, PoolSurvivesItsRootBeingDestroyed) {
  QelPool::DeSpawn(QelPool::Spawn(prefab));
  eng::Destroy(Root()->GetGameObject());  // takes the parked clone with it
  h.Step();
  GameObject* next = QelPool::Spawn(prefab);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(clones(), std::vector<GameObject*>{next});
  ASSERT_NE(Root(), nullptr);
  EXPECT_EQ(Root()->GetGameObject()->Name(), "Bullet_Pool");
  EXPECT_EQ(next->GetTransform()->Parent(), Root());
}

}  // namespace
