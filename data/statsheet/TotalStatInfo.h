#pragma once
// The selected hero's stat sheet outside battle: for every stat kind, what the upgrade tree
// bought, what the hero's levels give and what the worn equipment adds. initValue is the flat
// sum, currentValue the sum with the equipment's percentage bonuses. Every battle starts from
// CreateHeroStatInfo, which folds the bonuses in and applies the Brave set and the running
// blessings.
//
// Rebuilt whole when created and on every hero change (it listens while enabled); patched by
// UpdateStat between rebuilds. Main thread only.

#include <map>
#include <string>

#include "data/stats/BaseStat.h"
#include "data/stats/CharacterStatInfo.h"
#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class TotalStatInfo : public SceneObjectSingleton<TotalStatInfo> {
 public:
  // The Hp base value produced by the last CreateHeroStatInfo.
  float beforeBattleHp = 0;

  // The sheet of the scene's instance (empty without one).
  static std::map<CharacterStatType, BaseStat>& statHero();

  void Init();
  void AddModifier(CharacterStatType statType, float value);
  void RemoveModifier(CharacterStatType statType, float value);
  void AddPercentageToCurrentValue(CharacterStatType statType, float percentage);
  void RemovePercentageFromCurrentValue(CharacterStatType statType, float percentage);
  void AddToCurrentValue(CharacterStatType statType, float value);
  void RemoveFromCurrentValue(CharacterStatType statType, float value);
  // One lasting change of a flat stat, with the equipment bonuses taken off and put back.
  void UpdateStat(CharacterStatType statType, float value);
  std::string CurrentValueByStatTxt(CharacterStatType statType);
  // The hero's starting stats. The same object every call, refilled each time: a caller that
  // keeps stats across calls copies them.
  CharacterStatInfo& CreateHeroStatInfo();

  const std::map<CharacterStatType, BaseStat>& StatHero() const { return _statHero; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<TotalStatInfo>& t);

 private:
  void OnSelectHero(int heroID);
  BaseStat& Stat(CharacterStatType statType);

  std::map<CharacterStatType, BaseStat> _statHero;
  CharacterStatInfo _heroStatInfo;
};

}  // namespace ropefall
