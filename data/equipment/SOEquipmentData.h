#pragma once
// The equipment facade: the configuration of every (slot type, set) pair, the set
// descriptions and upgrade rules, and the saved inventory it owns. It answers what an upgrade
// costs and whether it is allowed, which items merge (and merges them all), whether an item
// should be worn, which set is complete, what the worn items add to the hero stat sheet, and it
// grants equipment and stones as rewards with the views the reward popup shows.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/equipment/EquipmentModel.h"
#include "data/equipment/PlayerEquipmentInfo.h"
#include "data/equipment/SetDetailInfo.h"
#include "data/equipment/UpgradeCalculatorEquipData.h"
#include "data/rewards/GachaItemViewInfo.h"
#include "engine/content/AssetRef.h"
#include "foundation/core/DataAssetSingleton.h"

namespace ropefall {

class SOEquipmentItemData;

class SOEquipmentData : public DataAssetSingleton<SOEquipmentData> {
 public:
  using PairKey = std::pair<EquipmentType, EquipmentSetType>;

  std::vector<eng::AssetRef<SOEquipmentItemData>> equipmentItems;
  std::vector<SetDetailInfo> SetDetailInfos;  // entry i for the set numbered i
  int requiredSetCount = 5;
  UpgradeCalculatorEquipData upgradeCalculatorEquipData;

  // The configurations by pair, built on first use.
  const std::map<PairKey, SOEquipmentItemData*>& dic();
  // One pair's configuration; null (logged) for a pair without one.
  SOEquipmentItemData* ConfigOf(EquipmentType type, EquipmentSetType set);
  ::ropefall::PlayerEquipmentInfo& PlayerEquipmentInfo();
  // Pointers into the inventory: valid until it next changes.
  std::vector<EquipmentModel*> ListEquipModelEquipped();
  // The configuration of each worn item, stamped with that item's rarity.
  std::vector<SOEquipmentItemData*> ListEquipItemEquipped();

  // Upgrades of a slot type.
  int GetLevelEquipmentType(EquipmentType type);
  int GetNeedStoneForNextLevel(EquipmentType type);
  int GetNeedGoldForNextLevel(EquipmentType type);
  bool CanUpgradeEquip(const EquipmentModel* model);
  bool CanUpgradeEquipmentAny();

  // Three equal unworn items (type, set and rarity) make one of the next rarity.
  bool CanMerge(const EquipmentModel* model);
  bool CanMergeAll();
  // Merges pass after pass until a pass merges nothing; the new items in the order made.
  std::vector<EquipmentModel> MergeAllEquipments();

  void Equip(int idEquip) { PlayerEquipmentInfo().Equip(idEquip); }
  void UnEquip(int idEquip) { PlayerEquipmentInfo().UnEquip(idEquip); }
  EquipmentModel* GetEquipmentModelById(int idEquipment);
  bool CanEquipped(const EquipmentModel* model);
  bool CanEquippedEquipAny();
  bool IsNotEquippedType(const EquipmentModel& item);

  bool IsEnoughSet(EquipmentSetType set);
  EquipmentSetType GetCurrentSet();
  int AmountEquipmentSetEquip(EquipmentSetType set);
  // The set's description, the last one for a number past the list; null for an empty list.
  const SetDetailInfo* GetSetDetailInfo(EquipmentSetType set) const;
  std::string NameEffectSetDescription(EquipmentSetType set);  // "Brave (3/5)"
  // The value name with a blank before every capital but the first.
  static std::string ConvertEquipmentSetTypeToString(EquipmentSetType set);
  static std::string SplitCamelCase(std::string_view name);

  // Every worn item's stats on, or off, the hero stat sheet.
  void AddModifier();
  void RemoveModifier();

  void AddDesign(EquipmentType type, int amount) { PlayerEquipmentInfo().AddDesign(type, amount); }
  std::vector<std::shared_ptr<GachaItemViewInfo>> ResultGachaEquipment(int amount,
                                                                       RarityType byRarityType);
  // `amount` new items of random slot type and set, of `byRarityType` (UnCommon for None),
  // each added to the inventory.
  std::vector<EquipmentModel> GaChaEquipmentModelWithCount(int amount, RarityType byRarityType);
  // `amount` stones of random slot types, one view per type in the order first drawn.
  std::vector<std::shared_ptr<GachaItemViewInfo>> ResultGachaDesign(int amount);
  std::shared_ptr<GachaItemEquipViewInfo> GachaItemViewInfoByEquip(const EquipmentModel& newItem);
  static float GetBuffBonusConflictByRarityType() { return 1.16f; }

  // One configuration per pair, a description per set and a maximum level per rarity.
  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOEquipmentData>& t);

 private:
  EquipmentType RandomSlotType() const;

  std::vector<EquipmentType> excludedEquipTypeValues = {EquipmentType::None, EquipmentType::All,
                                                        EquipmentType::star};
  std::map<PairKey, SOEquipmentItemData*> _cachaEquip;
  bool _cached = false;
  std::unique_ptr<::ropefall::PlayerEquipmentInfo> _playerEquipmentInfo;
};

}  // namespace ropefall
