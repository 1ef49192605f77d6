/*
 * Registers a stat's fields and reads its live value as a fraction.
 */
#include "data/stats/BaseStat.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void BaseStat::Reflect(eng::TypeBuilder<BaseStat>& t) {
  t.Field("statType", &BaseStat::statType);
  t.Field("initValue", &BaseStat::initValue);
  t.Field("currentValue", &BaseStat::currentValue);
}

float PercentStat(const BaseStat& stat) {
  // Not capped: 150 over a base of 100 gives 1.5.
  return stat.initValue > 0 ? stat.currentValue / stat.initValue : 0.f;
}

}  // namespace ropefall
