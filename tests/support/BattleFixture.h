#pragma once
// What the battle tests stand on: a headless engine with the game data's scene (registry,
// routine host, pool), the battle speed (loaded: 1.3 until a test sets it), a BattleController
// whose one mode is a TestBattleMode (its wave and stage set by the test), the holders, the
// floating-text templates of content/, a scripted random source for the combat rolls, and units
// made in code that act on a script.
//
//   test::BattleFixture f;
//   auto* hero = f.AddHero({{Stat::Atk, 100}, {Stat::Hp, 500}});
//   auto* enemy = f.AddEnemy({{Stat::Hp, 300}, {Stat::Def, 500}});
//   f.Draws({0.9f, 0.9f});              // no miss, no critical
//   BattleUtils::MakeDamageWithPercent(hero, enemy, 1);
//   EXPECT_EQ(f.Texts(), (std::vector<std::string>{"-50"}));

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/enemies/BaseEnemyCharacter.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/modes/BaseBattleMode.h"
#include "data/stats/CharacterStatInfo.h"
#include "engine/core/Math.h"
#include "foundation/signals/TypedSignal.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/Harness.h"

namespace eng {
class TextRenderer;
}

namespace ropefall {
class BattleController;
class SOSpells;
}  // namespace ropefall

namespace test {

// Records every dispatch of one signal while it lives.
//   test::Heard<int> stages(GameSignal::Battle().OnUpdateStageBattle);
template <class... Args>
class Heard {
 public:
  explicit Heard(ropefall::TypedSignal<Args...>& signal) : _signal(signal) {
    _signal.AddListener(this, &Heard::On);
  }
  ~Heard() { _signal.RemoveListener(this, &Heard::On); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::vector<std::tuple<std::decay_t<Args>...>> calls;
  size_t Count() const { return calls.size(); }
  void On(Args... args) { calls.emplace_back(args...); }

 private:
  ropefall::TypedSignal<Args...>& _signal;
};

using StatValues = std::initializer_list<std::pair<ropefall::CharacterStatType, float>>;

// Every stat kind at 0, then the listed values (base and live).
ropefall::CharacterStatInfo MakeStats(StatValues values);

class TestBattleMode : public ropefall::BaseBattleMode {
 public:
  int wave = 0;
  int totalWave = 1;
  int stage = 0;
  int totalStage = 1;
  ropefall::SOSpells* spells = nullptr;
  std::vector<ropefall::BaseCharacter*> deaths;  // OnCharacterDie, in order

  void OnBeginBattle() override {}
  void OnEndBattle() override {}
  void OnCharacterDie(ropefall::BaseCharacter* unit) override { deaths.push_back(unit); }
  void OnReviveHero(bool, int) override {}
  void SpellsDone() override {}
  int CurrentWave() const override { return wave; }
  int TotalWave() const override { return totalWave; }
  int CurrentStage() const override { return stage; }
  int TotalStage() const override { return totalStage; }
  void SetBattleStateIsBattle() override {}
  ropefall::SOSpells* SpellUsing() override { return spells; }
};

// A unit that answers the turn loop as its script says: `onTurn` runs at every TurnAttack.
template <class Base>
class Scripted : public Base {
 public:
  std::function<void(Scripted&)> onTurn;
  bool needMove = false;
  int turns = 0;
  float blockStored = 0;

  void TurnAttack() override {
    ++turns;
    if (onTurn) onTurn(*this);
  }
  bool NeedMoveToAttack() override { return needMove; }
  void ApplyBlockDamage(float damage) override { blockStored += damage; }
};

class TestHero : public Scripted<ropefall::BaseHeroMelee> {};
class TestEnemy : public Scripted<ropefall::BaseEnemyCharacter> {};

class BattleFixture {
 public:
  BattleFixture();
  ~BattleFixture();

  Harness h;
  GameDataScene data;
  ropefall::BattleController* controller = nullptr;
  TestBattleMode* mode = nullptr;

  // A unit at `place` (its spawn slot), appended to its side's list.
  TestHero* AddHero(StatValues stats, eng::Vec3 place = {-1.7f, 1.4f, 0});
  TestEnemy* AddEnemy(StatValues stats, eng::Vec3 place = {1.2f, 1.4f, 0});
  // A unit of content/ (its prefab id) from the pool, set up at `place` and appended to its
  // side's list; null when the prefab is no unit.
  ropefall::BaseCharacter* SpawnUnit(const std::string& prefab, StatValues stats, eng::Vec3 place);
  // The combat rolls take these values in order, then 1 (so a chance of 1 or less fails).
  void Draws(std::vector<float> values);
  int DrawsLeft() const { return static_cast<int>(_draws->size()); }
  // The floating texts showing now, oldest first, and their colours.
  std::vector<std::string> Texts() const;
  std::vector<eng::Color> TextColors() const;

 private:
  std::vector<eng::TextRenderer*> ShownTexts() const;
  eng::Transform* Slot(eng::Vec3 place);
  std::shared_ptr<std::deque<float>> _draws;
};

}  // namespace test
