/*
 * Covers equipment from the saved inventory up to the rules and rewards built on it.
 * PlayerEquipmentInfo keeps items, stones and slot levels and writes them to local storage;
 * SOEquipmentData works on that same inventory to price upgrades, merge items, count sets and feed
 * worn items into the hero's stat sheet. Levels and stones belong to a slot type, not to an item,
 * so tests set them by slot index. The EquipmentRules fixture supplies a configuration for each
 * slot and set, and Rewards adds the sprites that the drawn items and stones are shown with.
 */
#include "data/equipment/SOEquipmentData.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/equipment/SOEquipmentItemData.h"
#include "data/equipment/SOStatInfoEquipData.h"
#include "data/heroes/SOHeroData.h"
#include "data/player/PlayerModel.h"
#include "data/sprites/SpriteLoaders.h"
#include "data/statsheet/TotalStatInfo.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/support/GameDataFixture.h"

namespace {

using ropefall::CharacterStatType;
using ropefall::EquipmentModel;
using ropefall::EquipmentSetType;
using ropefall::EquipmentType;
using ropefall::EquipStatType;
using ropefall::LocalStorageUtils;
using ropefall::PlayerEquipmentInfo;
using ropefall::RarityType;
using Set = EquipmentSetType;
using Slot = EquipmentType;

// The id 0 is provisional: AddEquipment gives the stored item its real one.
EquipmentModel Item(Slot type, Set set, RarityType rarity) {
  return EquipmentModel(0, type, set, rarity);
}

// --- the saved inventory ------------------------------------------------------------------------

TEST(Inventory, AFirstStartStoresNineZerosPerListAndNoItems) {
  // Create both reads and, on a first start, writes the record, so the text is in storage without
  // any further call.
  test::Harness h;
  PlayerEquipmentInfo::Create();
  EXPECT_EQ(LocalStorageUtils::GetString("pl_eqm_info"),
            "{\"equipmentsHad\":[],\"designAmounts\":[0,0,0,0,0,0,0,0,0],"
            "\"levelEquipment\":[0,0,0,0,0,0,0,0,0],\"idEquipmentModel\":0}");
}

// Three items get 0, 1 and 2; after 1 is removed the next one gets 3, because ids come from a
// stored counter and not from the list's size. A reused id could make an old reference point to a
// new item.
TEST(Inventory, IdsGrowAndAreNeverReused) {
  test::Harness h;
  PlayerEquipmentInfo inventory = PlayerEquipmentInfo::Create();
  for (int i = 0; i < 3; ++i)
    inventory.AddEquipment(Item(Slot::Ring, Set::Hunter, RarityType::UnCommon));
  inventory.RemoveEquipment(1);
  inventory.AddEquipment(Item(Slot::Boot, Set::Brave, RarityType::Rare));
  std::vector<int> ids;
  for (const EquipmentModel& item : PlayerEquipmentInfo::Create().equipmentsHad)
    ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
  const std::string before = LocalStorageUtils::GetString("pl_eqm_info");
  inventory.RemoveEquipment(-1);
  inventory.Equip(77);
  EXPECT_EQ(LocalStorageUtils::GetString("pl_eqm_info"), before);  // neither changes nor stores
}

// The inventory does not enforce one item per slot: both rings stay worn after the second Equip. A
// caller that wants the slot freed has to take the first one off itself.
TEST(Inventory, EquippingTouchesOnlyThatItemAndRemembersIt) {
  test::Harness h;
  PlayerEquipmentInfo inventory = PlayerEquipmentInfo::Create();
  inventory.AddEquipment(Item(Slot::Ring, Set::Hunter, RarityType::UnCommon));
  inventory.AddEquipment(Item(Slot::Ring, Set::Brave, RarityType::UnCommon));
  inventory.Equip(0);
  inventory.Equip(1);
  EXPECT_TRUE(inventory.equipmentsHad[0].isEquip);
  EXPECT_TRUE(inventory.equipmentsHad[1].isEquip);
  inventory.UnEquip(0);
  EXPECT_FALSE(PlayerEquipmentInfo::Create().equipmentsHad[0].isEquip);
  // The remembered item is the Hunter ring just taken off, not the Brave ring, which was the last
  // to be put on.
  EXPECT_EQ(inventory.EquipmentModelForMemory().equipmentSetType, Set::Hunter);
}

// Taking 5 stones from 3 leaves 0, not -2, and the boots' stones are untouched. The weapon level
// rises although the inventory holds no weapon, which shows that no item is involved.
TEST(Inventory, StonesNeverGoBelowZeroAndLevelsBelongToTheSlotType) {
  test::Harness h;
  PlayerEquipmentInfo inventory = PlayerEquipmentInfo::Create();
  inventory.AddDesign(Slot::Ring, 3);
  inventory.AddDesign(Slot::Boot, 2);
  inventory.SubtractStone(Slot::Ring, 5);
  EXPECT_EQ(inventory.GetAmountStone(Slot::Ring), 0);
  EXPECT_EQ(inventory.GetAmountStone(Slot::Boot), 2);
  inventory.UpgradeEquipment(Slot::Weapon);
  EXPECT_EQ(PlayerEquipmentInfo::Create().GetLevelEquipment(Slot::Weapon), 1);
}

struct SavedCase {
  const char* name;
  const char* text;
  const char* logged;
};
class DamagedInventory : public ::testing::TestWithParam<SavedCase> {
 protected:
  test::Harness h;
  test::LogCapture log;
};

// The damaged text must be in storage before Create, which does the repair while loading. The loop
// goes up to 6, one past the last slot type, since that value too must find an entry in the
// nine-element lists.
TEST_P(DamagedInventory, IsRepairedWithALogLineAndNeverReadOutOfRange) {
  LocalStorageUtils::SetString("pl_eqm_info", GetParam().text);
  PlayerEquipmentInfo inventory = PlayerEquipmentInfo::Create();
  EXPECT_EQ(inventory.designAmounts.size(), 9u);
  EXPECT_EQ(inventory.levelEquipment.size(), 9u);
  for (int type = 0; type <= 6; ++type) {
    EXPECT_GE(inventory.GetAmountStone(static_cast<Slot>(type)), 0);
    EXPECT_GE(inventory.GetLevelEquipment(static_cast<Slot>(type)), 0);
  }
  // The next id has to lie above each id in use, or a new item would share one. In
  // NextIdBehindTheItems an item has id 5 while the counter says 2, so the counter must be raised
  // to at least 6.
  for (const EquipmentModel& item : inventory.equipmentsHad)
    EXPECT_LT(item.id, inventory.idEquipmentModel);
  EXPECT_GE(log.Count(GetParam().logged), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedInventory,
    ::testing::Values(
        SavedCase{"ShortLists", "{\"designAmounts\":[4,1],\"levelEquipment\":[]}",
                  "padded with zeros"},
        SavedCase{"NegativeCounts", "{\"designAmounts\":[-4,0,0,0,0,0,0,0,0]}", "out of range"},
        SavedCase{
            "ItemOfNoSlot",
            "{\"equipmentsHad\":[{\"id\":0,\"equipmentType\":6},{\"id\":1,\"equipmentType\":2,"
            "\"rarityType\":9}],\"idEquipmentModel\":2}",
            "were dropped"},
        SavedCase{"NextIdBehindTheItems", "{\"equipmentsHad\":[{\"id\":5}],\"idEquipmentModel\":2}",
                  "idEquipmentModel"},
        SavedCase{"NotARecord", "\"pl\"", "pl_eqm_info"}),
    [](const auto& info) { return std::string(info.param.name); });

// The set part follows the enumerator for Brave and Overlord, but Magician reads Magic. If either
// the slot or the set is None, the name is None as a whole.
TEST(Inventory, ItemNamesUseTheEnumNames) {
  EXPECT_EQ(Item(Slot::Helmet, Set::Magician, RarityType::Rare).GetEquipmentNameAndSet(),
            "Helmet's Magic");
  EXPECT_EQ(Item(Slot::Boot, Set::Brave, RarityType::Rare).GetEquipmentNameAndSet(),
            "Boot's Brave");
  EXPECT_EQ(Item(Slot::Ring, Set::Overlord, RarityType::Rare).GetEquipmentNameAndSet(),
            "Ring's Overlord");
  EXPECT_EQ(Item(Slot::Ring, Set::Hunter, RarityType::Rare).GetEquipmentSetName(), "Hunter Set");
  EXPECT_EQ(Item(Slot::None, Set::Hunter, RarityType::Rare).GetEquipmentSetName(), "None");
  EXPECT_EQ(Item(Slot::Ring, Set::None, RarityType::Rare).GetEquipmentName(), "None");
  EXPECT_EQ(Item(Slot::Armor, Set::Tycoon, RarityType::Rare).GetEquipmentName(), "Armor");
  // A clone keeps slot, set and rarity but drops the id 9 and the worn mark, so it describes a
  // kind of item and cannot be used to find the original in the inventory.
  const EquipmentModel clone =
      EquipmentModel(9, Slot::Gloves, Set::Tycoon, RarityType::Epic).Clone();
  EXPECT_EQ(clone.id, 0);
  EXPECT_FALSE(clone.isEquip);
  const EquipmentModel twin = Item(Slot::Gloves, Set::Tycoon, RarityType::Epic);
  EXPECT_TRUE(clone.IsEqualMergeTo(&twin));
  EXPECT_FALSE(clone.IsEqualMergeTo(nullptr));
}

// --- the rules
// ------------------------------------------------------------------------------------

class EquipmentRules : public ::testing::Test {
 protected:
  EquipmentRules() : scene(h) {
    data = scene.Add(std::make_shared<ropefall::SOEquipmentData>());
    for (int t = 0; t < ropefall::kEquipmentSlotCount; ++t)
      for (int s = 0; s < ropefall::kEquipmentSetCount; ++s) {
        // Each slot and set pair gets its own configuration, so no combination that a test adds
        // goes without one.
        auto config = std::make_shared<ropefall::SOEquipmentItemData>();
        config->equipmentType = static_cast<Slot>(t);
        config->equipmentSetType = static_cast<Set>(s);
        config->iconEquip = "icons/equip_" + std::to_string(t) + "_" + std::to_string(s);
        // UnCommon is the lowest rarity here and Common the next. The UnCommon entry is the main
        // stat; the others are extras that an item gains as its rarity rises, so an Epic one has
        // the main stat and the three entries from Common to Epic.
        config->mainStatEquips = {{RarityType::UnCommon, {EquipStatType::Atk, 0.1f}},
                                  {RarityType::Common, {EquipStatType::Gold, 0.2f}},
                                  {RarityType::Rare, {EquipStatType::Dodge, 0.05f}},
                                  {RarityType::Epic, {EquipStatType::BonusProjectile, 1}},
                                  {RarityType::Legend, {EquipStatType::None, 0.5f}}};
        data->equipmentItems.push_back(test::RefTo(config));
      }
    // Two of the five sets have a description, and Brave is last, so the fallback can be told from
    // a real match.
    data->SetDetailInfos = {{Set::Magician, "m", ""}, {Set::Brave, "b", ""}};
  }
  // The id is read back from the list's end because the inventory assigns it. Wearing goes through
  // the data object, as the rules under test do, and not straight to the inventory.
  int Add(Slot type, Set set, RarityType rarity, bool worn = false) {
    Inventory().AddEquipment(Item(type, set, rarity));
    const int id = Inventory().equipmentsHad.back().id;
    if (worn) data->Equip(id);
    return id;
  }
  // This is the live inventory, not a copy: a level or stone count written through it takes effect
  // at once, but such a direct write does not store anything.
  PlayerEquipmentInfo& Inventory() { return data->PlayerEquipmentInfo(); }
  std::vector<RarityType> Rarities() {
    std::vector<RarityType> r;
    for (const auto& item : Inventory().equipmentsHad) r.push_back(item.rarityType);
    return r;
  }

  test::Harness h;
  test::GameDataScene scene;
  ropefall::SOEquipmentData* data = nullptr;
};

struct CostCase {
  int level;
  int gold;
  int stones;
};
class UpgradeCosts : public EquipmentRules, public ::testing::WithParamInterface<CostCase> {};

TEST_P(UpgradeCosts, FollowTheSlotLevel) {
  Inventory().levelEquipment[static_cast<size_t>(Slot::Gloves)] = GetParam().level;
  EXPECT_EQ(data->GetNeedGoldForNextLevel(Slot::Gloves), GetParam().gold);
  EXPECT_EQ(data->GetNeedStoneForNextLevel(Slot::Gloves), GetParam().stones);
}

// Stones are the current level plus one. Gold climbs slowly at first, 150 to 152 over two levels,
// and faster later, so it cannot be worked out by a fixed step.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeCosts,
                         ::testing::Values(CostCase{0, 150, 1}, CostCase{1, 151, 2},
                                           CostCase{2, 152, 3}, CostCase{3, 154, 4},
                                           CostCase{5, 159, 6}, CostCase{10, 178, 11},
                                           CostCase{20, 246, 21}, CostCase{49, 669, 50}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// At level 9 the upgrade costs 173 gold and 10 stones, and having exactly that much is enough.
// Both items are weapons and share the level, so the results differ by rarity alone.
TEST_F(EquipmentRules, AnUpgradeNeedsStonesGoldAndARarityThatAllowsTheLevel) {
  const int uncommon = Add(Slot::Weapon, Set::Hunter, RarityType::UnCommon);
  const int common = Add(Slot::Weapon, Set::Brave, RarityType::Common);
  Inventory().levelEquipment[0] = 9;
  Inventory().designAmounts[0] = 10;
  ropefall::PlayerModel::PlayerGold().SetValue(172);
  EXPECT_FALSE(data->CanUpgradeEquip(data->GetEquipmentModelById(uncommon)));  // 173 gold needed
  ropefall::PlayerModel::PlayerGold().SetValue(173);
  EXPECT_TRUE(data->CanUpgradeEquip(data->GetEquipmentModelById(uncommon)));  // 10 stones of 10
  // Level 10 needs 11 stones and 178 gold, and both are covered, which leaves the rarity's cap as
  // the one reason for the refusal. UnCommon stops at 10, while Common may go further.
  Inventory().levelEquipment[0] = 10;
  Inventory().designAmounts[0] = 11;
  ropefall::PlayerModel::PlayerGold().SetValue(1000);
  EXPECT_FALSE(data->CanUpgradeEquip(data->GetEquipmentModelById(uncommon)));  // its cap is 10
  EXPECT_TRUE(data->CanUpgradeEquip(data->GetEquipmentModelById(common)));
  EXPECT_TRUE(data->CanUpgradeEquipmentAny());
  EXPECT_FALSE(data->CanUpgradeEquip(nullptr));
  EXPECT_EQ(data->upgradeCalculatorEquipData.GetMaxLevel(RarityType::None), 10);
}

// Three equal items become one of the next rarity. The items with ids 0, 1 and 2 are used up, the
// new one gets id 4 and goes to the end of the list, and the fourth is left because one item
// cannot merge.
TEST_F(EquipmentRules, FourEqualItemsMakeOneRareAndKeepOne) {
  for (int i = 0; i < 4; ++i) Add(Slot::Ring, Set::Tycoon, RarityType::Common);
  EXPECT_TRUE(data->CanMergeAll());
  const auto made = data->MergeAllEquipments();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].rarityType, RarityType::Rare);
  EXPECT_EQ(made[0].id, 4);
  EXPECT_EQ(Rarities(), (std::vector<RarityType>{RarityType::Common, RarityType::Rare}));
  EXPECT_EQ(Inventory().equipmentsHad[0].id, 3);  // the fourth stays
}

// The first pass turns nine UnCommon items into three Common ones, and the next pass turns those
// into one Rare. The result lists all four products, so it also names the three Common items that
// are no longer in the inventory.
TEST_F(EquipmentRules, NineEqualItemsMergeTwiceInPasses) {
  for (int i = 0; i < 9; ++i) Add(Slot::Boot, Set::Brave, RarityType::UnCommon);
  const auto made = data->MergeAllEquipments();
  ASSERT_EQ(made.size(), 4u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(made[static_cast<size_t>(i)].rarityType, RarityType::Common);
  EXPECT_EQ(made[3].rarityType, RarityType::Rare);
  EXPECT_EQ(Rarities(), std::vector<RarityType>{RarityType::Rare});
  EXPECT_EQ(PlayerEquipmentInfo::Create().equipmentsHad.size(), 1u);
}

// The helmets are three equal Epic items, but the worn one does not count, and two are too few.
// CanMerge itself just looks for enough equal items, so it says yes to a Legend; the merge and
// CanMergeAll leave legends out.
TEST_F(EquipmentRules, LegendsAndWornItemsNeverMerge) {
  for (int i = 0; i < 3; ++i) Add(Slot::Armor, Set::Magician, RarityType::Legend);
  Add(Slot::Helmet, Set::Magician, RarityType::Epic, true);
  const int spare = Add(Slot::Helmet, Set::Magician, RarityType::Epic);
  Add(Slot::Helmet, Set::Magician, RarityType::Epic);
  EXPECT_FALSE(data->CanMergeAll());
  EXPECT_TRUE(data->MergeAllEquipments().empty());
  EXPECT_TRUE(
      data->CanMerge(&Inventory().equipmentsHad[0]));  // the detail popup refuses legends itself
  EXPECT_FALSE(data->CanMerge(data->GetEquipmentModelById(spare)));
  EXPECT_FALSE(data->CanMerge(nullptr));
}

// A hint is withheld from an item when a rarer one of the same slot and set is there, so the
// Common ring loses to the Epic. The Brave ring gets one despite its low rarity, because another
// set is not compared.
TEST_F(EquipmentRules, WearingHintsPreferTheRarestOfAPair) {
  const int common = Add(Slot::Ring, Set::Hunter, RarityType::Common);
  const int epic = Add(Slot::Ring, Set::Hunter, RarityType::Epic);
  const int otherSet = Add(Slot::Ring, Set::Brave, RarityType::UnCommon);
  EXPECT_FALSE(data->CanEquipped(data->GetEquipmentModelById(common)));
  EXPECT_TRUE(data->CanEquipped(data->GetEquipmentModelById(epic)));
  EXPECT_TRUE(data->CanEquipped(data->GetEquipmentModelById(otherSet)));
  EXPECT_TRUE(data->CanEquippedEquipAny());
  // All three items are rings, so filling that one slot ends the hints for the whole inventory.
  data->Equip(otherSet);
  EXPECT_FALSE(data->CanEquipped(data->GetEquipmentModelById(epic)));  // the slot is taken
  EXPECT_FALSE(data->CanEquippedEquipAny());
  EXPECT_EQ(data->GetEquipmentModelById(999), nullptr);
}

struct SetCase {
  const char* name;
  int hunter, brave;
  Set current;
};
class CompleteSets : public EquipmentRules, public ::testing::WithParamInterface<SetCase> {};

// Five of the six slots complete a set, so at most one set can be complete at a time. With four
// and two, every slot is filled and still no set counts.
TEST_P(CompleteSets, NeedFiveWornItemsOfOneSet) {
  const Slot slots[] = {Slot::Weapon, Slot::Gloves, Slot::Ring,
                        Slot::Helmet, Slot::Boot,   Slot::Armor};
  // The index runs on through both loops, so each item gets a slot of its own; the two counts of a
  // case may not add up to more than six.
  int next = 0;
  for (int i = 0; i < GetParam().hunter; ++i)
    Add(slots[next++], Set::Hunter, RarityType::UnCommon, true);
  for (int i = 0; i < GetParam().brave; ++i)
    Add(slots[next++], Set::Brave, RarityType::UnCommon, true);
  EXPECT_EQ(data->GetCurrentSet(), GetParam().current);
  EXPECT_EQ(data->IsEnoughSet(Set::Hunter), GetParam().current == Set::Hunter);
  // None is what GetCurrentSet gives when nothing is complete, and it must not pass for a complete
  // set itself.
  EXPECT_FALSE(data->IsEnoughSet(Set::None));
  EXPECT_EQ(data->NameEffectSetDescription(Set::Hunter),
            "Hunter (" + std::to_string(GetParam().hunter) + "/5)");
}

INSTANTIATE_TEST_SUITE_P(Table, CompleteSets,
                         ::testing::Values(SetCase{"FiveAndOne", 5, 1, Set::Hunter},
                                           SetCase{"FourAndTwo", 4, 2, Set::None},
                                           SetCase{"FourWorn", 4, 0, Set::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hunter has no description, so it gets the last one, Brave's. The title here ends in a small
// "set", unlike the item's own set name, which ends in "Set".
TEST_F(EquipmentRules, SetDescriptionsFallBackToTheLast) {
  EXPECT_EQ(data->GetSetDetailInfo(Set::Magician)->descriptStr, "m");
  EXPECT_EQ(data->GetSetDetailInfo(Set::Hunter)->descriptStr, "b");
  EXPECT_EQ(data->GetSetDetailInfo(Set::Brave)->GetNameSet(), "Brave set");
  EXPECT_EQ(ropefall::SOEquipmentData::ConvertEquipmentSetTypeToString(Set::Overlord), "Overlord");
}

// The first letter gets no blank, and a run of capitals is split letter by letter.
TEST(SetNames, GetABlankBeforeEveryInnerCapital) {
  using ropefall::SOEquipmentData;
  EXPECT_EQ(SOEquipmentData::SplitCamelCase("IronWillGuard"), "Iron Will Guard");
  EXPECT_EQ(SOEquipmentData::SplitCamelCase("ABC"), "A B C");
  EXPECT_EQ(SOEquipmentData::SplitCamelCase("plain"), "plain");
  EXPECT_EQ(SOEquipmentData::SplitCamelCase(""), "");
  EXPECT_EQ(SOEquipmentData::ConvertEquipmentSetTypeToString(Set::Tycoon), "Tycoon");
}

TEST_F(EquipmentRules, WornItemsGiveTheMainStatAtTheSlotLevelAndExtrasByRarity) {
  scene.Add(test::MakeHeroData({test::MakeHero(0, 200, 1000, 10)}));
  Add(Slot::Weapon, Set::Hunter, RarityType::Epic, true);  // main + Gold, Dodge, BonusProjectile
  // The level is set before the sheet is made, so the weapon enters it at level 1: 0.1 x 1.16 =
  // 0.116, and 200 x 1.116 = 223.2 attack. The extras do not grow with the level; Gold stays at
  // 0.2.
  Inventory().levelEquipment[0] = 1;
  ropefall::TotalStatInfo* sheet = scene.AddSheet();
  const auto& stats = sheet->StatHero();
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Atk).currentValue, 200 * (1 + 0.116f));
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Gold).initValue, 0.2f);
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::MissAttack).initValue, 0.05f);
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::FireBonusProjectile).initValue, 1);
  // Taking the item off with the same level leaves the bare hero.
  data->RemoveModifier();
  EXPECT_FLOAT_EQ(stats.at(CharacterStatType::Atk).currentValue, 200);
  // Adding and then subtracting floats can leave a tiny remainder, so this compares with a
  // tolerance.
  EXPECT_NEAR(stats.at(CharacterStatType::Gold).initValue, 0, 1e-6);
  // The worn item's configuration carries its rarity for the battle.
  const auto worn = data->ListEquipItemEquipped();
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0]->currentRarityType, RarityType::Epic);
}

// The growth compounds by 1.16 a level: 0.1, 0.116, 0.13456, and after ten levels 1.16^10, about
// 4.411 times the base. No item is needed, since the configuration takes the level from its slot.
TEST_F(EquipmentRules, MainValuesGrowWithTheSlotLevel) {
  ropefall::SOEquipmentItemData* config = data->ConfigOf(Slot::Weapon, Set::Magician);
  EXPECT_FLOAT_EQ(config->GetCurrentValueAdd(), 0.1f);
  Inventory().levelEquipment[0] = 1;
  EXPECT_FLOAT_EQ(config->GetCurrentValueAdd(), 0.116f);
  EXPECT_FLOAT_EQ(config->GetCurrentValueAddNextLevel(), 0.116f * 1.16f);
  Inventory().levelEquipment[0] = 10;
  EXPECT_NEAR(config->GetCurrentValueAdd() / 0.1f, 4.411f, 0.001f);
}

TEST(EquipmentStats, MapOntoHeroStats) {
  using M = EquipmentModel;
  EXPECT_EQ(M::GetCharacterStatType(EquipStatType::Dodge), CharacterStatType::MissAttack);
  EXPECT_EQ(M::GetCharacterStatType(EquipStatType::BonusProjectile),
            CharacterStatType::FireBonusProjectile);
  // None and values outside the enum both end up as Atk, so an unmapped stat adds to attack
  // instead of being dropped.
  EXPECT_EQ(M::GetCharacterStatType(EquipStatType::None), CharacterStatType::Atk);
  EXPECT_EQ(M::GetCharacterStatType(static_cast<EquipStatType>(99)), CharacterStatType::Atk);
  EXPECT_EQ(M::GetCharacterStatType(EquipStatType::HeldHpEveryKill),
            CharacterStatType::HeldHpEveryKill);
}

// Without a condition, progress is ignored and the stat always applies. With a goal of 3 kills, 2
// are not enough, the third meets it, and a reset starts the count again.
TEST(EquipmentStats, ConditionsCountOnlyWhereThereIsOne) {
  ropefall::StatEquipWithValue plain{EquipStatType::Atk, 0.1f};
  plain.IncreaseConditionValue(3);
  EXPECT_EQ(plain.currentConditionValue, 0);
  EXPECT_TRUE(plain.IsConditionMet());
  ropefall::StatEquipWithValue kills{EquipStatType::HeldHpEveryKill, 10, true,
                                     ropefall::StatConditionType::OnKillEnemy, 3};
  kills.IncreaseConditionValue(2);
  EXPECT_FALSE(kills.IsConditionMet());
  kills.IncreaseConditionValue(1);
  EXPECT_TRUE(kills.IsConditionMet());
  kills.ResetConditionValue();
  EXPECT_FALSE(kills.IsConditionMet());
  // A health condition looks at the ratio passed in and not at a counter. The limit itself counts
  // as met, so 1 means full health.
  ropefall::StatEquipWithValue fullHealth{EquipStatType::AtkBossWhenHp, 0.2f, true,
                                          ropefall::StatConditionType::HpAbove, 1};
  EXPECT_TRUE(fullHealth.IsConditionMet(1.f));
  EXPECT_FALSE(fullHealth.IsConditionMet(0.99f));
}

struct TextCase {
  const char* name;
  ropefall::ValueType type;
  float value;
  bool condition;
  const char* want;
};
class StatTexts : public ::testing::TestWithParam<TextCase> {};

// The {0} mark takes the stat's value and {1} the condition's. The condition value 3 is passed in
// each case, and the flag decides whether it is shown.
TEST_P(StatTexts, PutTheColouredValuesIntoTheTemplate) {
  ropefall::StatNameEquip row;
  row.detail = "{0} when {1}";
  row.valueType = GetParam().type;
  row.conditionValueType = ropefall::ValueType::Flat;
  EXPECT_EQ(row.GetDetailDescription(GetParam().value, eng::Color::FromRgba(0x7cfc00ff),
                                     GetParam().condition, 3),
            GetParam().want);
}

// Percentages are multiplied by 100 and keep one decimal, so 0.05 reads 5.0%, while a flat 3 has
// none. Without a condition the colour tags of {1} remain around an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, StatTexts,
    ::testing::Values(TextCase{"Percentage", ropefall::ValueType::Percentage, 0.125f, false,
                               "<color=#7CFC00FF>12.5%</color> when <color=#7CFC00FF></color>"},
                      TextCase{"FivePercent", ropefall::ValueType::Percentage, 0.05f, false,
                               "<color=#7CFC00FF>5.0%</color> when <color=#7CFC00FF></color>"},
                      TextCase{"Flat", ropefall::ValueType::Flat, 3, true,
                               "<color=#7CFC00FF>3</color> when <color=#7CFC00FF>3</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rewards
// --------------------------------------------------------------------------------------

class Rewards : public EquipmentRules {
 protected:
  // Both lists are indexed by enum value, five rarities and six slot types, so the order of the
  // entries matters: index 2 is the background of Rare.
  Rewards() {
    auto sprites = std::make_shared<ropefall::SpriteLoaders>();
    for (int r = 0; r < 5; ++r)
      sprites->rarityBgEquip.push_back("icons/rarity_bg_" + std::to_string(r));
    for (int t = 0; t < 6; ++t) sprites->iconDesigns.push_back("icons/stone_" + std::to_string(t));
    scene.Add(sprites);
  }
};

// The inventory starts empty, so view i belongs to item i. The bounds 6 and 5 lie just past the
// last real slot and set, which rules out None as a drawn value.
TEST_F(Rewards, NewItemsAreOfSlotTypesAndSetsAddedAndShown) {
  const auto views = data->ResultGachaEquipment(40, RarityType::Rare);
  ASSERT_EQ(views.size(), 40u);
  ASSERT_EQ(Inventory().equipmentsHad.size(), 40u);
  for (size_t i = 0; i < views.size(); ++i) {
    const EquipmentModel& item = Inventory().equipmentsHad[i];
    EXPECT_LT(static_cast<int>(item.equipmentType), 6);
    EXPECT_LT(static_cast<int>(item.equipmentSetType), 5);
    EXPECT_EQ(item.rarityType, RarityType::Rare);
    auto* view = dynamic_cast<ropefall::GachaItemEquipViewInfo*>(views[i].get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gachaType, ropefall::GachaType::Equip);
    EXPECT_EQ(view->bgSp, "icons/rarity_bg_2");
    EXPECT_EQ(view->descriptItemStr, item.GetEquipmentNameAndSet());
    // The view carries a description of the item with id 0, so the stored item cannot be looked up
    // from it.
    EXPECT_EQ(view->equipmentModel.id, 0);
    EXPECT_FALSE(view->iconSp.empty());
  }
  // Asking for rarity None gives the lowest one, not an item without a rarity.
  EXPECT_EQ(data->GaChaEquipmentModelWithCount(1, RarityType::None)[0].rarityType,
            RarityType::UnCommon);
}

// Thirty draws fall on six stone types, so they are gathered into at most six views. The sum in
// the inventory and the sum of the shown amounts must both be 30, or stones would be granted
// unseen or shown but not granted.
TEST_F(Rewards, StonesAreGrantedOneByOneAndShownPerTypeInTheOrderDrawn) {
  const auto views = data->ResultGachaDesign(30);
  int total = 0, shown = 0;
  for (int t = 0; t < 6; ++t) total += Inventory().GetAmountStone(static_cast<Slot>(t));
  for (const auto& view : views) {
    EXPECT_EQ(view->gachaType, ropefall::GachaType::Equip);
    EXPECT_TRUE(view->bgSp.empty());
    EXPECT_EQ(view->iconSp.rfind("icons/stone_", 0), 0u);
    // The text starts with one sign character before the amount, which is skipped before the
    // number is read.
    shown += std::stoi(view->descriptItemStr.substr(1));
  }
  EXPECT_EQ(total, 30);
  EXPECT_EQ(shown, 30);
  EXPECT_LE(views.size(), 6u);
}

}  // namespace
