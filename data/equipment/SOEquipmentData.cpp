/*
 * Answers questions about the player's equipment by combining the configured items, sets and
 * upgrade rules with the one inventory object it owns. Queries about owned or worn items scan the
 * inventory afresh, so they follow its changes at once; the pair lookup behind ConfigOf is cached
 * instead. OnLoaded reports content that breaks what the lookups assume: one configuration per
 * pair, set descriptions in enum order, a maximum level per rarity. Merging and the equipment
 * gacha change the inventory and hand back copies, while ListEquipModelEquipped and
 * GetEquipmentModelById hand out pointers into it.
 */
#include "data/equipment/SOEquipmentData.h"

#include <algorithm>
#include <cctype>

#include "data/equipment/SOEquipmentItemData.h"
#include "data/player/PlayerModel.h"
#include "data/sprites/SpriteLoaders.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/random/RandomUtils.h"

namespace ropefall {

namespace {
// Defines equality for merging. The worn flag plays no part, so callers filter out worn items
// themselves.
bool SameKind(const EquipmentModel& a, const EquipmentModel& b) {
  return a.equipmentType == b.equipmentType && a.equipmentSetType == b.equipmentSetType &&
         a.rarityType == b.rarityType;
}
}  // namespace

void SOEquipmentData::Reflect(eng::TypeBuilder<SOEquipmentData>& t) {
  t.Field("equipmentItems", &SOEquipmentData::equipmentItems).MinCount(1).Unique();
  t.Field("SetDetailInfos", &SOEquipmentData::SetDetailInfos).MinCount(1);
  t.Field("requiredSetCount", &SOEquipmentData::requiredSetCount);
  t.Field("upgradeCalculatorEquipData", &SOEquipmentData::upgradeCalculatorEquipData);
}

void SOEquipmentData::OnLoaded(std::vector<std::string>& problems) {
  for (int type = 0; type < kEquipmentSlotCount; ++type)
    for (int set = 0; set < kEquipmentSetCount; ++set) {
      // Two configurations of a pair are reported as well as none, because dic() would keep just
      // the first of them.
      int count = 0;
      for (const auto& ref : equipmentItems)
        if (const SOEquipmentItemData* item = ref.Get();
            item && static_cast<int>(item->equipmentType) == type &&
            static_cast<int>(item->equipmentSetType) == set)
          ++count;
      if (count != 1)
        problems.push_back("equipmentItems: " + std::to_string(count) + " configurations of " +
                           eng::EnumName(static_cast<EquipmentType>(type)) + " " +
                           eng::EnumName(static_cast<EquipmentSetType>(set)) + "; one per pair");
    }
  // GetSetDetailInfo uses the set number as an index, so an entry must stand at the position of
  // its own set.
  for (int set = 0; set < kEquipmentSetCount; ++set)
    if (set >= static_cast<int>(SetDetailInfos.size()) ||
        static_cast<int>(SetDetailInfos[static_cast<size_t>(set)].setType) != set)
      problems.push_back("SetDetailInfos[" + std::to_string(set) + "]: must describe the set " +
                         eng::EnumName(static_cast<EquipmentSetType>(set)));
  // CanUpgradeEquip looks up the maximum level by rarity. The order of the entries does not matter
  // to this check.
  for (int rarity = 0; rarity <= static_cast<int>(RarityType::Legend); ++rarity) {
    bool found = false;
    for (const RarityLevel& entry : upgradeCalculatorEquipData.rarityLevels)
      found = found || static_cast<int>(entry.rarity) == rarity;
    if (!found)
      problems.push_back("upgradeCalculatorEquipData.rarityLevels: no maximum level for " +
                         eng::EnumName(static_cast<RarityType>(rarity)));
  }
  // With one item worn per slot, a larger number could not be reached; with 0, IsEnoughSet would
  // hold for a set of which nothing is worn.
  if (requiredSetCount < 1 || requiredSetCount > kEquipmentSlotCount)
    problems.push_back("requiredSetCount: between 1 and the 6 slots");
}

const std::map<SOEquipmentData::PairKey, SOEquipmentItemData*>& SOEquipmentData::dic() {
  if (!_cached) {
    // A flag, not an empty map, marks the work as done, so a list without usable items is not
    // scanned again. Later changes to equipmentItems are not picked up.
    _cached = true;
    // emplace leaves an existing entry alone, so the first configuration of a pair wins; null
    // references are skipped.
    for (const auto& ref : equipmentItems)
      if (SOEquipmentItemData* item = ref.Get())
        _cachaEquip.emplace(PairKey{item->equipmentType, item->equipmentSetType}, item);
  }
  return _cachaEquip;
}

// Hands out the shared configuration, not a copy: a write through the pointer shows for all items
// of the pair.
SOEquipmentItemData* SOEquipmentData::ConfigOf(EquipmentType type, EquipmentSetType set) {
  const auto& lookup = dic();
  auto found = lookup.find({type, set});
  if (found != lookup.end()) return found->second;
  eng::Log::Error("[Equipment]",
                  "no configuration of " + eng::EnumName(type) + " " + eng::EnumName(set));
  return nullptr;
}

PlayerEquipmentInfo& SOEquipmentData::PlayerEquipmentInfo() {
  // Inside the class the method hides the type of the same name, hence the full qualification.
  // Create runs on the first call, and later calls return the same object.
  if (!_playerEquipmentInfo)
    _playerEquipmentInfo = std::make_unique<::ropefall::PlayerEquipmentInfo>(
        ::ropefall::PlayerEquipmentInfo::Create());
  return *_playerEquipmentInfo;
}

std::vector<EquipmentModel*> SOEquipmentData::ListEquipModelEquipped() {
  std::vector<EquipmentModel*> worn;
  for (EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (item.isEquip) worn.push_back(&item);
  return worn;
}

// A worn item whose pair has no configuration is left out, so the result can be shorter than the
// list of worn items.
std::vector<SOEquipmentItemData*> SOEquipmentData::ListEquipItemEquipped() {
  std::vector<SOEquipmentItemData*> configs;
  for (EquipmentModel* item : ListEquipModelEquipped())
    if (SOEquipmentItemData* config = ConfigOf(item->equipmentType, item->equipmentSetType)) {
      // The stamp lands on the shared configuration and lasts until a later call meets the pair
      // with another rarity.
      config->currentRarityType = item->rarityType;
      configs.push_back(config);
    }
  return configs;
}

// The level belongs to the slot type, not to an item, so items of one type share it.
int SOEquipmentData::GetLevelEquipmentType(EquipmentType type) {
  return PlayerEquipmentInfo().GetLevelEquipment(type);
}

// Each level makes the next one a stone dearer: with a base of 2, level 4 needs 6 stones.
int SOEquipmentData::GetNeedStoneForNextLevel(EquipmentType type) {
  return GetLevelEquipmentType(type) + upgradeCalculatorEquipData.DesignBase();
}

// The surcharge grows with the square of the level and the fraction is cut off. At level 3 it is
// (0.8 + 0.6) x 3 = 4.2, so a base of 10 gives 14; below level 1 the base alone is charged.
int SOEquipmentData::GetNeedGoldForNextLevel(EquipmentType type) {
  const int level = GetLevelEquipmentType(type);
  float gold = static_cast<float>(upgradeCalculatorEquipData.GoldBase());
  if (level >= 1) {
    const float l = static_cast<float>(level);
    gold += (0.8f + l * 0.2f) * l;
  }
  return static_cast<int>(gold);
}

bool SOEquipmentData::CanUpgradeEquip(const EquipmentModel* model) {
  if (!model) return false;
  const EquipmentType type = model->equipmentType;
  const int level = GetLevelEquipmentType(type);
  // Stones, gold and the rarity's cap must all allow it. With a cap of 5, level 4 passes (5 >= 5)
  // and level 5 does not (5 >= 6).
  return PlayerEquipmentInfo().GetAmountStone(type) >= GetNeedStoneForNextLevel(type) &&
         PlayerModel::PlayerGold().Value() >= static_cast<float>(GetNeedGoldForNextLevel(type)) &&
         upgradeCalculatorEquipData.GetMaxLevel(model->rarityType) >= level + 1;
}

// Unworn items count too, so an unworn item of high rarity can make this true where the worn one
// has reached its cap.
bool SOEquipmentData::CanUpgradeEquipmentAny() {
  for (const EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (CanUpgradeEquip(&item)) return true;
  return false;
}

bool SOEquipmentData::CanMerge(const EquipmentModel* model) {
  if (!model) return false;
  // The model itself is counted when it lies unworn in the inventory, so it then needs two equals
  // besides itself.
  int equal = 0;
  for (const EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (!item.isEquip && SameKind(item, *model)) ++equal;
  return equal > 2;
}

// Uses the same conditions as MergeAllEquipments: unworn, below Legend, at least three of a kind.
// True therefore means that a merge pass would find work.
bool SOEquipmentData::CanMergeAll() {
  const auto& items = PlayerEquipmentInfo().equipmentsHad;
  for (const EquipmentModel& item : items) {
    if (item.isEquip || item.rarityType >= RarityType::Legend) continue;
    int equal = 0;
    for (const EquipmentModel& other : items)
      if (!other.isEquip && SameKind(other, item)) ++equal;
    if (equal >= 3) return true;
  }
  return false;
}

// Results of one pass can feed the next: nine equal items of rarity 0 become three of rarity 1,
// then one of rarity 2. The returned list then holds all four, including the three used up by the
// second pass. Each merge takes out three items and adds one, so the passes come to an end.
std::vector<EquipmentModel> SOEquipmentData::MergeAllEquipments() {
  std::vector<EquipmentModel> made;
  ::ropefall::PlayerEquipmentInfo& inventory = PlayerEquipmentInfo();
  for (bool merged = true; merged;) {
    merged = false;
    // Groups by first appearance, item ids in inventory order; taken before this pass adds.
    std::vector<std::vector<int>> groups;
    // Copies, not pointers, because the merges below remove items from the inventory while these
    // are still needed.
    std::vector<EquipmentModel> firsts;
    for (const EquipmentModel& item : inventory.equipmentsHad) {
      if (item.isEquip) continue;
      size_t g = 0;
      while (g < firsts.size() && !SameKind(firsts[g], item)) ++g;
      if (g == firsts.size()) {
        firsts.push_back(item);
        groups.emplace_back();
      }
      groups[g].push_back(item.id);
    }
    for (size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].size() < 3 || firsts[g].rarityType >= RarityType::Legend) continue;
      // Leftovers stay: seven equal items give two merges, using ids 0 to 2 and 3 to 5 of the
      // group, and the seventh remains.
      const size_t merges = groups[g].size() / 3;
      for (size_t m = 0; m < merges; ++m) {
        for (size_t k = 0; k < 3; ++k) inventory.RemoveEquipment(groups[g][m * 3 + k]);
        EquipmentModel better = firsts[g].Clone();
        // Stepping the number by one relies on the rarities being consecutive up to Legend, which
        // the check above keeps from being passed.
        better.rarityType = static_cast<RarityType>(static_cast<int>(better.rarityType) + 1);
        inventory.AddEquipment(better);
        // Reads back the stored item, which relies on AddEquipment appending at the end.
        made.push_back(inventory.equipmentsHad.back());
        merged = true;
      }
    }
  }
  return made;
}

// Null when no item has this id.
EquipmentModel* SOEquipmentData::GetEquipmentModelById(int idEquipment) {
  for (EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (item.id == idEquipment) return &item;
  return nullptr;
}

// Tells whether the slot type of the item is free; for an item that is itself worn the answer is
// false.
bool SOEquipmentData::IsNotEquippedType(const EquipmentModel& item) {
  for (const EquipmentModel& other : PlayerEquipmentInfo().equipmentsHad)
    if (other.isEquip && other.equipmentType == item.equipmentType) return false;
  return true;
}

// Accepts an item for a free slot if no owned item of the same type and set is rarer. Other sets
// are not compared, and items that tie for the highest rarity all pass.
bool SOEquipmentData::CanEquipped(const EquipmentModel* model) {
  if (!model || !IsNotEquippedType(*model)) return false;
  // Stays -1 when the inventory holds nothing of this type and set, so a model of rarity 0 or
  // above is then refused.
  int highest = -1;
  for (const EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (item.equipmentType == model->equipmentType &&
        item.equipmentSetType == model->equipmentSetType)
      highest = std::max(highest, static_cast<int>(item.rarityType));
  return static_cast<int>(model->rarityType) == highest;
}

// Rarity needs no test here: if a slot is free and an item for it exists, the rarest item of that
// type and set passes CanEquipped.
bool SOEquipmentData::CanEquippedEquipAny() {
  for (const EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (IsNotEquippedType(item)) return true;
  return false;
}

int SOEquipmentData::AmountEquipmentSetEquip(EquipmentSetType set) {
  int count = 0;
  for (const EquipmentModel& item : PlayerEquipmentInfo().equipmentsHad)
    if (item.isEquip && item.equipmentSetType == set) ++count;
  return count;
}

bool SOEquipmentData::IsEnoughSet(EquipmentSetType set) {
  return set != EquipmentSetType::None && AmountEquipmentSetEquip(set) >= requiredSetCount;
}

// With the requirement at 5 of 6 slots, only one set can reach it. With 3, two sets could, and the
// one met first among the worn items wins.
EquipmentSetType SOEquipmentData::GetCurrentSet() {
  const std::vector<EquipmentModel*> worn = ListEquipModelEquipped();
  if (static_cast<int>(worn.size()) < requiredSetCount) return EquipmentSetType::None;
  // A vector instead of a map keeps the order of first appearance, which decides such a tie.
  std::vector<std::pair<EquipmentSetType, int>> counts;
  for (const EquipmentModel* item : worn) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) {
      return entry.first == item->equipmentSetType;
    });
    if (it == counts.end())
      counts.emplace_back(item->equipmentSetType, 1);
    else
      it->second += 1;
  }
  for (const auto& [set, count] : counts)
    if (set != EquipmentSetType::None && count >= requiredSetCount) return set;
  return EquipmentSetType::None;
}

const SetDetailInfo* SOEquipmentData::GetSetDetailInfo(EquipmentSetType set) const {
  if (SetDetailInfos.empty()) {
    eng::Log::Error("[Equipment]", "no set descriptions are configured");
    return nullptr;
  }
  const int index = static_cast<int>(set);
  if (index >= 0 && index < static_cast<int>(SetDetailInfos.size()))
    return &SetDetailInfos[static_cast<size_t>(index)];
  // Also reached for a negative number, so a caller gets null only when the list is empty.
  return &SetDetailInfos.back();
}

std::string SOEquipmentData::ConvertEquipmentSetTypeToString(EquipmentSetType set) {
  return SplitCamelCase(eng::EnumName(set));
}

std::string SOEquipmentData::SplitCamelCase(std::string_view name) {
  std::string spaced;
  for (size_t i = 0; i < name.size(); ++i) {
    // "DarkKnight" becomes "Dark Knight", but a run of capitals is split as well: "HPMax" becomes
    // "H P Max". The cast matters because isupper is undefined for negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) spaced += ' ';
    spaced += name[i];
  }
  return spaced;
}

std::string SOEquipmentData::NameEffectSetDescription(EquipmentSetType set) {
  return ConvertEquipmentSetTypeToString(set) + " (" +
         std::to_string(AmountEquipmentSetEquip(set)) + "/" + std::to_string(requiredSetCount) +
         ")";
}

void SOEquipmentData::AddModifier() {
  for (const EquipmentModel* item : ListEquipModelEquipped()) item->AddModifierTotalStatInfo();
}

// Visits the items worn at the moment of this call. One taken off since AddModifier is not
// reached, so call this before the worn items change.
void SOEquipmentData::RemoveModifier() {
  for (const EquipmentModel* item : ListEquipModelEquipped()) item->RemoveModifierTotalStatInfo();
}

// The excluded values are the enum entries that must not be drawn as a slot.
EquipmentType SOEquipmentData::RandomSlotType() const {
  return RandomUtils::GetRandomEnumValue<EquipmentType>(excludedEquipTypeValues);
}

// Slot type and set are drawn separately for each item, while the rarity is the same for all. An
// amount of 0 or less adds nothing.
std::vector<EquipmentModel> SOEquipmentData::GaChaEquipmentModelWithCount(int amount,
                                                                          RarityType byRarityType) {
  std::vector<EquipmentModel> made;
  const RarityType rarity = byRarityType == RarityType::None ? RarityType::UnCommon : byRarityType;
  for (int i = 0; i < amount; ++i) {
    EquipmentModel item;
    item.equipmentType = RandomSlotType();
    item.equipmentSetType =
        RandomUtils::GetRandomEnumValue<EquipmentSetType>(EquipmentSetType::None);
    item.rarityType = rarity;
    PlayerEquipmentInfo().AddEquipment(item);
    // Taken from the inventory rather than from `item`, so the result shows what AddEquipment
    // stored.
    made.push_back(PlayerEquipmentInfo().equipmentsHad.back());
  }
  return made;
}

// The items are already in the inventory when the views are built; calling this again grants more.
std::vector<std::shared_ptr<GachaItemViewInfo>> SOEquipmentData::ResultGachaEquipment(
    int amount, RarityType byRarityType) {
  std::vector<std::shared_ptr<GachaItemViewInfo>> views;
  for (const EquipmentModel& item : GaChaEquipmentModelWithCount(amount, byRarityType))
    views.push_back(GachaItemViewInfoByEquip(item));
  return views;
}

// A missing configuration, sprite loader or background leaves that sprite id at its default, and
// the view is still returned.
std::shared_ptr<GachaItemEquipViewInfo> SOEquipmentData::GachaItemViewInfoByEquip(
    const EquipmentModel& newItem) {
  auto view = std::make_shared<GachaItemEquipViewInfo>();
  view->gachaType = GachaType::Equip;
  if (SOEquipmentItemData* config = ConfigOf(newItem.equipmentType, newItem.equipmentSetType))
    view->iconSp = config->iconEquip;
  if (SpriteLoaders* sprites = SpriteLoaders::Instance())
    if (const std::string* bg = sprites->GetRarityBgEquip(newItem.rarityType)) view->bgSp = *bg;
  view->descriptItemStr = newItem.GetEquipmentNameAndSet();
  view->equipmentModel = newItem.Clone();
  return view;
}

// Stones are granted one by one as drawn, and the views merely sum them up. Draws A, B, A give
// "x2" for A, then "x1" for B.
std::vector<std::shared_ptr<GachaItemViewInfo>> SOEquipmentData::ResultGachaDesign(int amount) {
  std::vector<std::pair<EquipmentType, int>> counts;
  for (int i = 0; i < amount; ++i) {
    const EquipmentType type = RandomSlotType();
    AddDesign(type, 1);
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& entry) { return entry.first == type; });
    if (it == counts.end())
      counts.emplace_back(type, 1);
    else
      it->second += 1;
  }
  std::vector<std::shared_ptr<GachaItemViewInfo>> views;
  SpriteLoaders* sprites = SpriteLoaders::Instance();
  for (const auto& [type, count] : counts) {
    auto view = std::make_shared<GachaItemViewInfo>();
    view->gachaType = GachaType::Equip;
    if (sprites)
      if (const std::string* icon = sprites->GetIconDesignImg(type)) view->iconSp = *icon;
    view->descriptItemStr = "x" + std::to_string(count);
    views.push_back(view);
  }
  return views;
}

ENG_REGISTER_TYPE(SOEquipmentData);

}  // namespace ropefall
