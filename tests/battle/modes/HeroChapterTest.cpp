// Chapter 1 played headless to its end by each of the six heroes, with a spell taken at every
// spell choice by a seeded bot, under the turn loop's watchdog; each hero's own way of fighting
// shows on the field.

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/Hero01Range.h"
#include "battle/modes/CampaingnMode.h"
#include "battle/summons/SummonerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/signals/GameSignal.h"
#include "tests/battle/modes/ChapterRun.h"
#include "tests/battle/modes/SpellBot.h"
#include "tests/support/InstantPopups.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::GameSignal;

struct HeroChapterCase {
  const char* name;
  int heroId;
  const char* ownUnit;  // a unit only this hero brings to the field ("" for none)
};

class HeroChapter : public ::testing::TestWithParam<HeroChapterCase> {
 protected:
  test::TempDir dir;
};

TEST_P(HeroChapter, IsPlayedToItsEndWithASpellTakenAtEveryChoice) {
  const HeroChapterCase& c = GetParam();
  test::ChapterRun run(dir.Path(), c.heroId);
  ASSERT_NE(run.popups, nullptr);
  test::SpellBot bot(*run.popups, 1000 + static_cast<uint32_t>(c.heroId));
  test::Heard<ropefall::BaseCharacter*> deaths(GameSignal::Battle().OnCharacterDie);
  bool sawOwnUnit = std::string(c.ownUnit).empty();
  run.Fight();
  ASSERT_TRUE(run.PlayUntil(
      [&] {
        if (!sawOwnUnit)
          for (const auto& unit : run.mode->HeroCharacters())
            sawOwnUnit = sawOwnUnit || (unit && unit->GetGameObject()->Name().find(c.ownUnit) == 0);
        return run.Ended();
      },
      1800));
  EXPECT_EQ(run.popups->Victories(), 1) << "chapter 1 is won";
  EXPECT_EQ(bot.choices, 5) << "a spell choice before every wave but the first";
  EXPECT_EQ(bot.taken.size(), 5u);
  EXPECT_TRUE(sawOwnUnit) << c.ownUnit << " never joined the fight";
  run.h.StepSeconds(0.5);
  EXPECT_EQ(run.LeftOnTheField(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroChapter,
                         ::testing::Values(HeroChapterCase{"ArcherLyra", 0, ""},
                                           HeroChapterCase{"SwordsmanGarrick", 1, ""},
                                           HeroChapterCase{"AxeThrowerBorin", 2, "Bear03"},
                                           HeroChapterCase{"FireBreatherVesper", 3, ""},
                                           HeroChapterCase{"RocketeerHexa", 4, ""},
                                           HeroChapterCase{"GardenerFern", 5, "Seedling06"}),
                         test::RowName());

// A ghost raised by the last kill, or a seedling planted in the last turn, is on no list yet
// when the battle ends; it leaves the field all the same.
TEST(HeroChapterEnd, AnAllyNotYetInTheHeroListLeavesWithTheBattle) {
  test::TempDir dir;
  test::ChapterRun run(dir.Path(), 0);
  run.Fight();
  auto* archer = dynamic_cast<ropefall::Hero01Range*>(run.Hero());
  ASSERT_NE(archer, nullptr);
  ASSERT_NE(archer->summoner->TrySummon(archer, {1, 1.4f}), nullptr);
  GameSignal::Battle().OnEndBattle.Dispatch();
  run.h.StepSeconds(0.5);
  EXPECT_EQ(run.LeftOnTheField(), std::vector<std::string>{});
}

}  // namespace

namespace {

// Unlucky seeds for the fire breather without spells: one flame kills an enemy and burns the
// other on its way, whose reaction comes before the death's. The late report must not end the
// enemy turn before its shot has landed, or the shot strikes the hero in the middle of its own
// attack, which then never reports.
class ChapterWithoutSpells : public ::testing::TestWithParam<uint64_t> {
 protected:
  test::TempDir dir;
};

TEST_P(ChapterWithoutSpells, TheFireBreatherPlaysItToItsEnd) {
  test::ChapterRun run(dir.Path(), 3, true, -1, -1, GetParam());
  run.Fight();
  ASSERT_TRUE(run.PlayUntil([&] { return run.Ended(); }, 1800));
  EXPECT_EQ(run.popups->Victories() + run.popups->Defeats(), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChapterWithoutSpells, ::testing::Values(6u, 24u));

}  // namespace
