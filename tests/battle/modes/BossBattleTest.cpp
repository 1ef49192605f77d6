// Fights of the boss event played headless through the battle scene, one for each event boss:
// the walk-in, one puzzle and a spell choice of several picks, a boss that takes every hit and
// never falls, the score handed to the boss result, which ends the fight; and the extra revive
// of hero 5, which the fight answers as a campaign does so that it still ends.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemies/BossBattleCharacter.h"
#include "battle/front/BattleController.h"
#include "battle/front/BossBattleInfo.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BossBattleMode.h"
#include "battle/modes/CampaingnMode.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "foundation/signals/GameSignal.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "services/ads/AdsGameData.h"
#include "tests/battle/modes/ChapterRun.h"
#include "tests/battle/modes/SpellBot.h"
#include "tests/support/InstantPopups.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::BossBattleMode;
using ropefall::GameSignal;
using ropefall::SOBossBattleItem;
using Stat = ropefall::CharacterStatType;

std::shared_ptr<SOBossBattleItem> Boss(const std::string& id) {
  return eng::AssetDatabase::Get().Load<SOBossBattleItem>("data/boss/" + id);
}

struct BossCase {
  const char* name;
  const char* boss;
  int heroId;
};

class BossFight : public ::testing::TestWithParam<BossCase> {
 protected:
  test::TempDir dir;
};

TEST_P(BossFight, IsScoredUntilTheHeroFallsAndEndsWithTheBossResult) {
  const BossCase& c = GetParam();
  test::ChapterRun run(dir.Path(), c.heroId);
  ASSERT_NE(run.boss, nullptr);
  std::shared_ptr<SOBossBattleItem> item = Boss(c.boss);
  ASSERT_NE(item, nullptr);
  test::SpellBot bot(*run.popups, 7, item->bossBattleInfos.maxBossSpellPicks);
  test::Heard<float> shown(GameSignal::UI().OnAttackBossBattle);
  test::Heard<int, int> waveText(GameSignal::UI().OnUpDateWaveText);
  run.FightBoss(*item);
  ASSERT_EQ(run.Active(), run.boss);
  ASSERT_EQ(run.boss->EnemyCharacters().size(), 1u);
  ropefall::BaseCharacter* boss = run.boss->EnemyCharacters()[0].Get();
  ASSERT_NE(dynamic_cast<ropefall::BossBattleCharacter*>(boss), nullptr);
  EXPECT_EQ(boss->GetGameObject()->Name(), "Enemy_Boss");
  const float heroBaseAtk = run.Hero()->characterStats[Stat::Atk].initValue;
  EXPECT_FLOAT_EQ(boss->characterStats[Stat::Atk].initValue,
                  heroBaseAtk * item->bossBattleInfos.PercentStatAtkBase);
  const float bossHp = boss->characterStats[Stat::Hp].currentValue;
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 3600));
  EXPECT_EQ(run.PuzzlesPlayed(), 1) << "one puzzle before the fight";
  EXPECT_EQ(bot.choices, 1);
  EXPECT_EQ(static_cast<int>(bot.taken.size()), item->bossBattleInfos.maxBossSpellPicks);
  EXPECT_EQ(run.popups->BossResults(), 1);
  EXPECT_EQ(run.popups->Victories() + run.popups->Defeats(), 0) << "no campaign result";
  EXPECT_GT(run.popups->BossScore(), 0);
  EXPECT_FLOAT_EQ(run.popups->BossScore(), run.boss->totalDmg);
  ASSERT_FALSE(shown.calls.empty());
  EXPECT_FLOAT_EQ(std::get<0>(shown.calls.front()), 0) << "the display starts at 0";
  EXPECT_FLOAT_EQ(std::get<0>(shown.calls.back()), run.boss->totalDmg) << "the running sum";
  EXPECT_EQ(waveText.calls.front(), (std::tuple<int, int>{1, 1}));
  EXPECT_FLOAT_EQ(boss->characterStats[Stat::Hp].currentValue, bossHp) << "it lost nothing";
  EXPECT_GT(boss->characterStats[Stat::Atk].currentValue, boss->characterStats[Stat::Atk].initValue)
      << "its attack grew";
  EXPECT_FALSE(run.boss->IsBattleActive);
  const auto logged = run.Analytics().EventsNamed("play_mode_boss");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].parameters,
            (std::vector<sdk::AnalyticsParameter>{sdk::AnalyticsParameter::Text("type", c.boss),
                                                  sdk::AnalyticsParameter::Text("level", "1")}));
  run.h.StepSeconds(2.5);
  EXPECT_EQ(run.LeftOnTheField(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossFight,
                         ::testing::Values(BossCase{"OgreAgainstTheArcher", "Boss1", 0},
                                           BossCase{"LichAgainstTheAxeThrower", "Boss2", 2},
                                           BossCase{"GolemAgainstTheGardener", "Boss3", 5}),
                         test::RowName());

// Hero 5's extra revive sends OnReviveHero(false, 1) instead of the hero's death: the fight
// brings the hero back at full health and the turns start again, so it still reaches its result.
TEST(BossFightRevive, HeroFivesExtraReviveBringsItBackAndTheFightStillEnds) {
  test::TempDir dir;
  test::ChapterRun run(dir.Path(), 4);
  std::shared_ptr<SOBossBattleItem> item = Boss("Boss1");
  test::SpellBot bot(*run.popups, 3, 0);
  test::Heard<bool, int> revives(GameSignal::Battle().OnReviveHero);
  run.FightBoss(*item);
  ropefall::BaseHeroCharacter* hero = run.Hero();
  hero->characterStats[Stat::ExtraRevive] = {Stat::ExtraRevive, 1, 1};
  ASSERT_TRUE(run.PlayUntil([&] { return revives.Count() == 1; }, 3600));
  run.h.Step();
  EXPECT_TRUE(hero->GetGameObject()->ActiveInHierarchy()) << "back on the field";
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue,
                  hero->characterStats[Stat::Hp].initValue);
  EXPECT_EQ(run.popups->BossResults(), 0);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 3600));
  EXPECT_EQ(run.popups->BossResults(), 1);
  EXPECT_EQ(revives.Count(), 1u);
}

TEST(BossFightScore, AFightWithoutAHitEndsWithAScoreOfZeroAndTheHerosAttack) {
  test::TempDir dir;
  test::ChapterRun run(dir.Path(), 0);
  std::shared_ptr<SOBossBattleItem> item = Boss("Boss1");
  test::SpellBot bot(*run.popups, 3, 0);
  run.FightBoss(*item);
  // The hero falls to the first blow before it ever shoots.
  ropefall::BaseHeroCharacter* hero = run.Hero();
  hero->characterStats[Stat::Hp] = {Stat::Hp, 1, 1};
  hero->characterStats[Stat::Atk].currentValue = 0;
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 600));
  EXPECT_EQ(run.popups->BossResults(), 1);
  EXPECT_FLOAT_EQ(run.popups->BossScore(), 0);
  EXPECT_FLOAT_EQ(run.popups->BossBaseDmg(), 0);
}

// The ad rules log a rewarded ad as watched in the boss mode only while a boss fight runs.
TEST(BossFightAds, TheAdRulesSeeABossFightOnlyWhileItRuns) {
  using ropefall::AdsGameData;
  test::TempDir dir;
  test::ChapterRun run(dir.Path(), 0);
  EXPECT_FALSE(AdsGameData::IsBossBattleActive()) << "no fight yet";
  std::shared_ptr<SOBossBattleItem> item = Boss("Boss1");
  test::SpellBot bot(*run.popups, 3, 0);
  run.FightBoss(*item);
  ASSERT_TRUE(run.PlayUntil([&] { return run.boss->IsBattleActive; }, 60));
  EXPECT_TRUE(AdsGameData::IsBossBattleActive());
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 3600));
  EXPECT_FALSE(AdsGameData::IsBossBattleActive()) << "the fight is over";
}

TEST(BossFightAds, ACampaignChapterIsNoBossFight) {
  test::TempDir dir;
  test::ChapterRun run(dir.Path(), 0);
  run.Fight();
  ASSERT_TRUE(run.PlayUntil([&] { return run.mode->IsBattleActive; }, 60));
  EXPECT_FALSE(ropefall::AdsGameData::IsBossBattleActive());
}

}  // namespace
