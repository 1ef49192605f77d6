#pragma once
// One stat of a fighter: which stat, its base value and its live value. For Hp the base value
// is the maximum and the live value the remaining health.

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"

namespace ropefall {

struct BaseStat {
  CharacterStatType statType = CharacterStatType::Atk;
  float initValue = 0;
  float currentValue = 0;

  // The live value back to the base value.
  void Init() { currentValue = initValue; }
  BaseStat Clone() const { return *this; }
  // Both values multiplied by `scaleStat`.
  BaseStat Clone(float scaleStat) const {
    return BaseStat{statType, initValue * scaleStat, currentValue * scaleStat};
  }

  static void Reflect(eng::TypeBuilder<BaseStat>& t);
};

// The live value as a fraction of the base value; 0 when the base is not above 0.
float PercentStat(const BaseStat& stat);

}  // namespace ropefall
