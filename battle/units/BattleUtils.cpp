/*
 * Turns an attacker, a victim and a strength into lost health, healing, signals and floating
 * numbers. The two general entry points settle blocking first and then branch on the attacker's
 * team; the hero branches add bonuses and quest reports that the enemy branches leave out. Each
 * branch checks the victim, rolls the miss, works out the strength, applies defence and calls
 * TakenDamage, and only then takes the steps that use the dealt amount. All rolls share one
 * replaceable random source, the only state kept here; lists, spells and wave state are read from
 * BattleController at each call.
 */
#include "battle/units/BattleUtils.h"

#include <algorithm>
#include <cmath>

#include "battle/front/BattleController.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/CharacterEquipment.h"
#include "battle/texts/StatFly.h"
#include "battle/texts/TextFly.h"
#include "battle/units/BaseCharacter.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOEquipmentItemData.h"
#include "data/spells/SOSpells.h"
#include "data/stats/BaseStat.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
// The source and its reset are set up together on first use. The reset empties the function, which
// sends RandomValue back to the platform's random source.
std::function<float()>& Source() {
  static std::function<float()> source = [] {
    StaticRegistry::Register("BattleUtils random", [] { Source() = nullptr; });
    return std::function<float()>();
  }();
  return source;
}

eng::Vec3 PositionOf(const eng::Transform* t) { return t ? t->Position() : eng::Vec3{}; }

// Prefers the unit's notify point, then its own transform, then the origin if both are null.
eng::Vec3 NotifyPoint(ITargetAble& unit) {
  const eng::Transform* t = unit.PosByNotify();
  return PositionOf(t ? t : unit.MyTransform());
}

float Current(BaseCharacter* unit, CharacterStatType type) {
  return unit->characterStats[type].currentValue;
}
}  // namespace

void BattleUtils::SetRandomSource(std::function<float()> source) { Source() = std::move(source); }

float BattleUtils::RandomValue() {
  if (const auto& source = Source()) return source();
  return eng::Platform::Get().GetRandom().Value();
}

bool BattleUtils::Roll(float chance) { return RandomValue() < chance; }

// --- targets ---------------------------------------------------------------------------------

std::vector<BaseCharacter*> BattleUtils::LstByDistance(const eng::Transform* myPos) {
  // Works on a fresh list, so sorting leaves the controller's order alone. Squared distances sort
  // like real ones without the root: from (0, 0), a unit at (3, 4) gives 25 and comes before one
  // at (6, 0) with 36. A null myPos measures from the origin.
  std::vector<BaseCharacter*> living = LstTargetAbleForHero();
  const eng::Vec2 from = PositionOf(myPos).XY();
  std::stable_sort(living.begin(), living.end(), [from](BaseCharacter* a, BaseCharacter* b) {
    return (PositionOf(a->GetTransform()).XY() - from).SqrMagnitude() <
           (PositionOf(b->GetTransform()).XY() - from).SqrMagnitude();
  });
  return living;
}

BaseCharacter* BattleUtils::TargetAbleForHero(const eng::Transform* myPos) {
  std::vector<BaseCharacter*> ordered = LstByDistance(myPos);
  return ordered.empty() ? nullptr : ordered.front();
}

BaseCharacter* BattleUtils::TargetAbleForEnemy() {
  const auto& heroes = BattleController::HeroCharacters();
  // Walks from the back, where the newest ally stands, and passes over empty references and dead
  // units.
  for (auto it = heroes.rbegin(); it != heroes.rend(); ++it)
    if (BaseHeroCharacter* hero = it->Get(); hero && !hero->IsDie()) return hero;
  return nullptr;
}

std::vector<BaseCharacter*> BattleUtils::LstTargetAbleForHero() {
  std::vector<BaseCharacter*> living;
  for (const auto& ref : BattleController::EnemyCharacters())
    if (BaseCharacter* enemy = ref.Get(); enemy && !enemy->IsDie()) living.push_back(enemy);
  return living;
}

// --- rolls -----------------------------------------------------------------------------------

bool BattleUtils::CanMissAttack(BaseCharacterStats& victim) {
  // The chance belongs to the victim, unlike the critical and attack-twice rolls, which read the
  // attacker.
  return Roll(victim[CharacterStatType::MissAttack].currentValue);
}

bool BattleUtils::CanCrit(BaseCharacter* from) {
  return Roll(Current(from, CharacterStatType::CritChance));
}

bool BattleUtils::CanChanceToAttackTwice(BaseCharacter* from) {
  return Roll(Current(from, CharacterStatType::AttackTwice));
}

bool BattleUtils::CanBlockAttack(BaseCharacter* from) {
  return Roll(Current(from, CharacterStatType::BlockAttack));
}

bool BattleUtils::CanEnemyDropBallChance(const BaseStat& from) { return Roll(from.initValue); }

bool BattleUtils::CanAttackAfterKill() {
  SOSpells* spells = BattleController::SpellUsing();
  return spells && spells->IsAttackAfterKill();
}

bool BattleUtils::CanDoubleDmgWhenHp50ByHero(const BaseStat& fromHp) {
  // The comparison is strict: with 100 initial health, 50 left does not double (100 > 100 fails)
  // but 49 does (100 > 98).
  if (!(fromHp.initValue > 2 * fromHp.currentValue)) return false;
  SOSpells* spells = BattleController::SpellUsing();
  return spells && spells->IsDoubleDmgWhenHp50();
}

// --- arithmetic --------------------------------------------------------------------------------

float BattleUtils::PercentStat(const BaseStat& from) { return ::ropefall::PercentStat(from); }

// With def 0 the damage is unchanged, with 500 it is halved, and with 1500 a quarter remains. The
// formula needs def above -500, where the divisor reaches zero.
float BattleUtils::ApplyArmorReduction(float currentDamege, float def) {
  return currentDamege * kDefenceConstant / (def + kDefenceConstant);
}

float BattleUtils::GetDistanceTarget(const eng::Transform* t1, const eng::Transform* t2) {
  return eng::Vec2::Distance(PositionOf(t1).XY(), PositionOf(t2).XY());
}

float BattleUtils::GetDistanceAttack(const eng::Transform* t1, const eng::Transform* t2) {
  return GetDistanceTarget(t1, t2);
}

float BattleUtils::GetDistanceTargetX(const eng::Transform* t1, const eng::Transform* t2) {
  return std::fabs(PositionOf(t1).x - PositionOf(t2).x);
}

// --- damage ------------------------------------------------------------------------------------

float BattleUtils::FinalWaveAndSetBonus(BaseCharacter* from, float d) {
  // Both boss bonuses need an attacker with equipment, but AtkBoss is read from the current hero,
  // not from the attacker. They multiply rather than add: 100 with AtkBoss 0.5 and an equipment
  // bonus of 0.2 becomes 150, then 180.
  if (BattleController::IsFinalWave()) {
    if (CharacterEquipment* equipment = from->CharacterEquipment()) {
      if (BaseHeroCharacter* hero = BattleController::CurrentHero())
        d *= 1 + hero->characterStats[CharacterStatType::AtkBoss].initValue;
      const StatEquipWithValue* bonus = equipment->atkBossWhenHp;
      if (bonus && bonus->IsConditionMet(PercentStat(from->characterStats[CharacterStatType::Hp])))
        d *= 1 + bonus->value;
    }
  }
  // Applies in every wave. The test for initial health above 0 guards the division, and the share
  // must exceed 0.8: 81 of 100 qualifies, 80 does not.
  const BaseStat& hp = from->characterStats[CharacterStatType::Hp];
  if (hp.initValue > 0 && hp.currentValue / hp.initValue > kOverlordHealth) {
    SOEquipmentData* equipment = SOEquipmentData::Instance();
    if (equipment && equipment->IsEnoughSet(EquipmentSetType::Overlord)) d *= kOverlordBonus;
  }
  return d;
}

// Works from the damage left after defence. The heal rounds up while the text rounds down: 5
// damage at 0.5 life steal is 2.5, so the unit heals 3 and the text shows 2.
void BattleUtils::LifeStealStep(BaseCharacter* from, float damage) {
  const float lifeSteal = Current(from, CharacterStatType::LifeSteal);
  if (!(lifeSteal > 0 && damage > 0)) return;
  const float exact = damage * lifeSteal;
  from->LifeSteal(std::ceil(exact));
  SpawnTextDmg(NotifyPoint(*from), exact, TextFlyType::LifeSteal, false);
}

void BattleUtils::ReportStage() {
  BattleController* front = BattleController::Instance();
  // Reports stage 0 when there is no controller.
  GameSignal::Battle().OnUpdateStageBattle.Dispatch(front ? front->CurrentStage() : 0);
}

void BattleUtils::MakeDamageWithPercent(BaseCharacter* from, BaseCharacter* to,
                                        float damagePercent) {
  if (!from || !to) return;
  // Tested before the team split, so it holds for both sides. What is stored is plain Atk times
  // the percent, before bonuses, critical and defence, and it is stored before BlockDmg is called.
  if (to->isBlocking) {
    to->ApplyBlockDamage(Current(from, CharacterStatType::Atk) * damagePercent);
    to->BlockDmg();
    return;
  }
  if (from->Team() == TeamId::Player)
    MakeDamageWithPercentByHero(from, to, damagePercent);
  else
    MakeDamageWithPercentByEnemy(from, to, damagePercent);
}

void BattleUtils::MakeDamageWithPercentByHero(BaseCharacter* from, BaseCharacter* to,
                                              float damagePercent) {
  // Repeated here because this method is public and can be called without the general entry point.
  if (!from || !to || to->IsDie()) return;
  // A miss goes to the victim as zero damage and ends the hit: no quest report, life steal, number
  // or stage report follows.
  if (CanMissAttack(to->characterStats)) {
    to->TakenDamage(0);
    return;
  }
  // Rolled after the miss and before any multiplier. A scripted source must supply the draws in
  // that order, and a missed hit uses only one.
  const bool crit = CanCrit(from);
  float percent = damagePercent;
  if (CanDoubleDmgWhenHp50ByHero(from->characterStats[CharacterStatType::Hp])) percent *= 2;
  // Example without bonuses: Atk 100 at 1.5 is 150; a critical with CritDmg 0.5 makes it 225; Def
  // 500 halves that to 112.5. The quest report and the text both show 112.
  float d = percent * Current(from, CharacterStatType::Atk);
  d = FinalWaveAndSetBonus(from, d);
  if (crit) d *= 1 + Current(from, CharacterStatType::CritDmg);
  float damage = ApplyArmorReduction(d, Current(to, CharacterStatType::Def));
  if (damage < 0) damage = 0;
  to->TakenDamage(damage);
  GameSignal::Quest().OnDealDamage.Dispatch(QuestValue(static_cast<int>(damage)));
  LifeStealStep(from, damage);
  // The victim is read again for its position, so it must still exist after TakenDamage, even when
  // the hit killed it.
  SpawnTextDmg(NotifyPoint(*to), damage, crit ? TextFlyType::CritDmg : TextFlyType::NormalDmg,
               true);
  ReportStage();
}

// The target is an ITargetAble, so its defence comes through Stats(). The low-health double, the
// boss bonuses and the Overlord bonus play no part here.
void BattleUtils::MakeDamageWithPercentByEnemy(BaseCharacter* from, ITargetAble* to,
                                               float damagePercent) {
  if (!from || !to || to->IsDie()) return;
  if (CanMissAttack(to->Stats())) {
    to->TakenDamage(0);
    return;
  }
  const bool crit = CanCrit(from);
  float d = Current(from, CharacterStatType::Atk) * damagePercent;
  if (crit) d *= 1 + Current(from, CharacterStatType::CritDmg);
  float damage = ApplyArmorReduction(d, to->Stats()[CharacterStatType::Def].currentValue);
  if (damage < 0) damage = 0;
  to->TakenDamage(damage);
  LifeStealStep(from, damage);
  SpawnTextDmg(NotifyPoint(*to), damage, crit ? TextFlyType::CritDmg : TextFlyType::NormalDmg,
               true);
}

void BattleUtils::MakeDamageWithDamage(BaseCharacter* from, BaseCharacter* to, float damagePercent,
                                       float damage) {
  if (!from || !to) return;
  // The stored block is the product of the two arguments; the attacker's Atk is not read.
  if (to->isBlocking) {
    to->ApplyBlockDamage(damagePercent * damage);
    to->BlockDmg();
    return;
  }
  if (from->Team() == TeamId::Enemy)
    MakeDamageWithDamageByEnemy(from, to, damagePercent, damage);
  else
    MakeDamageWithDamageByHero(from, to, damagePercent, damage);
}

void BattleUtils::MakeDamageWithDamageByHero(BaseCharacter* from, BaseCharacter* to,
                                             float damagePercent, float damage) {
  if (!from || !to || to->IsDie()) return;
  if (CanMissAttack(to->characterStats)) {
    to->TakenDamage(0);
    return;
  }
  float d = damagePercent * damage;
  // Ends like a miss, before the bonuses and reports. The miss roll has already used its draw by
  // then.
  if (d <= 0) {
    to->TakenDamage(0);
    return;
  }
  // Example: 0.5 of 200 is 100, Overlord makes it 120, and Def 500 leaves 60. Neither the
  // low-health double nor a critical enters.
  d = FinalWaveAndSetBonus(from, d);
  float dealt = ApplyArmorReduction(d, Current(to, CharacterStatType::Def));
  if (dealt < 0) dealt = 0;
  to->TakenDamage(dealt);
  GameSignal::Quest().OnDealDamage.Dispatch(QuestValue(static_cast<int>(dealt)));
  LifeStealStep(from, dealt);
  SpawnTextDmg(NotifyPoint(*to), dealt, TextFlyType::NormalDmg, true);
  ReportStage();
}

void BattleUtils::MakeDamageWithDamageByEnemy(BaseCharacter* from, ITargetAble* to,
                                              float damagePercent, float damage) {
  if (!from || !to || to->IsDie()) return;
  // The roll stands first in the condition, so a draw is used even when the strength is 0.
  if (CanMissAttack(to->Stats()) || damagePercent * damage <= 0) {
    to->TakenDamage(0);
    return;
  }
  float dealt =
      ApplyArmorReduction(damagePercent * damage, to->Stats()[CharacterStatType::Def].currentValue);
  if (dealt < 0) dealt = 0;
  to->TakenDamage(dealt);
  LifeStealStep(from, dealt);
  SpawnTextDmg(NotifyPoint(*to), dealt, TextFlyType::NormalDmg, true);
  ReportStage();
}

void BattleUtils::MakeAoeDamage(BaseCharacter* from, const std::vector<BaseCharacter*>& tos,
                                BaseCharacter* toAlone, float damagePercent,
                                float damagePercentAoe) {
  // The main target is skipped here so that it is hit once, and last, with its own percent. Each
  // hit makes its own rolls, and a unit listed twice is hit twice. The list is read while hits
  // land, so it must not change meanwhile; LstTargetAbleForHero returns a separate copy that suits
  // this.
  for (BaseCharacter* unit : tos)
    if (unit != toAlone) MakeDamageWithPercent(from, unit, damagePercentAoe);
  // A null main target is ignored by the callee, which leaves only the splash.
  MakeDamageWithPercent(from, toAlone, damagePercent);
}

void BattleUtils::MakeDamageBySideVfx(BaseCharacter* to, float damage, float damagePercent) {
  if (!to) return;
  // The raw product is passed on, with no check here for a dead or blocking unit. The stage report
  // follows so that listeners see the health after the tick.
  to->TakenDamageSideVfx(damage * damagePercent);
  ReportStage();
}

// --- floating texts ----------------------------------------------------------------------------

void BattleUtils::SpawnTextDmg(eng::Vec3 posBegin, double dmg, TextFlyType type,
                               bool isDamageTaken) {
  if (dmg <= 0) return;
  ::ropefall::TextFly* text =
      QelPool::Spawn(BattleController::TextFly(), BattleController::BulletHolder());
  // The fraction is dropped, so 112.5 shows as 112. If the pool gives no text, the hit still
  // counts and only the number is absent.
  if (text) text->InitDmg(posBegin, static_cast<int>(std::floor(dmg)), type, isDamageTaken);
}

void BattleUtils::SpawnTextBattle(eng::Vec3 posBegin, const std::string& content,
                                  TextFlyType type) {
  ::ropefall::TextFly* text =
      QelPool::Spawn(BattleController::TextFly(), BattleController::BulletHolder());
  if (text) text->Init(posBegin, content, type);
}

void BattleUtils::SpawnStatBattle(eng::Vec3 posBegin, const std::string& content,
                                  std::function<void()> OnComplete, CharacterStatType type) {
  ::ropefall::StatFly* text =
      QelPool::Spawn(BattleController::StatFly(), BattleController::BulletHolder());
  // OnComplete is handed over to the text; when none is spawned, it is not called.
  if (text) text->Init(posBegin, content, std::move(OnComplete), type);
}

}  // namespace ropefall
