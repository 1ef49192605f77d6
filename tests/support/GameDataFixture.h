#pragma once
// What the game-data tests stand on: a headless engine whose scene holds the registry
// (ObjectFinder), the routine host and, when asked, the hero stat sheet; data assets added by
// hand or loaded from content/; and FakeBattle, a scripted stand-in for the running battle.

#include <memory>
#include <string>
#include <vector>

#include "battle/front/BattleFront.h"
#include "data/stats/BaseCharacterStats.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"
#include "tests/support/Harness.h"

namespace ropefall {
class ObjectFinder;
class TotalStatInfo;
class SOHeroUnitInfo;
class SOHeroData;
}  // namespace ropefall

namespace test {

// The main hero as the spells see it: counts the refreshes it is asked for and, for heroes 3
// and 6, answers as their summoners.
class FakeHero : public ropefall::IBattleHero,
                 public ropefall::IBearSummoner,
                 public ropefall::ISeedlingSummoner {
 public:
  enum class Kind { Plain, Hero3, Hero6 };
  Kind kind = Kind::Plain;
  int healthBarUpdates = 0;
  int shieldUpdates = 0;
  int summons = 0;
  int bears = 0;
  int maxBears = 3;
  bool seedlingsFull = false;

  void UpdateHealthBar() override { ++healthBarUpdates; }
  void UpdateShield() override { ++shieldUpdates; }
  void TrySummon() override { ++summons; }
  ropefall::IBearSummoner* BearSummoner() override { return kind == Kind::Hero3 ? this : nullptr; }
  ropefall::ISeedlingSummoner* SeedlingSummoner() override {
    return kind == Kind::Hero6 ? this : nullptr;
  }
  bool CanSummonExtra() const override { return bears < maxBears; }
  int NumberSummonCurrent() const override { return bears; }
  bool IsSummonLimitReached() const override { return seedlingsFull; }
};

// A battle the test scripts. Installed while it lives.
class FakeBattle : public ropefall::IBattleFront {
 public:
  FakeBattle();
  ~FakeBattle() override;
  FakeBattle(const FakeBattle&) = delete;
  FakeBattle& operator=(const FakeBattle&) = delete;

  ropefall::BaseCharacterStats stats;
  FakeHero hero;
  bool hasHero = true;
  std::vector<ropefall::SOBaseSpellItem*> owns;
  bool finalWave = false;
  float progress = 0;
  ropefall::BattleModeType mode = ropefall::BattleModeType::CampaignMode;
  ropefall::SOSpells* spells = nullptr;
  int balls = 0;
  int supportSpawns = 0;
  int supportDespawns = 0;

  // Gives the hero one stat of every kind, all at 0, then the listed values (base and live).
  void SetStats(std::initializer_list<std::pair<ropefall::CharacterStatType, float>> values);

  ropefall::BaseCharacterStats& StatHero() override { return stats; }
  ropefall::IBattleHero* CurrentHero() override { return hasHero ? &hero : nullptr; }
  std::vector<ropefall::SOBaseSpellItem*>& CurrentSpellOwns() override { return owns; }
  bool IsFinalWave() override { return finalWave; }
  float ProgressWave() override { return progress; }
  ropefall::BattleModeType CurrentModeType() override { return mode; }
  ropefall::SOSpells* SpellUsing() override { return spells; }
  void SpawnHeroSupport() override { ++supportSpawns; }
  void DeSpawnHeroSupport() override { ++supportDespawns; }
  int TotalBallPuzzle() override { return balls; }
};

// A reference to an asset made in the test.
template <class T>
eng::AssetRef<T> RefTo(std::shared_ptr<T> asset) {
  eng::AssetRef<T> ref;
  ref.SetResolved(std::move(asset));
  return ref;
}

// A hero asset with the six stats the stat sheet reads (crit 0.1, crit damage 0.5, block 0.05).
std::shared_ptr<ropefall::SOHeroUnitInfo> MakeHero(int id, float atk, float hp, float def,
                                                   int maxLevel = 10);
// A catalogue of the given heroes, ids in order.
std::shared_ptr<ropefall::SOHeroData> MakeHeroData(
    std::vector<std::shared_ptr<ropefall::SOHeroUnitInfo>> heroes);

class GameDataScene {
 public:
  // `withSheet` adds the hero stat sheet to the scene (it builds itself at once).
  explicit GameDataScene(Harness& h, bool withSheet = false);

  // Registers an asset for the data singletons; returns it.
  template <class T>
  T* Add(std::shared_ptr<T> asset) {
    AddData(asset);
    return asset.get();
  }
  // Loads an asset of content/ and registers it; null when it does not load.
  template <class T>
  T* Load(const std::string& id) {
    std::shared_ptr<T> asset = eng::AssetDatabase::Get().Load<T>(id);
    if (asset) AddData(asset);
    return asset.get();
  }
  // Adds the hero stat sheet now (after the data it reads was added).
  ropefall::TotalStatInfo* AddSheet();
  ropefall::ObjectFinder* Finder() const { return _finder; }

 private:
  void AddData(std::shared_ptr<eng::DataAsset> asset);
  ropefall::ObjectFinder* _finder = nullptr;
};

}  // namespace test
