// The heroes' damage over time: how each kind starts, stacks and ticks, what its label shows,
// that a second application changes only the count, that ticks follow the origin's live attack
// but not the carrier's, that effects never expire and tick only in the enemy turn; and hero
// 5's charge bar.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/effects/BaseStatusEffect.h"
#include "battle/effects/BearBleedEffect.h"
#include "battle/effects/DamageOverTimeEffect.h"
#include "battle/heroes/DotBarHolder.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/RowNames.h"

namespace {

using ropefall::BaseStatusEffect;
using ropefall::DamageOverTimeEffect;
using Stat = ropefall::CharacterStatType;

// Null if the prefab yields no object. Stacking asserts on the result, because AddStatusEffect
// takes a null template without complaint and the mistake would surface later as a missing effect.
BaseStatusEffect* EffectTemplate(const std::string& prefab) {
  eng::GameObject* go = ropefall::TemplateOf(eng::AssetRef<eng::Prefab>(prefab));
  return go ? go->GetComponent<BaseStatusEffect>() : nullptr;
}

// One row is one effect laid a number of times on a fresh carrier. The carrier is the same in
// every row, so the differences in count and tick come from the prefab, the hero's stats, the
// origin's attack and the number of applications.
struct StackCase {
  const char* name;
  const char* prefab;
  // The main hero is created without stats of its own, so a stat not listed here is absent. The
  // stat that raises a kind adds to a factor of one: BearBleed 1 doubles the bleed, and
  // PosionDamage 2 triples the poison.
  std::vector<std::pair<Stat, float>> heroStats;  // the main hero's, which the table reads
  float originAtk;  // the unit that lays the effect (not the main hero)
  int applications;
  // Not always the number of applications. Burn adds the whole part of BurnStack plus one each
  // time: with 1.7 that is 2, so two applications give 4. A burn missile with BurnMissile 2
  // reaches 3 at once.
  int wantCount;
  // Empty at a count of 1, since the label shows a number only from the second stack on.
  const char* wantLabel;
  float wantTick;
};

class Stacking : public ::testing::TestWithParam<StackCase> {
 protected:
  test::BattleFixture f;
};

TEST_P(Stacking, StartsStacksAndTicksByTheHerosStats) {
  const StackCase& c = GetParam();
  // The main hero has to be added before the origin: the first hero is the one whose stats the
  // effects read. The poison rows would show a mix-up, as they expect a tick from 150 and not from
  // the origin's 200.
  auto* hero = f.AddHero({});
  for (const auto& [type, value] : c.heroStats) hero->characterStats[type] = {type, value, value};
  auto* origin = f.AddHero({{Stat::Atk, c.originAtk}, {Stat::Hp, 100}});
  // The defence plays no part in a tick.
  auto* carrier = f.AddEnemy({{Stat::Atk, 100}, {Stat::Hp, 10000}, {Stat::Def, 500}});
  BaseStatusEffect* effect = EffectTemplate(c.prefab);
  ASSERT_NE(effect, nullptr);
  // The same origin and the same template every time, so what changes between applications is the
  // count alone.
  for (int i = 0; i < c.applications; ++i) carrier->AddStatusEffect(origin, effect);
  // Repeated applications must merge into one entry. This also lets the next line take the first
  // entry without knowing which kind the row lays.
  ASSERT_EQ(carrier->sideEffects.size(), 1u);
  auto* held = dynamic_cast<DamageOverTimeEffect*>(carrier->sideEffects.begin()->second.Get());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->_Amount, c.wantCount);
  EXPECT_EQ(held->txtAmount->Text(), c.wantLabel);
  // The tick is base times count times any raise. Bleed laid three times: half of 100 is 50, times
  // 3 is 150. Burn with BurnDamage 0.5 and count 4: 50 * 4 * 1.5 = 300. Burn missile with
  // BurnDamageMissile 1 and count 2: 0.2 * 200 * 2 * 2 = 160.
  EXPECT_FLOAT_EQ(held->TickAmount(), c.wantTick);
  // Runs one tick directly, without a battle. The carrier's 10000 health is far above the largest
  // tick, 300, so the loss shows in full.
  held->ApplyEffect();
  EXPECT_FLOAT_EQ(carrier->characterStats[Stat::Hp].currentValue, 10000 - c.wantTick);
}

// Carrier attack 100: bleed and burn start from half of it; the burn missile uses the origin's
// attack (200), the poison the main hero's (150) whoever laid it.
INSTANTIATE_TEST_SUITE_P(Kinds, Stacking,
                         ::testing::Values(StackCase{"BleedThreeTimes",
                                                     "prefabs/battle/effects/Bleed",
                                                     {{Stat::Atk, 150}},
                                                     200,
                                                     3,
                                                     3,
                                                     "3",
                                                     150},
                                           StackCase{"BleedOnceShowsNoCount",
                                                     "prefabs/battle/effects/Bleed",
                                                     {{Stat::Atk, 150}},
                                                     200,
                                                     1,
                                                     1,
                                                     "",
                                                     50},
                                           StackCase{"BleedRaisedByBearBleed",
                                                     "prefabs/battle/effects/Bleed",
                                                     {{Stat::Atk, 150}, {Stat::BearBleed, 1}},
                                                     200,
                                                     2,
                                                     2,
                                                     "2",
                                                     200},
                                           StackCase{"BurnStartsAtBurnStackPlusOne",
                                                     "prefabs/battle/effects/Burn",
                                                     {{Stat::BurnStack, 1}},
                                                     200,
                                                     1,
                                                     2,
                                                     "2",
                                                     100},
                                           StackCase{
                                               "BurnAddsBurnStackPlusOne",
                                               "prefabs/battle/effects/Burn",
                                               {{Stat::BurnStack, 1.7f}, {Stat::BurnDamage, 0.5f}},
                                               200,
                                               2,
                                               4,
                                               "4",
                                               300},
                                           StackCase{"BurnMissileFromTheShooter",
                                                     "prefabs/battle/effects/BurnMissile",
                                                     {{Stat::BurnDamageMissile, 1}},
                                                     200,
                                                     2,
                                                     2,
                                                     "2",
                                                     160},
                                           StackCase{"BurnMissileStacksByBurnMissile",
                                                     "prefabs/battle/effects/BurnMissile",
                                                     {{Stat::BurnMissile, 2}},
                                                     200,
                                                     1,
                                                     3,
                                                     "3",
                                                     120},
                                           StackCase{"PoisonFromTheMainHero",
                                                     "prefabs/battle/effects/Poison",
                                                     {{Stat::Atk, 150}},
                                                     200,
                                                     2,
                                                     2,
                                                     "2",
                                                     60},
                                           StackCase{"PoisonRaisedByPosionDamage",
                                                     "prefabs/battle/effects/Poison",
                                                     {{Stat::Atk, 150}, {Stat::PosionDamage, 2}},
                                                     200,
                                                     1,
                                                     1,
                                                     "",
                                                     90}),
                         test::RowName());

class Effects : public ::testing::Test {
 protected:
  test::BattleFixture f;
};

TEST_F(Effects, ASecondApplicationKeepsTheObjectAndTheDamageBase) {
  f.AddHero({{Stat::Atk, 10}});
  auto* carrier = f.AddEnemy({{Stat::Atk, 100}, {Stat::Hp, 1000}});
  BaseStatusEffect* bleed = EffectTemplate("prefabs/battle/effects/Bleed");
  // The carrier serves as its own origin. For bleed that makes no difference to the base, which
  // comes from the carrier's attack.
  carrier->AddStatusEffect(carrier, bleed);
  // Cast to the concrete class to reach bleedDamage, the stored base, besides the tick worked out
  // from it.
  auto* held = dynamic_cast<ropefall::Hero03::BearBleedEffect*>(
      carrier->sideEffects[ropefall::StatusEffectType::Bleed].Get());
  ASSERT_NE(held, nullptr);
  // Counted after the first application, so whatever that one attached is already included and a
  // second effect object would raise the number.
  const int children = carrier->GetTransform()->ChildCount();
  // Raised fourfold between the applications, so a base read again would be 200 instead of 50.
  carrier->characterStats[Stat::Atk].currentValue = 400;
  carrier->AddStatusEffect(carrier, bleed);
  EXPECT_EQ(carrier->sideEffects[ropefall::StatusEffectType::Bleed].Get(), held);
  EXPECT_EQ(carrier->GetTransform()->ChildCount(), children);
  EXPECT_FLOAT_EQ(held->bleedDamage, 50) << "half the carrier's attack at the first application";
  // Two stacks of the first base, 50 * 2. Had the base followed the new attack, the tick would be
  // 400.
  EXPECT_FLOAT_EQ(held->TickAmount(), 100);
}

TEST_F(Effects, TicksFollowTheOriginsLiveAttackNotTheCarriers) {
  // Added first and therefore the main hero, whose attack the poison reads. The shooter is the
  // origin of all three effects.
  auto* hero = f.AddHero({{Stat::Atk, 100}});
  auto* shooter = f.AddHero({{Stat::Atk, 50}});
  auto* carrier = f.AddEnemy({{Stat::Atk, 100}, {Stat::Hp, 1000}});
  carrier->AddStatusEffect(shooter, EffectTemplate("prefabs/battle/effects/BurnMissile"));
  carrier->AddStatusEffect(shooter, EffectTemplate("prefabs/battle/effects/Poison"));
  carrier->AddStatusEffect(shooter, EffectTemplate("prefabs/battle/effects/Burn"));
  // Asks the held effect for its tick at the time of the call, so the expectations below see the
  // attacks as they stand after the changes.
  auto tick = [&](ropefall::StatusEffectType type) {
    return dynamic_cast<DamageOverTimeEffect*>(carrier->sideEffects[type].Get())->TickAmount();
  };
  // The attacks change after all three effects are laid, so a value stored on application would
  // show: the missile would still tick 0.2 * 50 = 10 instead of 15, and the poison 0.2 * 100 = 20
  // instead of 40. The carrier falls to 1 to show that the burn keeps its 50.
  shooter->characterStats[Stat::Atk].currentValue = 75;
  hero->characterStats[Stat::Atk].currentValue = 200;
  carrier->characterStats[Stat::Atk].currentValue = 1;
  EXPECT_FLOAT_EQ(tick(ropefall::StatusEffectType::BurnMissile), 0.2f * 75);
  EXPECT_FLOAT_EQ(tick(ropefall::StatusEffectType::Poison), 0.2f * 200);
  EXPECT_FLOAT_EQ(tick(ropefall::StatusEffectType::Burn), 50) << "fixed at the first touch";
}

TEST_F(Effects, ADeadCarrierOrAnEmptyTemplateTakesNothing) {
  f.AddHero({{Stat::Atk, 10}});
  // Health 0 is what makes this carrier dead. The template laid on it is a real one, so the
  // refusal is due to the health.
  auto* carrier = f.AddEnemy({{Stat::Atk, 100}, {Stat::Hp, 0}});
  carrier->AddStatusEffect(carrier, EffectTemplate("prefabs/battle/effects/Bleed"));
  auto* living = f.AddEnemy({{Stat::Hp, 10}});
  living->AddStatusEffect(carrier, nullptr);
  EXPECT_TRUE(carrier->sideEffects.empty());
  EXPECT_TRUE(living->sideEffects.empty());
}

// Only the enemy turn ticks effects, and they never run out: a poisoned enemy loses its tick at
// every one of its turns; a hero carrying one (no attack lays one on a hero) never does.
TEST_F(Effects, NeverExpireAndTickOnlyInTheEnemyTurn) {
  // Spawned from unit prefabs, unlike in the tests above, because a real battle runs here. Attack
  // 1 makes one poison tick 0.2 * 1 = 0.2. The enemy's attack of 0 below means that any health the
  // hero lost would point to its own poison.
  auto* hero = f.SpawnUnit("prefabs/battle/units/Hero01", {{Stat::Atk, 1}, {Stat::Hp, 1000}},
                           {-1.7f, 1.4f, 0});
  // So much armour that an arrow takes nothing measurable; the tick ignores armour.
  auto* enemy = f.SpawnUnit("prefabs/battle/units/EnemyRange",
                            {{Stat::Atk, 0}, {Stat::Hp, 1000}, {Stat::Def, 1e9f}}, {1.2f, 1.4f, 0});
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(enemy, nullptr);
  BaseStatusEffect* poison = EffectTemplate("prefabs/battle/effects/Poison");
  enemy->AddStatusEffect(hero, poison);
  hero->AddStatusEffect(hero, poison);
  // Starts listening before the wave begins, so that the first turn is counted too.
  test::Heard<ropefall::BattleTurn> turns(ropefall::GameSignal::Battle().OnBeginTurnAttack);
  f.mode->StartBattleWave();
  // Counts by adding the comparison, which is 1 for an enemy turn and 0 for any other.
  auto enemyTurns = [&] {
    int n = 0;
    for (const auto& [turn] : turns.calls) n += turn == ropefall::BattleTurn::Enemy;
    return n;
  };
  // Up to the start of the fourth enemy turn: three whole enemy turns.
  ASSERT_TRUE(f.h.StepUntil([&] { return enemyTurns() == 4; }, 60 * 60));
  f.mode->StopRoutineBattle();
  // Three ticks of 0.2 leave 999.4. The tolerance absorbs rounding and the arrows' tiny damage,
  // yet is far smaller than one tick, so a tick too many or too few still fails.
  EXPECT_NEAR(enemy->characterStats[Stat::Hp].currentValue, 1000 - 3 * 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(hero->characterStats[Stat::Hp].currentValue, 1000);
  // The effect is still held after its ticks, which is the "never expire" half of the test.
  EXPECT_EQ(enemy->sideEffects.size(), 1u);
}

// --- hero 5's charge bar --------------------------------------------------------------------

class ChargeBar : public ::testing::Test {
 protected:
  // Builds the bar by hand instead of loading a prefab: two groups under one root, filled with
  // dots and handed to the component's fields.
  ChargeBar() {
    eng::GameObject* root = eng::GameObject::Create("DotBar");
    bar = root->AddComponent<ropefall::Hero05::DotBarHolder>();
    auto group = [root](const char* name) {
      eng::GameObject* go = eng::GameObject::Create(name);
      go->GetTransform()->SetParent(root->GetTransform(), false);
      return go;
    };
    bar->parentDotNormals = group("Normals");
    bar->parentDotSpecial = group("Specials");
    // Every normal dot gets a separate child as its lit icon, so lighting a dot switches the child
    // and leaves the dot itself in place for its pop-in scale.
    for (int i = 0; i < 5; ++i) {
      eng::GameObject* dot = eng::GameObject::Create("N" + std::to_string(i));
      dot->GetTransform()->SetParent(bar->parentDotNormals->GetTransform(), false);
      eng::GameObject* on = eng::GameObject::Create("On");
      on->GetTransform()->SetParent(dot->GetTransform(), false);
      auto* d = dot->AddComponent<ropefall::Hero05::Dot>();
      d->iconOn = on;
      bar->dotNormals.emplace_back(d);
    }
    // Special dots have no icon or component of their own; the whole object is shown or hidden.
    // There are four, one more than the three the tests ask for, so a reset also has to hide the
    // spare one.
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* dot = eng::GameObject::Create("S" + std::to_string(i));
      dot->GetTransform()->SetParent(bar->parentDotSpecial->GetTransform(), false);
      bar->dotSpecials.emplace_back(dot);
    }
    // Called once the groups and both lists are filled. The 5 equals the number of normal dots and
    // is the maximum that charges are clamped to.
    bar->OnCreate(5);
  }
  // Reads the icon's own active flag, so the count does not depend on whether the normal group is
  // in view. The last test relies on this when it counts after switching to the special view.
  int Lit() const {
    int n = 0;
    for (const auto& dot : bar->dotNormals) n += dot->iconOn->ActiveSelf();
    return n;
  }
  int SpecialsShown() const {
    int n = 0;
    for (const auto& dot : bar->dotSpecials) n += dot->ActiveSelf();
    return n;
  }
  // Members are set up before the constructor's body runs, so the harness already exists when the
  // body creates its first object.
  test::Harness h;
  ropefall::Hero05::DotBarHolder* bar = nullptr;
};

// Used by both bar suites with different meanings: amount is the charge for the normal dots, but
// the number of rockets already fired for the special ones. wantLit is the number of lit or shown
// dots accordingly.
struct DotCase {
  const char* name;
  int amount;
  int wantLit;
};

// Adds the parameter to the existing fixture through WithParamInterface, so ChargeBar itself stays
// usable with plain TEST_F.
class ChargeBarNormal : public ChargeBar, public ::testing::WithParamInterface<DotCase> {};

TEST_P(ChargeBarNormal, LightsTheChargeClampedToTheBar) {
  bar->UpdateDotNormal(GetParam().amount, false);
  EXPECT_EQ(Lit(), GetParam().wantLit);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ChargeBarNormal,
                         ::testing::Values(DotCase{"None", 0, 0}, DotCase{"Three", 3, 3},
                                           DotCase{"Full", 5, 5}, DotCase{"AboveTheMax", 7, 5},
                                           DotCase{"Negative", -2, 0}),
                         test::RowName());

class ChargeBarSpecial : public ChargeBar, public ::testing::WithParamInterface<DotCase> {};

TEST_P(ChargeBarSpecial, ShowsTheSpecialRocketsLeft) {
  // Sets up three rockets; the update then takes the fired ones off. One fired leaves 3 - 1 = 2,
  // and 9 fired leaves 0 rather than a negative number.
  bar->ResetDotSpecial(3);
  bar->UpdateDotSpecial(GetParam().amount);
  EXPECT_EQ(SpecialsShown(), GetParam().wantLit);
}

INSTANTIATE_TEST_SUITE_P(Fired, ChargeBarSpecial,
                         ::testing::Values(DotCase{"NoneFired", 0, 3}, DotCase{"OneFired", 1, 2},
                                           DotCase{"AllFired", 3, 0}, DotCase{"AboveTheMax", 9, 0}),
                         test::RowName());

TEST_F(ChargeBar, SwitchesViewsAndResetsUnlitPoppingInOneAfterAnother) {
  EXPECT_TRUE(bar->parentDotNormals->ActiveSelf());
  EXPECT_FALSE(bar->parentDotSpecial->ActiveSelf());
  // Lights four dots first, so that the reset below has something to put out.
  bar->UpdateDotNormal(4, true);
  bar->Change(false);
  EXPECT_FALSE(bar->parentDotNormals->ActiveSelf());
  EXPECT_TRUE(bar->parentDotSpecial->ActiveSelf());
  // Resets while the normal group is hidden; the charge and the icons must clear all the same.
  bar->ResetDotNormal();
  EXPECT_EQ(Lit(), 0);
  EXPECT_EQ(bar->currentNormal, 0);
  // The first dot pops in over 0.2 s, the last one starts 0.4 s later.
  h.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(bar->dotNormals[0]->GetTransform()->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(bar->dotNormals[4]->GetTransform()->LocalScale().x, 0);
  // Brings the total to 0.7 s. The last dot starts at 0.4 s and takes 0.2 s, so it is done at 0.6
  // s with a little time to spare.
  h.StepSeconds(0.45);
  EXPECT_FLOAT_EQ(bar->dotNormals[4]->GetTransform()->LocalScale().x, 1);
}

}  // namespace
