#include "battle/front/BossBattleInfo.h"

#include "engine/content/Reflection.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

void BossBattleInfo::Reflect(eng::TypeBuilder<BossBattleInfo>& t) {
  t.Field("EnemyUnitInfo", &BossBattleInfo::EnemyUnitInfo);
  t.Field("interval", &BossBattleInfo::interval);
  t.Field("increasePercent", &BossBattleInfo::increasePercent);
  t.Field("maxBossSpellPicks", &BossBattleInfo::maxBossSpellPicks);
  t.Field("PercentStatAtkBase", &BossBattleInfo::PercentStatAtkBase);
}

namespace {
const BossBattleInfo*& Slot() {
  static const BossBattleInfo* installed = [] {
    StaticRegistry::Register("BossEvent", [] { Slot() = nullptr; });
    return static_cast<const BossBattleInfo*>(nullptr);
  }();
  return installed;
}
}  // namespace

const BossBattleInfo* BossEvent::Current() { return Slot(); }
void BossEvent::Install(const BossBattleInfo* info) { Slot() = info; }

}  // namespace ropefall
