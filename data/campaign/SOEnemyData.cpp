/*
 * Loads, checks and hands out enemy definitions. When the asset is loaded, OnLoaded reports each
 * missing kind and attack pair and each missing combat stat, without changing the catalogue. The
 * two GetEnemy lookups then return pointers into the shared characters list, so a write through
 * one changes the catalogue itself, and adding or removing entries can leave such a pointer
 * dangling.
 */
#include "data/campaign/SOEnemyData.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

namespace ropefall {

namespace {
// The stats the enemy scaling writes and the damage rules read on every unit.
constexpr CharacterStatType kEnemyStats[] = {
    CharacterStatType::Atk,         CharacterStatType::Hp,        CharacterStatType::Def,
    CharacterStatType::CritChance,  CharacterStatType::CritDmg,   CharacterStatType::LifeSteal,
    CharacterStatType::AttackTwice, CharacterStatType::MissAttack};
}  // namespace

void EnemyUnitInfo::Reflect(eng::TypeBuilder<EnemyUnitInfo>& t) {
  t.Field("idEnemy", &EnemyUnitInfo::idEnemy);
  t.Field("characterType", &EnemyUnitInfo::characterType);
  t.Field("characterAttackType", &EnemyUnitInfo::characterAttackType);
  t.Field("unitTemplate", &EnemyUnitInfo::unitTemplate);
  t.Field("statInfo", &EnemyUnitInfo::statInfo).Required();
}

void SOEnemyData::Reflect(eng::TypeBuilder<SOEnemyData>& t) {
  t.Field("characters", &SOEnemyData::characters).MinCount(1).UniqueKey("idEnemy");
}

void SOEnemyData::OnLoaded(std::vector<std::string>& problems) {
  const CharacterType kinds[] = {CharacterType::EnemyNormal, CharacterType::EnemyElite,
                                 CharacterType::EnemyBoss};
  const CharacterAttackType attacks[] = {CharacterAttackType::Melee, CharacterAttackType::Range};
  // Three kinds times two attack types gives six pairs, and each pair nobody covers adds its own
  // problem, so one load lists every gap.
  for (CharacterType kind : kinds)
    for (CharacterAttackType attack : attacks) {
      bool found = false;
      for (const EnemyUnitInfo& enemy : characters)
        found = found || (enemy.characterType == kind && enemy.characterAttackType == attack);
      if (!found)
        problems.push_back("characters: no " + eng::EnumName(kind) + " " + eng::EnumName(attack) +
                           " enemy");
    }
  // The index in the message is the list position from 0, not idEnemy: the second definition is
  // reported as characters[1].
  for (size_t i = 0; i < characters.size(); ++i)
    for (CharacterStatType stat : kEnemyStats)
      if (!characters[i].statInfo.Find(stat))
        problems.push_back("characters[" + std::to_string(i) + "].statInfo.stats: no " +
                           eng::EnumName(stat) + " stat");
}

EnemyUnitInfo* SOEnemyData::GetEnemy(CharacterType characterType,
                                     CharacterAttackType characterAttackType) {
  if (characters.empty()) {
    eng::Log::Error("[Enemy]", "an enemy catalogue has no enemies");
    return nullptr;
  }
  // Matches are gathered before the draw so that each has the same chance wherever it stands in
  // the list.
  std::vector<EnemyUnitInfo*> matching;
  for (EnemyUnitInfo& enemy : characters)
    if (enemy.characterType == characterType && enemy.characterAttackType == characterAttackType)
      matching.push_back(&enemy);
  if (matching.empty()) return &characters.front();
  // Range has to leave out its upper bound here: three matches need an index of 0, 1 or 2.
  return matching[static_cast<size_t>(
      eng::Platform::Get().GetRandom().Range(0, static_cast<int>(matching.size())))];
}

// An unknown id yields the first definition, so a non-null result does not prove that the id was
// found.
EnemyUnitInfo* SOEnemyData::GetEnemy(int id) {
  for (EnemyUnitInfo& enemy : characters)
    if (enemy.idEnemy == id) return &enemy;
  return characters.empty() ? nullptr : &characters.front();
}

// Safe to repeat, since Find skips the kinds already there. The comparison relies on the
// declaration order of CharacterStatType; kinds ordered before CritChance are not filled in.
void SOEnemyData::SetupStat() {
  const CharacterStatType* all = AllCharacterStatTypes();
  for (EnemyUnitInfo& enemy : characters)
    for (int i = 0; i < kCharacterStatTypeCount; ++i)
      if (all[i] >= CharacterStatType::CritChance && !enemy.statInfo.Find(all[i]))
        enemy.statInfo.stats.push_back(BaseStat{all[i], 0, 0});
}

ENG_REGISTER_TYPE(SOEnemyData);

}  // namespace ropefall
