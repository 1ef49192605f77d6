/*
 * Checks the short-lived texts that float up in battle, from their formatting to their removal.
 * Colours and damage strings are tested as plain static functions of TextFly, with no battle set
 * up. The other tests spawn texts through BattleUtils, find them under the mode's bullet holder
 * and step time to follow the rise, the pause and the end. They take the holder's first child as
 * the text just spawned, so each test needs a holder with nothing else in it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/front/BattleController.h"
#include "battle/texts/StatFly.h"
#include "battle/texts/TextFly.h"
#include "battle/units/BattleUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::TextFly;
using ropefall::TextFlyType;

struct ColorCase {
  const char* name;
  // An int rather than the enum, so that the table can also pass 7, which must fall back to white.
  int type;
  eng::Color want;
};

class TextColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(TextColors, FollowTheType) {
  EXPECT_EQ(TextFly::ColorText(static_cast<TextFlyType>(GetParam().type)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Table, TextColors,
                         ::testing::Values(ColorCase{"NormalWhite", 0, {1, 1, 1, 1}},
                                           ColorCase{"CriticalRed", 1, {1, 0, 0, 1}},
                                           ColorCase{"LifeStealGreen", 2, {0, 1, 0, 1}},
                                           ColorCase{
                                               "MissYellow", 3, {1, 235.f / 255.f, 4.f / 255.f, 1}},
                                           ColorCase{"AnyOtherWhite", 7, {1, 1, 1, 1}}),
                         test::RowName());

struct NumberCase {
  const char* name;
  int dmg;
  bool taken;
  const char* want;
};

class DamageNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DamageNumbers, AreSignedAndShortened) {
  EXPECT_EQ(TextFly::DamageText(GetParam().dmg, GetParam().taken), GetParam().want);
}

// The sign comes from the taken flag and not from the number, which is why zero damage reads "-0".
// Large values keep one decimal: 1234 becomes 1.2K and 2500000 becomes 2.5M.
INSTANTIATE_TEST_SUITE_P(Table, DamageNumbers,
                         ::testing::Values(NumberCase{"Taken", 95, true, "-95"},
                                           NumberCase{"Healed", 9, false, "+9"},
                                           NumberCase{"Zero", 0, true, "-0"},
                                           NumberCase{"Thousands", 1234, true, "-1.2K"},
                                           NumberCase{"Millions", 2500000, true, "-2.5M"}),
                         test::RowName());

class FloatingTexts : public ::testing::Test {
 protected:
  test::BattleFixture f;
};

TEST_F(FloatingTexts, ARiseLastsAQuarterSecondPlusItsStayThenReturnsToThePool) {
  ropefall::BattleUtils::SpawnTextBattle({1, 2, 0}, "Multi-attack", TextFlyType::NormalDmg);
  ASSERT_EQ(f.Texts(), (std::vector<std::string>{"Multi-attack"}));
  EXPECT_EQ(f.TextColors(), (std::vector<eng::Color>{{1, 1, 1, 1}}));
  // At 0.3 s the 0.25 s rise is over, 0.8 up from 2 to 2.8, and the text is in its 0.2 s stay. It
  // is still there at 0.4 s and gone at 0.5 s.
  f.h.StepSeconds(0.3);
  eng::Transform* text = f.mode->BulletHolder()->GetChild(0);
  EXPECT_NEAR(text->Position().y, 2.8f, 1e-4f) << "risen by its height";
  f.h.StepSeconds(0.1);
  EXPECT_EQ(f.Texts().size(), 1u);
  f.h.StepSeconds(0.1);
  EXPECT_TRUE(f.Texts().empty()) << "0.45 s in all";
}

TEST_F(FloatingTexts, APausedGameHoldsThemWhereTheyAre) {
  ropefall::BattleUtils::SpawnTextDmg({0, 0, 0}, 12.9, TextFlyType::CritDmg, true);
  // The fraction is cut off, not rounded: 12.9 shows as 12.
  ASSERT_EQ(f.Texts(), (std::vector<std::string>{"-12"}));
  f.h.StepSeconds(0.1);
  const float y = f.mode->BulletHolder()->GetChild(0)->Position().y;
  eng::Time::SetTimeScale(0);
  f.h.StepSeconds(2);
  EXPECT_FLOAT_EQ(f.mode->BulletHolder()->GetChild(0)->Position().y, y);
  EXPECT_EQ(f.Texts().size(), 1u);
  // The time scale is global, so it must be put back. The checks made while it is 0 are EXPECTs,
  // which do not leave the test early and skip this line.
  eng::Time::SetTimeScale(1);
  f.h.StepSeconds(0.5);
  EXPECT_TRUE(f.Texts().empty());
}

// The filter for zero and negative damage sits in SpawnTextDmg; DamageText itself would format a
// zero.
TEST_F(FloatingTexts, NothingIsShownForNoDamage) {
  ropefall::BattleUtils::SpawnTextDmg({0, 0, 0}, 0, TextFlyType::NormalDmg, true);
  ropefall::BattleUtils::SpawnTextDmg({0, 0, 0}, -3, TextFlyType::NormalDmg, true);
  EXPECT_TRUE(f.Texts().empty());
}

struct IconCase {
  const char* name;
  ropefall::CharacterStatType stat;
  const char* wantIcon;
};

class StatTexts : public FloatingTexts, public ::testing::WithParamInterface<IconCase> {};

TEST_P(StatTexts, ShowTheHealthIconOnlyForHealthAndCallBackAtTheEnd) {
  int done = 0;
  ropefall::BattleUtils::SpawnStatBattle(
      {0, 0, 0}, "X2", [&] { ++done; }, GetParam().stat);
  // The pointer is still used after the text has ended, which works because the object is only
  // deactivated then, not destroyed.
  ropefall::StatFly* fly =
      f.mode->BulletHolder()->GetChild(0)->GetGameObject()->GetComponent<ropefall::StatFly>();
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->iconStat->SpriteId(), GetParam().wantIcon);
  f.h.StepSeconds(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fly->GetGameObject()->ActiveSelf());
}

// Def has no icon of its own here and gets the attack one, so only Hp is a special case.
INSTANTIATE_TEST_SUITE_P(
    Table, StatTexts,
    ::testing::Values(IconCase{"Health", ropefall::CharacterStatType::Hp, "icons/stat_hp"},
                      IconCase{"Attack", ropefall::CharacterStatType::Atk, "icons/stat_atk"},
                      IconCase{"AnyOther", ropefall::CharacterStatType::Def, "icons/stat_atk"}),
    test::RowName());

}  // namespace
