/*
 * Sums the hero's stats from several sources and turns the sum into the stats a battle starts
 * with. Init adds the upgrade tree, then the hero, then the equipment, and signals the interface.
 * That order matters, because a flat change sets the live value back to the base and so wipes
 * percentages added before it. CreateHeroStatInfo works on a copy, so set and blessing bonuses
 * never pile up on the sheet.
 */
#include "data/statsheet/TotalStatInfo.h"

#include "data/blessings/PlayerInfoBoosterItem.h"
#include "data/blessings/SOBlessingData.h"
#include "data/blessings/SOBlessingItem.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "foundation/format/NumberFormatter.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void TotalStatInfo::Reflect(eng::TypeBuilder<TotalStatInfo>& t) {
  t.Field("beforeBattleHp", &TotalStatInfo::beforeBattleHp);
}

std::map<CharacterStatType, BaseStat>& TotalStatInfo::statHero() {
  if (TotalStatInfo* sheet = Instance()) return sheet->_statHero;
  static std::map<CharacterStatType, BaseStat> none;
  none.clear();
  return none;
}

void TotalStatInfo::Awake() { Init(); }

void TotalStatInfo::OnEnable() {
  GameSignal::UI().OnSelectHero.AddListener(this, &TotalStatInfo::OnSelectHero);
}

void TotalStatInfo::OnDisable() {
  GameSignal::UI().OnSelectHero.RemoveListener(this, &TotalStatInfo::OnSelectHero);
}

// The id is ignored: Init asks SOHeroData for the current hero, so the selection must be stored
// there before the signal goes out.
void TotalStatInfo::OnSelectHero(int) { Init(); }

BaseStat& TotalStatInfo::Stat(CharacterStatType statType) {
  auto found = _statHero.find(statType);
  if (found != _statHero.end()) return found->second;
  return _statHero.emplace(statType, BaseStat{statType, 0, 0}).first->second;
}

void TotalStatInfo::Init() {
  _statHero.clear();
  const CharacterStatType* all = AllCharacterStatTypes();
  for (int i = 0; i < kCharacterStatTypeCount; ++i)
    _statHero.emplace(all[i], BaseStat{all[i], 0, 0});

  const PlayerStatUpgradeTreeInfo& tree = PlayerModel::PlayerStatUpgradeInfo();
  AddModifier(CharacterStatType::Atk, tree.currentUpgradeAtk);
  AddModifier(CharacterStatType::Def, tree.currentUpgradeDef);
  AddModifier(CharacterStatType::Hp, tree.currentUpgradeHp);

  // Without hero data the sheet still gets its tree and equipment shares.
  SOHeroData* heroes = SOHeroData::Instance();
  if (SOHeroUnitInfo* hero = heroes ? heroes->CurrentDataHero() : nullptr) {
    AddModifier(CharacterStatType::Atk, hero->AtkValues());
    AddModifier(CharacterStatType::Def, hero->DefValues());
    AddModifier(CharacterStatType::Hp, hero->HpValues());
    AddModifier(CharacterStatType::CritChance, hero->CritChanceValues());
    AddModifier(CharacterStatType::CritDmg, hero->CritDmgValues());
    AddModifier(CharacterStatType::BlockAttack, hero->blockAttackValues());
  }

  if (SOEquipmentData* equipment = SOEquipmentData::Instance()) equipment->AddModifier();
  GameSignal::UI().OnUpdateStatHeroInEquip.Dispatch();
}

// A stat at base 100 and live 120 becomes 110 and 110 after adding 10; the 20 % is gone until it
// is applied again.
void TotalStatInfo::AddModifier(CharacterStatType statType, float value) {
  BaseStat& stat = Stat(statType);
  stat.initValue += value;
  stat.currentValue = stat.initValue;
}

void TotalStatInfo::RemoveModifier(CharacterStatType statType, float value) {
  BaseStat& stat = Stat(statType);
  stat.initValue -= value;
  stat.currentValue = stat.initValue;
}

// The share is taken from the base, so percentages add up rather than compound: 10 % and 20 % on
// 100 give 130, not 132.
void TotalStatInfo::AddPercentageToCurrentValue(CharacterStatType statType, float percentage) {
  BaseStat& stat = Stat(statType);
  stat.currentValue += stat.initValue * percentage;
}

void TotalStatInfo::RemovePercentageFromCurrentValue(CharacterStatType statType, float percentage) {
  BaseStat& stat = Stat(statType);
  stat.currentValue -= stat.initValue * percentage;
}

void TotalStatInfo::AddToCurrentValue(CharacterStatType statType, float value) {
  Stat(statType).currentValue += value;
}

void TotalStatInfo::RemoveFromCurrentValue(CharacterStatType statType, float value) {
  Stat(statType).currentValue -= value;
}

// Equipment comes off first and goes back last, so its percentages are worked out on the new base:
// 100 with 20 % and a change of 10 ends at 132.
void TotalStatInfo::UpdateStat(CharacterStatType statType, float value) {
  SOEquipmentData* equipment = SOEquipmentData::Instance();
  if (equipment) equipment->RemoveModifier();
  AddModifier(statType, value);
  if (equipment) equipment->AddModifier();
  GameSignal::UI().OnUpdateStatHeroInEquip.Dispatch();
}

std::string TotalStatInfo::CurrentValueByStatTxt(CharacterStatType statType) {
  return NumberFormatter::FormatNumber(Stat(statType).currentValue);
}

// Folds bonuses into the base value, since a unit's Init later sets the live value from it. Hp at
// base 100 and live 120 becomes 120, 144 with the Brave set, and 158.4 with a 0.1 blessing.
CharacterStatInfo& TotalStatInfo::CreateHeroStatInfo() {
  _heroStatInfo.stats = {};
  for (const auto& [type, stat] : _statHero) _heroStatInfo.stats.push_back(stat.Clone());

  SOEquipmentData* equipment = SOEquipmentData::Instance();
  const bool brave = equipment && equipment->IsEnoughSet(EquipmentSetType::Brave);
  for (BaseStat& stat : _heroStatInfo.stats) {
    // A live value below the base does not lower it.
    if (stat.currentValue > stat.initValue) stat.initValue = stat.currentValue;
    if (brave &&
        (stat.statType == CharacterStatType::Hp || stat.statType == CharacterStatType::Def))
      stat.initValue *= 1.2f;
  }

  if (SOBlessingData* blessings = SOBlessingData::Instance()) {
    for (const auto& ref : blessings->soBlessingItems) {
      SOBlessingItem* blessing = ref.Get();
      if (!blessing || !blessing->PlayerBoosterItemInfo().isUsing ||
          blessing->boosterType == BoosterType::Golds)
        continue;
      // Works on the value reached so far, so two blessings on one stat compound: 0.1 twice turns
      // 100 into 121.
      if (BaseStat* stat = _heroStatInfo.Find(blessing->currStatBuff))
        stat->initValue = stat->initValue + stat->initValue * blessing->GetBuff();
    }
  }

  // Read last, so the recorded health includes the set and blessing bonuses.
  if (const BaseStat* hp = _heroStatInfo.Find(CharacterStatType::Hp))
    beforeBattleHp = hp->initValue;
  return _heroStatInfo;
}

ENG_REGISTER_TYPE(TotalStatInfo);

}  // namespace ropefall
