/*
 * Checks how the first stage of a wave is populated: the order of the enemies, their scaled stats
 * and where they stand before and after the road scrolls. Each case saves a chapter and wave,
 * enters the battle and compares the mode's enemies with the campaign data. The spawn positions
 * are gone once the road moves, so a listener records them at the wave's signal, and it has to be
 * registered before the fight starts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/modes/CampaingnMode.h"
#include "battle/road/BackgroundController.h"
#include "battle/units/BaseCharacter.h"
#include "data/campaign/SOCampaign.h"
#include "data/campaign/SOEnemyData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/battle/modes/ChapterRun.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using Stat = ropefall::CharacterStatType;

struct SpawnCase {
  const char* name;
  int chapter;  // from 0
  int wave;     // from 0
};

// Where the enemies stand the moment the wave begins, before the road carries them in.
struct SpawnPlaces {
  // Keeps a reference to the run's pointer, so the mode is read when the signal arrives. The
  // listener is registered under this object's address and must be removed before the object goes.
  explicit SpawnPlaces(ropefall::CampaingnMode*& mode) : mode(mode) {
    ropefall::GameSignal::Battle().OnBeginWaveBattle.AddListener(this, &SpawnPlaces::On);
  }
  ~SpawnPlaces() {
    ropefall::GameSignal::Battle().OnBeginWaveBattle.RemoveListener(this, &SpawnPlaces::On);
  }
  void On(int) {
    for (const auto& enemy : mode->EnemyCharacters())
      xs.push_back(enemy->GetTransform()->Position().x);
  }
  ropefall::CampaingnMode*& mode;
  std::vector<float> xs;
};

class EnemySpawn : public ::testing::TestWithParam<SpawnCase> {
 protected:
  test::TempDir dir;
};

TEST_P(EnemySpawn, TakesTheChaptersScalingRangedFirstAndStandsOneRoadAwayFromItsPlace) {
  const SpawnCase& c = GetParam();
  test::ChapterRun run(dir.Path(), test::kMelee, true, c.chapter, c.wave);
  SpawnPlaces spawned(run.mode);
  run.Fight();
  ropefall::CampaingnMode* mode = run.mode;
  ASSERT_TRUE(mode->IsBattleActive);
  ASSERT_EQ(mode->CurrentWave(), c.wave);
  // The chapter counts from 0 here but from 1 in GetEnemyStat below: case 9 reads entry 9 and
  // scales as chapter 10. The wave counts from 0 in both.
  const auto& stage = mode->SoCampaign()->GetDataBattle(c.chapter)[c.wave].StageInWaveInfos[0];
  const auto& enemies = mode->EnemyCharacters();
  ASSERT_EQ(enemies.size(), stage.enemyTypeInfos.size());

  // Stays set from the first melee enemy on, so ranged, ranged, melee passes while melee, ranged
  // fails at the second enemy.
  bool meleeSeen = false;
  for (size_t i = 0; i < enemies.size(); ++i) {
    SCOPED_TRACE("enemy " + std::to_string(i));
    ropefall::BaseCharacter* enemy = enemies[i].Get();
    EXPECT_EQ(enemy->GetGameObject()->Name(), "Enemy_" + std::to_string(i));
    const bool ranged = enemy->characterAttackType == ropefall::CharacterAttackType::Range;
    EXPECT_FALSE(ranged && meleeSeen) << "ranged enemies come first";
    meleeSeen = meleeSeen || !ranged;

    ropefall::EnemyUnitInfo* info =
        mode->soEnemyData->GetEnemy(enemy->characterType, enemy->characterAttackType);
    const ropefall::CharacterStatInfo want =
        mode->SoCampaign()->GetEnemyStat(info->statInfo, c.chapter + 1, mode->TotalWave(), c.wave,
                                         0, enemy->characterType, enemy->characterAttackType);
    // The expected values come from the campaign's own formula, so this proves that the spawn used
    // the right chapter, wave and stage, not that the formula is right.
    for (Stat stat : {Stat::Hp, Stat::Atk, Stat::Def})
      EXPECT_FLOAT_EQ(enemy->characterStats[stat].initValue, want.Find(stat)->initValue);
    EXPECT_FLOAT_EQ(enemy->characterStats[Stat::Hp].currentValue,
                    enemy->characterStats[Stat::Hp].initValue);

    // Spawned one road distance off its place, which the first scroll carries it onto.
    const eng::Vec3 place = enemy->PosBegin()->Position();
    // Also guards the index below, and fails if a second wave signal had added its positions to
    // the list.
    ASSERT_EQ(spawned.xs.size(), enemies.size());
    // With a place at x 3 and a road distance of 10, the enemy would have to spawn at x -7.
    EXPECT_NEAR(spawned.xs[i], place.x - mode->backgroundController->MoveDistanceRoad(), 1e-4f);
  }
  // The battle state comes after the road scroll, so by then each enemy must have reached its
  // place.
  ASSERT_TRUE(run.PlayUntil(
      [&] { return mode->CurrentBattleState() == ropefall::BattleState::Battle; }, 5));
  for (const auto& enemy : enemies)
    EXPECT_NEAR(enemy->GetTransform()->Position().x, enemy->PosBegin()->Position().x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemySpawn,
                         ::testing::Values(SpawnCase{"FirstChapterFirstWave", 0, 0},
                                           SpawnCase{"FirstChapterLastWave", 0, 5},
                                           SpawnCase{"TenthChapterMiddleWave", 9, 4}),
                         test::RowName());

}  // namespace
