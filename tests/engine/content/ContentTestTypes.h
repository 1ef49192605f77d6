#pragma once
// Records, data assets and components the content tests read and build. They register before
// main, so they survive the registry resets between tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace ctest {

enum class Gacha { Gold = 0, Gem = 1, CardUpgrade = 2 };

struct Reward {
  Gacha type = Gacha::Gold;
  float amount = 1.5f;
  static void Reflect(eng::TypeBuilder<Reward>& t) {
    t.Field("type", &Reward::type);
    t.Field("amount", &Reward::amount);
  }
};

// A saved record with a field of every kind a record can hold.
struct PlayerRecord {
  int level = 1;
  int64_t coins = 0;
  float speed = 1.0f;
  double ratio = 0.5;
  bool vip = false;
  std::string name = "Hero";
  Gacha favourite = Gacha::Gem;
  eng::Vec2 spawn{1, 2};
  eng::Color tint{1, 0.5f, 0.25f, 1};
  std::vector<int> unlocked{1};
  std::vector<Reward> rewards;
  Reward main;
  std::vector<std::vector<float>> grid;
  uint8_t slot = 3;

  static void Reflect(eng::TypeBuilder<PlayerRecord>& t) {
    t.Field("level", &PlayerRecord::level);
    t.Field("coins", &PlayerRecord::coins);
    t.Field("speed", &PlayerRecord::speed);
    t.Field("ratio", &PlayerRecord::ratio);
    t.Field("vip", &PlayerRecord::vip);
    t.Field("name", &PlayerRecord::name);
    t.Field("favourite", &PlayerRecord::favourite);
    t.Field("spawn", &PlayerRecord::spawn);
    t.Field("tint", &PlayerRecord::tint);
    t.Field("unlocked", &PlayerRecord::unlocked);
    t.Field("rewards", &PlayerRecord::rewards);
    t.Field("main", &PlayerRecord::main);
    t.Field("grid", &PlayerRecord::grid);
    t.Field("slot", &PlayerRecord::slot);
  }
};

// An inline polymorphic family (chosen by "type" inside another record).
struct Effect {
  virtual ~Effect() = default;
  float duration = 1;
  static void Reflect(eng::TypeBuilder<Effect>& t) { t.Field("duration", &Effect::duration); }
};
struct Burn : Effect {
  int ticks = 3;
  static void Reflect(eng::TypeBuilder<Burn>& t) {
    t.Base<Effect>();
    t.Field("ticks", &Burn::ticks);
  }
};
struct Freeze : Effect {
  float slow = 0.5f;
  static void Reflect(eng::TypeBuilder<Freeze>& t) {
    t.Base<Effect>();
    t.Field("slow", &Freeze::slow);
  }
};

// A data asset family chosen by the file's "type".
struct SpellData : eng::DataAsset {
  std::string title;
  int cost = 1;
  Gacha currency = Gacha::Gold;
  static void Reflect(eng::TypeBuilder<SpellData>& t) {
    t.Field("title", &SpellData::title).Required();
    t.Field("cost", &SpellData::cost);
    t.Field("currency", &SpellData::currency);
  }
};
struct FireSpell : SpellData {
  float burn = 2;
  static void Reflect(eng::TypeBuilder<FireSpell>& t) {
    t.Base<SpellData>();
    t.Field("burn", &FireSpell::burn);
  }
};
struct HealSpell : SpellData {
  int heal = 10;
  static void Reflect(eng::TypeBuilder<HealSpell>& t) {
    t.Base<SpellData>();
    t.Field("heal", &HealSpell::heal);
  }
};

struct SpellBook : eng::DataAsset {
  std::vector<eng::AssetRef<SpellData>> spells;
  std::vector<Reward> prices;
  std::shared_ptr<Effect> effect;
  int loadedCalls = 0;
  void OnLoaded(std::vector<std::string>& problems) override {
    ++loadedCalls;
    if (spells.size() > 2) problems.push_back("spells: at most 2 spells in a book");
  }
  static void Reflect(eng::TypeBuilder<SpellBook>& t) {
    t.Field("spells", &SpellBook::spells).MinCount(1);
    t.Field("prices", &SpellBook::prices).UniqueKey("type");
    t.Field("effect", &SpellBook::effect);
  }
};

// A component with references to objects, components and assets inside its prefab.
class Cannon : public eng::Behaviour {
 public:
  Cannon() = default;
  Cannon(const Cannon&) = default;

  eng::Ref<eng::GameObject> barrel;
  eng::Ref<eng::SpriteRenderer> barrelSprite;
  std::vector<eng::Ref<eng::GameObject>> targets;
  int power = 5;
  eng::AssetRef<SpellData> spell;

  // What Awake saw: fields and references are set before the tree wakes.
  int awakePower = -1;
  bool awakeHadBarrel = false;
  int awakeCount = 0;
  void Awake() override {
    ++awakeCount;
    awakePower = power;
    awakeHadBarrel = barrel.Get() != nullptr;
  }

  static void Reflect(eng::TypeBuilder<Cannon>& t) {
    t.Field("barrel", &Cannon::barrel);
    t.Field("barrelSprite", &Cannon::barrelSprite);
    t.Field("targets", &Cannon::targets);
    t.Field("power", &Cannon::power);
    t.Field("spell", &Cannon::spell);
  }
};

// The content fixtures folder (tests/engine/content/fixtures/<sub>).
std::string Fixtures(const std::string& sub = "");

}  // namespace ctest
