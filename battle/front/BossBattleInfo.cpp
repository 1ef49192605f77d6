/*
 * Describes event bosses to the content system, checks them on load and keeps the selected one for
 * the battle. The selection is a pair of pointers, record and item, that are always replaced
 * together, so one never outlives a change of the other.
 */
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

// Appends a message per broken rule and changes nothing, so one asset can report both problems at
// once.
void SOBossBattleItem::OnLoaded(std::vector<std::string>& problems) {
  const EnemyUnitInfo& unit = bossBattleInfos.EnemyUnitInfo;
  if (unit.characterType != CharacterType::EnemyBoss)
    problems.push_back("bossBattleInfos.EnemyUnitInfo.characterType: an event boss is EnemyBoss");
  if (bossBattleInfos.interval <= 0)
    problems.push_back(
        "bossBattleInfos.interval: its attack grows every interval seconds, above 0");
}

void SOBossBattleItem::Reflect(eng::TypeBuilder<SOBossBattleItem>& t) {
  t.Field("bossBattleType", &SOBossBattleItem::bossBattleType);
  t.Field("nameBoss", &SOBossBattleItem::nameBoss);
  t.Field("bossBattleInfos", &SOBossBattleItem::bossBattleInfos);
  t.Field("ballPuzzleBegin", &SOBossBattleItem::ballPuzzleBegin);
}

ENG_REGISTER_TYPE(SOBossBattleItem);
ENG_REGISTER_ENUM(BossBattleType, {{"Boss1", 0}, {"Boss2", 1}, {"Boss3", 2}});

namespace {
struct Selected {
  const BossBattleInfo* info = nullptr;
  const SOBossBattleItem* item = nullptr;
};

Selected& Slot() {
  static Selected selected;
  static const bool registered = [] {
    StaticRegistry::Register("BossEvent", [] { Slot() = {}; });
    return true;
  }();
  (void)registered;
  return selected;
}
}  // namespace

const BossBattleInfo* BossEvent::Current() { return Slot().info; }
// Clears the item as well: a bare record has no asset, and CurrentItem must not return the
// previous boss.
void BossEvent::Install(const BossBattleInfo* info) { Slot() = {info, nullptr}; }
const SOBossBattleItem* BossEvent::CurrentItem() { return Slot().item; }
void BossEvent::InstallItem(const SOBossBattleItem* item) {
  // The record pointer aims inside the item, so the item must stay alive while installed. A null
  // item clears both.
  Slot() = {item ? &item->bossBattleInfos : nullptr, item};
}

}  // namespace ropefall
