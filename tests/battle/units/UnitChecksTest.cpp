/*
 * Runs the template check over small unit prefabs written as JSON and compares its messages with
 * the expected lines. Each row starts from a sound unit and spoils one thing: a state left out, a
 * wrong animation, a wrong attack type or a shot without a projectile. The prefab has to load
 * without problems first, so the messages compared come from the check alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/units/UnitChecks.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"

namespace {

// A unit template of content/'s fighter skeleton, with the states listed.
std::string Unit(const std::string& type, const std::string& states,
                 const std::string& extra = "") {
  // The states become the tail of the component list, so they must not be empty: a trailing comma
  // would not parse. The extra text lands inside the unit's own component and has to begin with a
  // comma.
  return R"({ "type": "Prefab", "components": [
    { "type": ")" +
         type + R"(", "characterAnimController": ":CharacterAnimController",
      "skeletonAnimation": "Body:SkeletonAnimation")" +
         extra + R"( },
    { "type": "CharacterAnimController" }, )" +
         states + R"( ],
    "children": [ { "name": "Body", "components": [ { "type": "SkeletonAnimation", "skeleton": "skeletons/Fighter" } ] } ] })";
}
// The complete set of states. Rows that need a fault edit a copy of this text, so its spelling
// matters to their searches.
const std::string kStates =
    R"({ "type": "BaseIdleState", "stateId": "Idle", "animName": "idle" },
       { "type": "BaseMoveState", "stateId": "Move", "animName": "move" },
       { "type": "HeroMeleeAttackState", "stateId": "Attack", "animName": "attack" },
       { "type": "BaseHitState", "stateId": "Hit", "animName": "hit" },
       { "type": "BaseHitSideVFXState", "stateId": "HitSideVfx", "animName": "hitside" },
       { "type": "BaseDieState", "stateId": "Die", "animName": "die" })";

// The wanted lines leave out the file path, which the test puts in front. An empty list means that
// the check has nothing to say.
struct CheckCase {
  const char* name;
  std::string prefab;
  std::vector<std::string> want;
};

class UnitChecks : public ::testing::TestWithParam<CheckCase> {
 protected:
  test::Harness h;
};

TEST_P(UnitChecks, RefuseATemplateThatWouldWaitForever) {
  std::vector<std::string> loadProblems;
  auto prefab =
      eng::Prefab::FromJson(eng::Json::parse(GetParam().prefab), "prefabs/U.json", &loadProblems);
  // The message after the assertion is built only when it fails, and then the list has a first
  // entry.
  ASSERT_TRUE(loadProblems.empty()) << loadProblems.front();
  std::vector<std::string> expected;
  for (const std::string& line : GetParam().want) expected.push_back("prefabs/U.json: " + line);
  // Vectors compare in order, so the check must report its lines in the same sequence as the row.
  EXPECT_EQ(prefab->Check(), expected);
}

// The replace lengths count the quotes: 8 for "attack" and 5 for "die", while HeroMeleeAttackState
// has 20 letters. The search respects case, so it skips the "Attack" state id and hits the
// animation name. If the text were not found, replace would throw. The row with Idle alone expects
// five lines, one for each of the other states. The last row has no unit component, so the check
// leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitChecks,
    ::testing::Values(
        CheckCase{"Sound", Unit("BaseHeroMelee", kStates), {}},
        CheckCase{"AMissingState",
                  Unit("BaseHeroMelee",
                       R"({ "type": "BaseIdleState", "stateId": "Idle", "animName": "idle" })"),
                  {"U:CharacterAnimController.heroStates: no Move state",
                   "U:CharacterAnimController.heroStates: no Attack state",
                   "U:CharacterAnimController.heroStates: no Hit state",
                   "U:CharacterAnimController.heroStates: no HitSideVfx state",
                   "U:CharacterAnimController.heroStates: no Die state"}},
        CheckCase{"AnAttackWithoutItsEvent",
                  Unit("BaseHeroMelee",
                       std::string(kStates).replace(kStates.find("\"attack\""), 8, "\"hit\"")),
                  {"U:HeroMeleeAttackState.animName: \"hit\" has no \"Attack\" event"}},
        CheckCase{"AnAnimationTheSkeletonLacks",
                  Unit("BaseHeroMelee",
                       std::string(kStates).replace(kStates.find("\"die\""), 5, "\"fall\"")),
                  {"U:BaseDieState.animName: the skeleton has no animation \"fall\""}},
        CheckCase{"ARangedHeroThatIsMelee",
                  Unit("BaseHeroRange", kStates, R"(, "characterAttackType": "Melee")"),
                  {"U:BaseHeroRange.characterAttackType: a ranged hero attacks at Range"}},
        CheckCase{"AShotThatIsNoProjectile",
                  Unit("BaseEnemyCharacter",
                       std::string(kStates).replace(kStates.find("HeroMeleeAttackState"), 20,
                                                    "EnemyRangeAttackState")),
                  {"U:EnemyRangeAttackState.bullet: \"\" is not a projectile"}},
        CheckCase{"NoUnitNoCheck",
                  R"({ "type": "Prefab", "components": [ { "type": "SpriteRenderer" } ] })",
                  {}}),
    test::RowName());

}  // namespace
