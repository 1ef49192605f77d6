// The authored demo skeleton, effect and prefab load, validate and play.

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

// The check has to be registered before Load, because skeletons are tested while they load. It is
// removed ahead of the assertions: a failed ASSERT_TRUE leaves the test at once and would
// otherwise leave the check registered.
TEST(AnimContent, TheDemoKnightCarriesItsHitEvent) {
  test::Harness h;
  auto check = eng::AddSkeletonCheck(eng::RequireEventCheck(
      [](std::string_view name) { return name.starts_with("attack"); }, "Attack"));
  auto knight = eng::AssetDatabase::Get().Load<eng::SkeletonData>("skeletons/Knight");
  eng::RemoveSkeletonCheck(check);
  ASSERT_TRUE(knight);
  for (const char* name : {"idle", "attack", "hit", "die"})
    EXPECT_TRUE(knight->FindAnimation(name)) << name;
  EXPECT_TRUE(knight->FindSkin("gold"));
}

TEST(AnimContent, TheDemoPrefabPlaysItsAttackAndSparks) {
  test::Harness h;
  auto prefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/KnightDemo");
  ASSERT_TRUE(prefab);
  eng::GameObject* go = prefab->Instantiate();
  ASSERT_TRUE(go);
  auto* body = go->GetComponent<eng::SkeletonAnimation>();
  ASSERT_TRUE(body);
  int hits = 0;
  // The instantiated prefab already has an entry on track 0, so the listener goes on it without a
  // Play call here.
  body->GetState().Current(0)->OnEvent(
      [&](eng::TrackEntry&, const eng::EventData& e) { hits += e.name == "Attack"; });
  // Two loops end at 1.4 s and the third is just 0.1 s in, so its "Attack" is not due yet.
  h.StepSeconds(1.5);
  EXPECT_EQ(hits, 2);  // the attack loops every 0.7 s
  auto* sparks =
      go->GetTransform()->Find("Sparks")->GetGameObject()->GetComponent<eng::ParticleSystem>();
  ASSERT_TRUE(sparks && sparks->Effect());
}

// The predicate picks "hit", an animation without an "Attack" event, so the same knight that loads
// under the "attack" check is now refused: Load returns null and the log names the animation at
// fault.
TEST(AnimContent, AnAttackWithoutItsEventIsRefusedAtLoad) {
  test::Harness h;
  auto check = eng::AddSkeletonCheck(
      eng::RequireEventCheck([](std::string_view name) { return name == "hit"; }, "Attack"));
  test::LogCapture logs;
  auto knight = eng::AssetDatabase::Get().Load<eng::SkeletonData>("skeletons/Knight");
  eng::RemoveSkeletonCheck(check);
  EXPECT_FALSE(knight);
  EXPECT_TRUE(logs.Contains("animations.hit: has no \"Attack\" event")) << logs.Lines().size();
}

}  // namespace
