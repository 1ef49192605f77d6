/*
 * Follows stat values from a stored record into a fighting unit and back. A BaseStat holds a
 * maximum and a live value; a CharacterStatInfo is an ordered list of them, and a
 * BaseCharacterStats is a unit's own set, filled from a record by Init and read by kind. The tests
 * check that scaling and copying never tie two owners together, and what happens when a kind is
 * missing or a maximum is zero. The last one covers the catalogue of stat names, which is fixed by
 * its first read.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/stats/BaseCharacterStats.h"
#include "data/stats/BaseStat.h"
#include "data/stats/CharacterStatInfo.h"
#include "data/stats/SOStatHeroBattle.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::BaseCharacterStats;
using ropefall::BaseStat;
using ropefall::CharacterStatInfo;
using ropefall::CharacterStatType;

// One row of the scaling table: init and current go in, and both are expected back multiplied by
// scale, so Half turns 10 and 4 into 5 and 2.
struct CloneCase {
  const char* name;
  float init, current, scale;
  float wantInit, wantCurrent;
};

class StatCloneTest : public ::testing::TestWithParam<CloneCase> {};

TEST_P(StatCloneTest, ScalesBothValuesAndKeepsTheKind) {
  const CloneCase& c = GetParam();
  const BaseStat source{CharacterStatType::Def, c.init, c.current};
  const BaseStat scaled = source.Clone(c.scale);
  EXPECT_EQ(scaled.statType, CharacterStatType::Def);
  EXPECT_FLOAT_EQ(scaled.initValue, c.wantInit);
  EXPECT_FLOAT_EQ(scaled.currentValue, c.wantCurrent);
}

// The lambda turns each row's name into the test's suffix, so names must be unique and use only
// characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Table, StatCloneTest,
                         ::testing::Values(CloneCase{"Half", 10, 4, 0.5f, 5, 2},
                                           CloneCase{"One", 10, 4, 1, 10, 4},
                                           CloneCase{"Double", 3, 3, 2, 6, 6},
                                           CloneCase{"Zero", 7, 1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatRecords, InitFillsTheLiveValueAndACloneIsIndependent) {
  BaseStat hp{CharacterStatType::Hp, 100, 40};
  // Cloned before Init refills hp, so the copy must still hold 40 afterwards.
  BaseStat copy = hp.Clone();
  hp.Init();
  EXPECT_FLOAT_EQ(hp.currentValue, 100);
  EXPECT_FLOAT_EQ(copy.currentValue, 40);
}

TEST(StatRecords, ARecordCloneIsDeepAndInOrder) {
  CharacterStatInfo empty;
  EXPECT_TRUE(empty.Clone().stats.empty());

  CharacterStatInfo info;
  info.stats = {{CharacterStatType::Atk, 10, 10}, {CharacterStatType::Hp, 50, 20}};
  CharacterStatInfo copy = info.Clone();
  copy.stats[0].initValue = 99;
  EXPECT_FLOAT_EQ(info.stats[0].initValue, 10);
  ASSERT_EQ(copy.stats.size(), 2u);
  EXPECT_EQ(copy.stats[1].statType, CharacterStatType::Hp);

  // A scaled clone multiplies the live value too and does not refill it: 50 and 20 become 100 and
  // 40.
  CharacterStatInfo scaled = info.Clone(2);
  EXPECT_FLOAT_EQ(scaled.stats[1].initValue, 100);
  EXPECT_FLOAT_EQ(scaled.stats[1].currentValue, 40);
}

TEST(StatRecords, AUnitStartsFullAndNeverChangesItsRecord) {
  CharacterStatInfo info;
  info.stats = {{CharacterStatType::Atk, 10, 3}, {CharacterStatType::Hp, 50, 20}};
  BaseCharacterStats unit;
  // Init scales the maximum, 50 * 2 = 100, and starts the live value there; the record's own 20 is
  // ignored.
  unit.Init(info, 2);
  EXPECT_FLOAT_EQ(unit[CharacterStatType::Hp].initValue, 100);
  EXPECT_FLOAT_EQ(unit[CharacterStatType::Hp].currentValue, 100);
  unit[CharacterStatType::Atk].currentValue = 1;
  EXPECT_FLOAT_EQ(info.stats[0].currentValue, 3);

  // Support heroes copy the live values.
  CharacterStatInfo support = CharacterStatInfo::Clone(unit, 0.5f);
  // Attack was 10 * 2 = 20 at most and was then lowered to 1, so at half scale the support hero
  // gets 10 and 0.5. Unlike Init, this does not fill the live value up.
  ASSERT_EQ(support.stats.size(), 2u);
  EXPECT_FLOAT_EQ(support.stats[0].initValue, 10);
  EXPECT_FLOAT_EQ(support.stats[0].currentValue, 0.5f);
}

TEST(StatRecords, ACopiedUnitKeysItsOwnStats) {
  // A pooled unit's clone copies its template's stats; its keys must lead to its own copies.
  CharacterStatInfo info;
  info.stats = {{CharacterStatType::Atk, 10, 10}, {CharacterStatType::Hp, 50, 50}};
  // Held by pointer so that it can be destroyed before the copies are used. A key that still led
  // into the original's stats would then point at freed memory.
  auto original = std::make_unique<BaseCharacterStats>();
  original->Init(info, 1);
  BaseCharacterStats copy(*original);
  BaseCharacterStats assigned;
  assigned = *original;
  original.reset();
  copy[CharacterStatType::Hp].currentValue = 7;
  assigned[CharacterStatType::Hp].currentValue = 9;
  // Written by kind and read back by position: health is second in the record, and both routes
  // must reach the same stat.
  EXPECT_FLOAT_EQ(copy.CharacterStats()[1].currentValue, 7);
  EXPECT_FLOAT_EQ(assigned.CharacterStats()[1].currentValue, 9);
}

TEST(StatRecords, AMissingKindIsAddedAtZeroToThatUnitOnlyWithOneLogLine) {
  test::Harness h;
  test::LogCapture log;
  CharacterStatInfo info;
  info.stats = {{CharacterStatType::Atk, 10, 10}};
  BaseCharacterStats a, b;
  a.Init(info, 1);
  b.Init(info, 1);

  // Reading a kind the record lacks inserts it, so even a plain lookup can lengthen a unit's list.
  BaseStat& bonus = a[CharacterStatType::BonusBall];
  EXPECT_EQ(bonus.statType, CharacterStatType::BonusBall);
  EXPECT_FLOAT_EQ(bonus.currentValue, 0);
  bonus.currentValue = 2;
  EXPECT_EQ(log.Count("BonusBall"), 1);
  // The same stat again, no second line; the other unit has a zero of its own.
  EXPECT_FLOAT_EQ(a[CharacterStatType::BonusBall].currentValue, 2);
  // Both counts are taken before b asks for the kind, so they cover the lookups on a alone.
  EXPECT_EQ(log.Count("BonusBall"), 1);
  EXPECT_FLOAT_EQ(b[CharacterStatType::BonusBall].currentValue, 0);
  // A reference handed out before stays valid.
  EXPECT_FLOAT_EQ(bonus.currentValue, 2);
  EXPECT_EQ(a.CharacterStats().size(), 2u);
}

TEST(StatRecords, GenerateGivesEveryKindAtOne) {
  BaseCharacterStats unit;
  unit.Generate();
  EXPECT_EQ(unit.CharacterStats().size(), static_cast<size_t>(ropefall::kCharacterStatTypeCount));
  EXPECT_FLOAT_EQ(unit[CharacterStatType::PosionDamage].initValue, 1);
}

// The share is live value over maximum, 25 / 100 = 0.25. A zero or negative maximum gives 0
// instead of a division.
TEST(StatRecords, PercentStatIsZeroWithoutAMaximum) {
  EXPECT_FLOAT_EQ(ropefall::PercentStat({CharacterStatType::Hp, 100, 25}), 0.25f);
  EXPECT_FLOAT_EQ(ropefall::PercentStat({CharacterStatType::Hp, 0, 25}), 0);
  EXPECT_FLOAT_EQ(ropefall::PercentStat({CharacterStatType::Hp, -5, 25}), 0);
}

TEST(StatRecords, TheNameCatalogueIsBuiltOnceOnFirstRead) {
  ropefall::SOStatHeroBattle names;
  names.statNames.push_back({CharacterStatType::Atk, "icons/stat_atk", "Attack", ""});
  const auto& first = names.DicStatInfoData();
  // Added after the first read, so it never reaches the built map and the lookup of Hp gives null.
  // Names have to be in the list before anyone reads the catalogue.
  names.statNames.push_back({CharacterStatType::Hp, "icons/stat_hp", "Health", ""});
  const auto& second = names.DicStatInfoData();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(names.GetStatName(CharacterStatType::Hp), nullptr);
  EXPECT_EQ(names.GetStatName(CharacterStatType::Atk)->urNameStat, "Attack");
}

}  // namespace
