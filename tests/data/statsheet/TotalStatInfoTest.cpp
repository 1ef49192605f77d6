/*
 * Checks how a hero's numbers are put together, from the upgrade tree, the worn equipment and the
 * running blessings down to the record a battle starts from. Each test arranges its sources first
 * and adds the sheet last, then reads either the sheet or the record from CreateHeroStatInfo. On
 * the sheet, initValue is the base and currentValue includes equipment percentages; the battle
 * record takes the raised value as its maximum and applies the Brave set and the blessings. Later
 * tests change a sheet that already exists, by modifiers or by selecting another hero.
 */
#include "data/statsheet/TotalStatInfo.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/blessings/SOBlessingData.h"
#include "data/blessings/SOBlessingItem.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOEquipmentItemData.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerModel.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::BoosterType;
using ropefall::CharacterStatType;
using ropefall::EquipmentModel;
using ropefall::EquipmentSetType;
using ropefall::EquipmentType;
using ropefall::EquipStatType;
using ropefall::RarityType;

// Builds an item config with a single main stat row, for UnCommon. Wear creates its item with that
// same rarity, so the row applies to it.
std::shared_ptr<ropefall::SOEquipmentItemData> Config(EquipmentType type, EquipmentSetType set,
                                                      EquipStatType main, float value) {
  auto config = std::make_shared<ropefall::SOEquipmentItemData>();
  config->equipmentType = type;
  config->equipmentSetType = set;
  config->mainStatEquips.push_back({RarityType::UnCommon, {main, value}});
  return config;
}

class StatSheet : public ::testing::Test {
 protected:
  StatSheet() : scene(h) {
    // The last three numbers are attack, health and defence. The heroes differ in all of them, so
    // a sheet built from the wrong one shows at once.
    hero = test::MakeHero(0, 200, 1000, 50);
    other = test::MakeHero(1, 30, 300, 5);
    scene.Add(test::MakeHeroData({hero, other}));
    equipment = scene.Add(std::make_shared<ropefall::SOEquipmentData>());
    blessings = scene.Add(std::make_shared<ropefall::SOBlessingData>());
  }

  // Wears `item` of a configured pair.
  void Wear(EquipmentType type, EquipmentSetType set, EquipStatType main, float value) {
    // The config is registered before the item is equipped, so that the item's type and set can be
    // matched to its stats.
    equipment->equipmentItems.push_back(test::RefTo(Config(type, set, main, value)));
    EquipmentModel item(0, type, set, RarityType::UnCommon);
    equipment->PlayerEquipmentInfo().AddEquipment(item);
    // The id comes from the stored entry, the last one added, and not from the local item.
    equipment->Equip(equipment->PlayerEquipmentInfo().equipmentsHad.back().id);
  }
  // Five pieces, every slot but the weapon. Their main stat is Gold with value 0, so a rise in
  // another stat comes from the set and not from the pieces.
  void WearBraveSet() {
    const EquipmentType types[] = {EquipmentType::Gloves, EquipmentType::Ring,
                                   EquipmentType::Helmet, EquipmentType::Boot,
                                   EquipmentType::Armor};
    for (EquipmentType type : types) Wear(type, EquipmentSetType::Brave, EquipStatType::Gold, 0);
  }
  // With running false the blessing is listed but not in use, and must leave the stats alone.
  ropefall::SOBlessingItem* Bless(BoosterType type, CharacterStatType stat, float buff,
                                  bool running) {
    auto item = std::make_shared<ropefall::SOBlessingItem>();
    item->boosterType = type;
    item->currStatBuff = stat;
    item->baseBlessing = buff;
    item->durationEffectUse = 60;
    blessings->soBlessingItems.push_back(test::RefTo(item));
    item->PlayerBoosterItemInfo().isUsing = running;
    return item.get();
  }
  const ropefall::BaseStat& Sheet(CharacterStatType type) { return sheet->StatHero().at(type); }
  // Reads a battle record where Sheet reads the live sheet. It dereferences what Find returns, so
  // ask only for kinds the record holds.
  static const ropefall::BaseStat& Of(const ropefall::CharacterStatInfo& info,
                                      CharacterStatType type) {
    return *info.Find(type);
  }

  // Declared ahead of scene because members are built in declaration order and scene is
  // constructed from h.
  test::Harness h;
  test::GameDataScene scene;
  std::shared_ptr<ropefall::SOHeroUnitInfo> hero, other;
  ropefall::SOEquipmentData* equipment = nullptr;
  ropefall::SOBlessingData* blessings = nullptr;
  ropefall::TotalStatInfo* sheet = nullptr;
};

TEST_F(StatSheet, IsTheTreeAndTheHeroWithoutEquipment) {
  ropefall::PlayerStatUpgradeTreeInfo& tree = ropefall::PlayerModel::PlayerStatUpgradeInfo();
  tree.currentUpgradeAtk = 15;
  tree.currentUpgradeHp = 40;
  sheet = scene.AddSheet();
  // Tree and hero add up in the base: 15 + 200 for attack, 40 + 1000 for health. With nothing
  // worn, the live value equals the base.
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).initValue, 215);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).currentValue, 215);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Hp).initValue, 1040);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::CritChance).initValue, 0.1f);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::BlockAttack).initValue, 0.05f);
  EXPECT_EQ(sheet->StatHero().size(), static_cast<size_t>(ropefall::kCharacterStatTypeCount));
  // The display text is shortened: 1040 reads as 1K.
  EXPECT_EQ(sheet->CurrentValueByStatTxt(CharacterStatType::Hp), "1K");
}

TEST_F(StatSheet, EquipmentPercentagesRaiseTheLiveValueAndBattlesStartFromIt) {
  Wear(EquipmentType::Weapon, EquipmentSetType::Hunter, EquipStatType::Atk, 0.1f);
  Wear(EquipmentType::Ring, EquipmentSetType::Hunter, EquipStatType::BallBaseInCup, 3);
  sheet = scene.AddSheet();
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).initValue, 200);
  // The weapon's 0.1 is a share of the base, 200 * 1.1 = 220, and it leaves initValue at 200. The
  // ring's 3 is a plain amount and goes into initValue itself.
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).currentValue, 220);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::BallBaseInCup).initValue, 3);  // flat stats add
  const ropefall::CharacterStatInfo& start = sheet->CreateHeroStatInfo();
  // The battle's maximum is the sheet's live 220, not its base of 200.
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Atk).initValue, 220);
  EXPECT_FLOAT_EQ(sheet->beforeBattleHp, 1000);
}

TEST_F(StatSheet, TheBraveSetRaisesHealthAndArmourOnly) {
  WearBraveSet();
  sheet = scene.AddSheet();
  const ropefall::CharacterStatInfo& start = sheet->CreateHeroStatInfo();
  // The set adds a fifth: 1000 becomes 1200 and 50 becomes 60, while attack stays at 200.
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Hp).initValue, 1200);
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Def).initValue, 60);
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Atk).initValue, 200);
  // Matches the health the battle starts with, set bonus included, and not the hero's plain 1000.
  EXPECT_FLOAT_EQ(sheet->beforeBattleHp, 1200);
}

TEST_F(StatSheet, RunningBlessingsMultiplyAfterTheBraveStepAndGoldChangesNoStat) {
  WearBraveSet();
  Bless(BoosterType::Attack, CharacterStatType::Atk, 0.25f, true);
  Bless(BoosterType::Heath, CharacterStatType::Hp, 0.5f, false);
  Bless(BoosterType::Golds, CharacterStatType::Gold, 0.5f, true);
  sheet = scene.AddSheet();
  const ropefall::CharacterStatInfo& start = sheet->CreateHeroStatInfo();
  // Attack is 200 * 1.25 = 250. Health stays at the 1200 the Brave set gives, because its blessing
  // is not running.
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Atk).initValue, 250);
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Hp).initValue, 1200);
  EXPECT_FLOAT_EQ(Of(start, CharacterStatType::Gold).initValue, 0);
}

TEST_F(StatSheet, ALastingChangeKeepsTheEquipmentBonusRight) {
  Wear(EquipmentType::Weapon, EquipmentSetType::Hunter, EquipStatType::Atk, 0.1f);
  sheet = scene.AddSheet();
  struct Counter {
    int updates = 0;
    void On() { ++updates; }
  } counter;
  ropefall::GameSignal::UI().OnUpdateStatHeroInEquip.AddListener(&counter, &Counter::On);
  sheet->UpdateStat(CharacterStatType::Atk, 10);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).initValue, 210);
  // The percentage is worked out again on the new base, 210 * 1.1 = 231. Adding 10 to the old live
  // value would give 230.
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).currentValue, 231);
  EXPECT_EQ(counter.updates, 1);
}

TEST_F(StatSheet, EveryStartIsTheSameObjectWithANewList) {
  sheet = scene.AddSheet();
  ropefall::CharacterStatInfo& first = sheet->CreateHeroStatInfo();
  // Spoils the first record on purpose; the next call must rebuild the list and drop the -1.
  first.stats[0].initValue = -1;
  ropefall::CharacterStatInfo& second = sheet->CreateHeroStatInfo();
  // Both references name one object, so a caller that needs an earlier start after asking again
  // must have copied it.
  EXPECT_EQ(&first, &second);
  EXPECT_FLOAT_EQ(Of(second, CharacterStatType::Atk).initValue, 200);
  EXPECT_EQ(second.stats.front().statType, CharacterStatType::Atk);  // ascending kinds
  EXPECT_EQ(second.stats.back().statType, CharacterStatType::PosionDamage);
}

TEST_F(StatSheet, SelectingAnotherHeroRebuildsFromZero) {
  sheet = scene.AddSheet();
  // This modifier belongs to the sheet's current build only: changing hero starts over and brings
  // MoreBall back to 0.
  sheet->AddModifier(CharacterStatType::MoreBall, 4);
  ropefall::SOHeroData::Instance()->ChangeHero(1);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).initValue, 30);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::MoreBall).initValue, 0);
  // A disabled sheet stops listening.
  sheet->GetGameObject()->SetActive(false);
  ropefall::SOHeroData::Instance()->ChangeHero(0);
  // Hero 0 would give 200, so a value still at 30 shows that the inactive sheet did not rebuild.
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Atk).initValue, 30);
}

TEST_F(StatSheet, CurrentValueModifiersAreOfferedBothWays) {
  sheet = scene.AddSheet();
  sheet->AddToCurrentValue(CharacterStatType::Def, 5);
  // Only the live value moves, from 50 to 55.
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Def).currentValue, 55);
  sheet->RemoveFromCurrentValue(CharacterStatType::Def, 5);
  sheet->AddPercentageToCurrentValue(CharacterStatType::Def, 0.5f);
  sheet->RemovePercentageFromCurrentValue(CharacterStatType::Def, 0.5f);
  // Unlike the calls above, this one lowers the base: 50 - 10 = 40, and the live value must end
  // there too.
  sheet->RemoveModifier(CharacterStatType::Def, 10);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Def).initValue, 40);
  EXPECT_FLOAT_EQ(Sheet(CharacterStatType::Def).currentValue, 40);
}

}  // namespace
