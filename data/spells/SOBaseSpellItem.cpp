/*
 * Decides whether a spell can be bought, what it costs and what it does to the hero of the running
 * battle. ClaimSpell records the spell in the unfinished run and then runs UseSpell; each kind of
 * spell makes its own change there and ends in BaseUse, which signals the use, lists the spell in
 * the battle and raises its level. Stats are reached through the current battle at each call, and
 * without one the stat changes are skipped. ResetLevelByWave takes back what lasts for one wave.
 */
#include "data/spells/SOBaseSpellItem.h"

#include <algorithm>

#include "battle/front/BattleFront.h"
#include "data/player/PlayerModel.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {

bool Contains(const std::vector<SpellType>& types, SpellType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The hero stat a hero spell raises: the one of the same name.
bool StatOfSameName(SpellType type, CharacterStatType& stat) {
  // The names of this pair differ, so the lookup by name could not link them.
  if (type == SpellType::ChanceToAttackTwice) {
    stat = CharacterStatType::AttackTwice;
    return true;
  }
  return eng::EnumFromName(eng::EnumName(type), stat);
}

}  // namespace

// --- base ---------------------------------------------------------------------------------------

void SOBaseSpellItem::Reflect(eng::TypeBuilder<SOBaseSpellItem>& t) {
  t.Field("spellType", &SOBaseSpellItem::spellType).Required();
  t.Field("rarityType", &SOBaseSpellItem::rarityType);
  t.Field("bg", &SOBaseSpellItem::bg);
  t.Field("bgOwn", &SOBaseSpellItem::bgOwn);
  t.Field("icon", &SOBaseSpellItem::icon);
  t.Field("isUsePriceByLevel", &SOBaseSpellItem::isUsePriceByLevel);
  t.Field("priceBall", &SOBaseSpellItem::priceBall);
  t.Field("priceBalls", &SOBaseSpellItem::priceBalls);
  t.Field("isBuffUnLimit", &SOBaseSpellItem::isBuffUnLimit);
  t.Field("maxLevel", &SOBaseSpellItem::maxLevel);
  t.Field("valueAdd", &SOBaseSpellItem::valueAdd);
  t.Field("spellName", &SOBaseSpellItem::spellName).Required();
  t.Field("detailDescriptionType", &SOBaseSpellItem::detailDescriptionType);
  t.Field("detail", &SOBaseSpellItem::detail);
  t.Field("modeCanPurchase", &SOBaseSpellItem::modeCanPurchase);
}

// Gathers the problems of a spell instead of stopping at the first, so one load can report them
// all.
void SOBaseSpellItem::OnLoaded(std::vector<std::string>& problems) {
  if (spellType == SpellType::None) problems.push_back("spellType: a spell cannot be None");
  if (maxLevel < 1) problems.push_back("maxLevel: at least 1");
  if (priceBall < 0) problems.push_back("priceBall: must not be negative");
  if (isUsePriceByLevel) {
    // Raised to at least 1 before the cast: a negative maxLevel would otherwise become a huge
    // count.
    const size_t needed = static_cast<size_t>(std::max(1, maxLevel));
    if (priceBalls.size() < needed)
      problems.push_back("priceBalls: needs a price for every level below maxLevel (" +
                         std::to_string(needed) + "), has " + std::to_string(priceBalls.size()));
    for (size_t i = 0; i < priceBalls.size(); ++i)
      if (priceBalls[i] < 0)
        problems.push_back("priceBalls[" + std::to_string(i) + "]: must not be negative");
  }
  const std::vector<SpellType> handled = HandledTypes();
  // An empty list means that the class takes a spell of any type; a filled one rejects types its
  // UseSpell has no rule for.
  if (!handled.empty() && !Contains(handled, spellType))
    problems.push_back("spellType: " + eng::EnumName(spellType) + " is not a spell of " +
                       eng::TypeNameOf(*this));
}

// The level state is made at the first request, when it copies maxLevel. A later change of
// maxLevel does not reach it.
PlayerSpellItem& SOBaseSpellItem::PlayerSpellItem() {
  if (!_levelMade) {
    _levelMade = true;
    _playerSpellItem = ::ropefall::PlayerSpellItem::Create(maxLevel);
  }
  return _playerSpellItem;
}

IBattleFront* SOBaseSpellItem::Battle() { return BattleFront::Current(); }

// The pointer leads into the stats of the battle that runs now, so fetch it anew for each use and
// do not keep it.
BaseStat* SOBaseSpellItem::HeroStat(CharacterStatType stat) {
  IBattleFront* battle = Battle();
  return battle ? &battle->StatHero()[stat] : nullptr;
}

// Without a battle the fraction is 0, so MaxHealth1 is refused and HealthBy1 is allowed.
float SOBaseSpellItem::HeroHpFraction() {
  const BaseStat* hp = HeroStat(CharacterStatType::Hp);
  return hp ? PercentStat(*hp) : 0.f;
}

bool SOBaseSpellItem::IsModeValid() const {
  // None stands for no restriction: the spell can be bought in every mode.
  return modeCanPurchase == BattleModeType::None ||
         modeCanPurchase == BattleFront::CurrentModeType();
}

// With no battle there is no final wave and the progress counts as 0, so nothing is refused here.
bool SOBaseSpellItem::BaseCanPurchase() {
  IBattleFront* battle = Battle();
  switch (spellType) {
    case SpellType::BonusBall:
    case SpellType::MoreBall:
      return !(battle && battle->IsFinalWave());
    case SpellType::AfterKillEnemyAttackOneMore:
      return (battle ? battle->ProgressWave() : 0.f) < 0.75f;
    default:
      return true;
  }
}

// The overriding versions below repeat the mode check but do not call BaseCanPurchase, so a rule
// added there reaches only classes that use this version.
bool SOBaseSpellItem::CanPurchaseSpell() { return IsModeValid() && BaseCanPurchase(); }

// With by-level prices 100, 150 and 200 and a maximum of 3, level 0 costs 100 and level 1 costs
// 150; at level 3 the last price, 200, stays in force.
int SOBaseSpellItem::GetPrice() {
  if (!isUsePriceByLevel) return priceBall;
  if (priceBalls.empty()) {
    eng::Log::Error("[Spell]", spellName + ": no prices by level; its fixed price is used");
    return priceBall;
  }
  const int level = CurrentLevel();
  if (level < PlayerSpellItem().MaxLevel() && level >= 0 &&
      static_cast<size_t>(level) < priceBalls.size())
    return priceBalls[static_cast<size_t>(level)];
  return priceBalls.back();
}

void SOBaseSpellItem::AddToHeroStat(CharacterStatType stat) {
  // Only the current value grows. The initial value stays the base from which percentage buffs are
  // worked out.
  if (BaseStat* live = HeroStat(stat)) live->currentValue += valueAdd;
}

void SOBaseSpellItem::AddOwnStat() {
  CharacterStatType stat;
  // The order matters: stat has no value until StatOfSameName has returned true. A type outside
  // the class's own list changes nothing, even if a stat has its name.
  if (Contains(HandledTypes(), spellType) && StatOfSameName(spellType, stat)) AddToHeroStat(stat);
}

// Reads 0 without a battle, so FlameAmount, which allows up to 2, can be bought, while
// BurnDamageMissile, which needs BurnMissile above 0, cannot.
float SOBaseSpellItem::HeroValue(CharacterStatType stat) {
  const BaseStat* live = HeroStat(stat);
  return live ? live->currentValue : 0.f;
}

// The common end of every UseSpell. The two ball spells get their stat here, so they need no class
// of their own. The spell is in the battle's list before OnUsingSpell goes out, and its level
// rises after both signals.
void SOBaseSpellItem::BaseUse() {
  if (spellType == SpellType::BonusBall) AddToHeroStat(CharacterStatType::BonusBall);
  if (spellType == SpellType::MoreBall) AddToHeroStat(CharacterStatType::MoreBall);
  GameSignal::Spell().OnAddStatSpell.Dispatch(spellType);
  if (IBattleFront* battle = Battle()) battle->CurrentSpellOwns().push_back(this);
  GameSignal::Battle().OnUsingSpell.Dispatch(this);
  LevelUp();
}

void SOBaseSpellItem::UseSpell() { BaseUse(); }

// Also drops the spell from the unfinished run, so that a resumed run does not apply it again.
// Stat gains already made stay as they are.
void SOBaseSpellItem::ResetLevel() {
  PlayerModel::PlayerCampaignProgressInfo().RemoveSpellUsed(*this);
  PlayerSpellItem().ResetLevel();
}

void SOBaseSpellItem::ClaimSpell() {
  // The recording is done here and not in UseSpell, so a spell can be applied again without adding
  // a second entry.
  PlayerModel::PlayerCampaignProgressInfo().AddSpellUsed(*this);
  UseSpell();
}

std::string SOBaseSpellItem::GetDetailDescription() const {
  switch (detailDescriptionType) {
    case DetailDescriptionType::ValueFirst:
      return ValueString(valueAdd) + " " + detail;
    case DetailDescriptionType::ValueBefore:
      return detail + "\n" + ValueString(valueAdd);
    case DetailDescriptionType::NoValue:
      return detail;
  }
  // Reached only by a number outside the three kinds, which gives an empty text.
  return {};
}

std::string SOBaseSpellItem::ValueString(float value) {
  // Values are fractions: 0.5 is shown as 50 percent.
  return "+" + FormatUtils::DefaultFloat(value * 100.f) + "%";
}

// --- health -------------------------------------------------------------------------------------

void SOSpellItemHealth::Reflect(eng::TypeBuilder<SOSpellItemHealth>& t) {
  t.Base<SOBaseSpellItem>();
  t.Field("isMaxHealth", &SOSpellItemHealth::isMaxHealth);
}

std::vector<SpellType> SOSpellItemHealth::HandledTypes() const {
  return {SpellType::HealthBy1,  SpellType::HealthBy2,  SpellType::HealthBy3,
          SpellType::MaxHealth1, SpellType::MaxHealth2, SpellType::MaxHealth3};
}

// The two limits overlap: at 60% health both MaxHealth1 and HealthBy1 can be bought, at 40% only
// HealthBy1 and at 90% only MaxHealth1.
bool SOSpellItemHealth::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  if (spellType == SpellType::MaxHealth1) return HeroHpFraction() > 0.5f;
  if (spellType == SpellType::HealthBy1) return HeroHpFraction() < 0.8f;
  return true;
}

// Take 100 health of 200 and a valueAdd of 0.2. A raised maximum becomes 240 and the health 120,
// still half; a plain heal gives 140 and stops at 200 at most.
void SOSpellItemHealth::ApplyHealthIncrease(BaseStat& statHp) const {
  if (isMaxHealth) {
    // The ratio must be taken before the maximum grows; afterwards it would come out too low and
    // the hero would gain no health.
    const float ratio = std::clamp(PercentStat(statHp), 0.f, 1.f);
    statHp.initValue = statHp.initValue + statHp.initValue * valueAdd;
    statHp.currentValue = ratio * statHp.initValue;
  } else {
    statHp.currentValue =
        std::min(statHp.initValue, statHp.currentValue + statHp.initValue * valueAdd);
  }
}

void SOSpellItemHealth::UseSpell() {
  if (IBattleFront* battle = Battle()) {
    BaseStat& hp = battle->StatHero()[CharacterStatType::Hp];
    const float before = hp.currentValue;
    ApplyHealthIncrease(hp);
    // The quest counts the health really gained: a heal of 40 at 190 of 200 counts as 10.
    GameSignal::Quest().OnHealHp.Dispatch(QuestValue(hp.currentValue - before));
    if (IBattleHero* hero = battle->CurrentHero()) hero->UpdateHealthBar();
  }
  BaseUse();
}

// --- stat ---------------------------------------------------------------------------------------

void SOSpellItemStat::Reflect(eng::TypeBuilder<SOSpellItemStat>& t) {
  t.Base<SOBaseSpellItem>();
  t.Field("workByPercentBase", &SOSpellItemStat::workByPercentBase);
  t.Field("characterStatTypeBuff", &SOSpellItemStat::characterStatTypeBuff);
}

bool SOSpellItemStat::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  const float value = HeroValue(CharacterStatType::Def);
  // The two armour spells share the limit of 10, so in a valid mode exactly one of them can be
  // bought at a time. At 10 itself it is Amor2.
  if (spellType == SpellType::Amor1) return value > 10;
  if (spellType == SpellType::Amor2) return value <= 10;
  return true;
}

void SOSpellItemStat::ApplyStatBuff(BaseCharacterStats& stats) const {
  BaseStat& stat = stats[characterStatTypeBuff];
  // With an initial value of 50 and a valueAdd of 0.2, the percentage form adds 10 at each use. It
  // does not compound, since the initial value is left alone.
  stat.currentValue += workByPercentBase ? stat.initValue * valueAdd : valueAdd;
}

void SOSpellItemStat::UseSpell() {
  if (IBattleFront* battle = Battle()) {
    ApplyStatBuff(battle->StatHero());
    // The hero's shield is refreshed after the Def stat has changed, so it works from the new
    // value.
    if (characterStatTypeBuff == CharacterStatType::Def)
      if (IBattleHero* hero = battle->CurrentHero()) hero->UpdateShield();
  }
  BaseUse();
}

// --- one wave -----------------------------------------------------------------------------------

void SOAttackNextWave::Reflect(eng::TypeBuilder<SOAttackNextWave>& t) {
  t.Base<SOBaseSpellItem>();
  t.Field("workByPercentBase", &SOAttackNextWave::workByPercentBase);
  t.Field("characterStatTypeBuff", &SOAttackNextWave::characterStatTypeBuff);
}

void SOAttackNextWave::UseSpell() {
  if (BaseStat* stat = HeroStat(characterStatTypeBuff)) {
    if (workByPercentBase) {
      amountBuff = stat->initValue * valueAdd;
      stat->currentValue += amountBuff;
    } else {
      stat->currentValue += valueAdd;
      amountBuff += valueAdd;
    }
  }
  BaseUse();
}

void SOAttackNextWave::ResetLevelByWave() {
  if (BaseStat* stat = HeroStat(characterStatTypeBuff)) stat->currentValue -= amountBuff;
  // Cleared after it has been taken back, so a second reset without a new use subtracts 0.
  amountBuff = 0;
  // Sets the level directly and not through ResetLevel, which would also remove the spell from the
  // recorded run.
  PlayerSpellItem().currentLevel = 0;
}

// --- hero 1 -------------------------------------------------------------------------------------

void SoBaseSpellHero1::Reflect(eng::TypeBuilder<SoBaseSpellHero1>& t) { t.Base<SOBaseSpellItem>(); }

std::vector<SpellType> SoBaseSpellHero1::HandledTypes() const {
  return {SpellType::ChanceToAttackTwice, SpellType::BonusMultiplayerFor1Wave,
          SpellType::LifeSteal,           SpellType::FireBonusProjectile,
          SpellType::RicochetBounce,      SpellType::SummonGhost};
}

bool SoBaseSpellHero1::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  IBattleFront* battle = Battle();
  if (spellType == SpellType::RicochetBounce)
    return (battle ? battle->ProgressWave() : 0.f) < 0.75f;
  // Refused in the final wave; outside a battle there is none, so it passes.
  if (spellType == SpellType::SummonGhost) return !(battle && battle->IsFinalWave());
  return true;
}

void SoBaseSpellHero1::UseSpell() {
  // This spell calls in a support hero and raises no stat, so it leaves a callback that sends the
  // support away at the wave's reset.
  if (spellType == SpellType::BonusMultiplayerFor1Wave) {
    if (IBattleFront* battle = Battle()) battle->SpawnHeroSupport();
    // Reaches the battle of the moment it runs, never a stored one.
    _actionCallBackReset = [] {
      if (IBattleFront* battle = BattleFront::Current()) battle->DeSpawnHeroSupport();
    };
  } else {
    AddOwnStat();
  }
  BaseUse();
}

void SoBaseSpellHero1::ResetLevelByWave() {
  // Empty until the support spell has been used; the other spells of this class have nothing to
  // take back.
  if (_actionCallBackReset) _actionCallBackReset();
}

// --- hero 2 -------------------------------------------------------------------------------------

void SoBaseSpellHero2::Reflect(eng::TypeBuilder<SoBaseSpellHero2>& t) { t.Base<SOBaseSpellItem>(); }

std::vector<SpellType> SoBaseSpellHero2::HandledTypes() const {
  return {SpellType::AttackAmount, SpellType::ChanceDoubleAttack, SpellType::ChanceTripleAttack,
          SpellType::BlockAttack, SpellType::UpgradeCounterAttack};
}

void SoBaseSpellHero2::UseSpell() {
  // Each type listed above raises the stat of its own name by valueAdd.
  AddOwnStat();
  BaseUse();
}

void SoBaseSpellHero2::ResetLevelByWave() {
  if (_actionCallBackReset) _actionCallBackReset();
}

// --- hero 3 -------------------------------------------------------------------------------------

namespace {
// Hero 3's bears, when the main hero is hero 3.
IBearSummoner* Bears() {
  IBattleFront* battle = BattleFront::Current();
  IBattleHero* hero = battle ? battle->CurrentHero() : nullptr;
  return hero ? hero->BearSummoner() : nullptr;
}
}  // namespace

void SoBaseSpellHero3::Reflect(eng::TypeBuilder<SoBaseSpellHero3>& t) { t.Base<SOBaseSpellItem>(); }

std::vector<SpellType> SoBaseSpellHero3::HandledTypes() const {
  return {SpellType::ExtraBear, SpellType::BearBleed, SpellType::MadBear};
}

bool SoBaseSpellHero3::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  IBearSummoner* bears = Bears();
  // Without a bear summoner neither bear rule can be checked, and the spell is not held back. With
  // one, ExtraBear needs room for another bear and MadBear needs at least one bear out.
  if (spellType == SpellType::ExtraBear) return !bears || bears->CanSummonExtra();
  if (spellType == SpellType::MadBear) return !bears || bears->NumberSummonCurrent() > 0;
  return true;
}

int SoBaseSpellHero3::GetPrice() {
  IBearSummoner* bears = Bears();
  // Each bear already out adds 200 to the fixed price: from 300, two bears make it 700. Prices by
  // level are not used in this case.
  if (spellType == SpellType::ExtraBear && bears)
    return priceBall + 200 * bears->NumberSummonCurrent();
  return SOBaseSpellItem::GetPrice();
}

void SoBaseSpellHero3::UseSpell() {
  IBattleFront* battle = Battle();
  if (spellType == SpellType::ExtraBear) {
    if (IBattleHero* hero = battle ? battle->CurrentHero() : nullptr) hero->TrySummon();
  } else if (spellType == SpellType::BearBleed) {
    AddToHeroStat(CharacterStatType::BearBleed);
  } else if (spellType == SpellType::MadBear) {
    // Set, not added: using it again leaves the stat at valueAdd, whereas BearBleed grows with
    // each use.
    if (BaseStat* stat = HeroStat(CharacterStatType::MadBear)) stat->currentValue = valueAdd;
  }
  BaseUse();
}

void SoBaseSpellHero3::ResetLevelByWave() {
  if (_actionCallBackReset) _actionCallBackReset();
}

// --- hero 4 -------------------------------------------------------------------------------------

void SoBaseSpellHero4::Reflect(eng::TypeBuilder<SoBaseSpellHero4>& t) { t.Base<SOBaseSpellItem>(); }

std::vector<SpellType> SoBaseSpellHero4::HandledTypes() const {
  return {SpellType::FlameAmount, SpellType::FlameBoomerang, SpellType::BurnStack,
          SpellType::BurnDamage};
}

bool SoBaseSpellHero4::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  if (spellType == SpellType::FlameAmount) {
    // The limit is tested before the purchase, so at 2 one more can still be bought and the stat
    // may end above it.
    return HeroValue(CharacterStatType::FlameAmount) <= 2;
  }
  return true;
}

void SoBaseSpellHero4::UseSpell() {
  AddOwnStat();
  BaseUse();
}

// --- hero 5 -------------------------------------------------------------------------------------

void SoBaseSpellHero5::Reflect(eng::TypeBuilder<SoBaseSpellHero5>& t) { t.Base<SOBaseSpellItem>(); }

std::vector<SpellType> SoBaseSpellHero5::HandledTypes() const {
  return {SpellType::LifeSteal,        SpellType::FireBonusProjectile, SpellType::Accumulate,
          SpellType::ExtraRevive,      SpellType::HellFireRocket,      SpellType::BurnMissile,
          SpellType::BurnDamageMissile};
}

bool SoBaseSpellHero5::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  if (spellType == SpellType::BurnDamageMissile) {
    // The burn damage can be bought only once the hero has some BurnMissile to go with it.
    return HeroValue(CharacterStatType::BurnMissile) > 0;
  }
  return true;
}

void SoBaseSpellHero5::UseSpell() {
  AddOwnStat();
  BaseUse();
}

// --- hero 6 -------------------------------------------------------------------------------------

void SoBaseSpellHero6::Reflect(eng::TypeBuilder<SoBaseSpellHero6>& t) { t.Base<SOBaseSpellItem>(); }

std::vector<SpellType> SoBaseSpellHero6::HandledTypes() const {
  return {SpellType::UpgradeSeedling, SpellType::PlantsPoison, SpellType::MergeBigSeedling,
          SpellType::PosionDamage};
}

bool SoBaseSpellHero6::CanPurchaseSpell() {
  if (!IsModeValid()) return false;
  if (spellType == SpellType::MergeBigSeedling) {
    IBattleFront* battle = Battle();
    IBattleHero* hero = battle ? battle->CurrentHero() : nullptr;
    ISeedlingSummoner* seedlings = hero ? hero->SeedlingSummoner() : nullptr;
    // Merging has to wait until the summon limit is reached. If the hero has no seedling summoner,
    // the limit is not asked for.
    return !seedlings || seedlings->IsSummonLimitReached();
  }
  if (spellType == SpellType::PosionDamage) {
    // Tied to UpgradeSeedling, not to PlantsPoison: without any of that stat the spell is refused.
    return HeroValue(CharacterStatType::UpgradeSeedling) > 0;
  }
  return true;
}

void SoBaseSpellHero6::UseSpell() {
  // The merge changes no stat here; it only passes through BaseUse, which signals it to listeners.
  if (spellType != SpellType::MergeBigSeedling) AddOwnStat();
  BaseUse();
}

void Spell::Reflect(eng::TypeBuilder<Spell>& t) { t.Field("spellItems", &Spell::spellItems); }

// A new kind needs an entry here and a case in GetDetailDescription, or its text stays empty.
ENG_REGISTER_ENUM(DetailDescriptionType, {{"ValueFirst", 0}, {"ValueBefore", 1}, {"NoValue", 2}});
ENG_REGISTER_TYPE(SOBaseSpellItem);
ENG_REGISTER_TYPE(SOSpellItemHealth);
ENG_REGISTER_TYPE(SOSpellItemStat);
ENG_REGISTER_TYPE(SOAttackNextWave);
ENG_REGISTER_TYPE(SoBaseSpellHero1);
ENG_REGISTER_TYPE(SoBaseSpellHero2);
ENG_REGISTER_TYPE(SoBaseSpellHero3);
ENG_REGISTER_TYPE(SoBaseSpellHero4);
ENG_REGISTER_TYPE(SoBaseSpellHero5);
ENG_REGISTER_TYPE(SoBaseSpellHero6);

}  // namespace ropefall
